#include "ui/dialogue/dialog.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/speech.h"
#include "ui/guisurface.h"
#include "ui/resourcekeys.h"
#include "ui/winbgelement.h"

namespace Velkor::UI {

namespace {

const std::string& NEXT_INDICATOR_KEY = Keys::Dialogue::CURSOR;
constexpr float PORTRAIT_X = -8.5f;
constexpr float PORTRAIT_Y = 2.0f;
constexpr float TEXT_X = -4.75f;
constexpr float LINE_Y = 0.75f;
constexpr float LINE_WIDTH = 14.0f;

} // namespace

struct DialogImpl {
  GameContext* ctx;
  std::unique_ptr<Surface> nextIndicator;
  Text lineText;
  Text nameText;
  Text helpText;
  WinBgElement window;
  Speech speech;
  bool disposed = false;

  DialogImpl(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
             std::vector<IO::DialogPiece> pieces)
      : ctx(context),
        lineText(context, Keys::Glyph::DEFAULT_FONT),
        nameText(context, Keys::Glyph::DEFAULT_FONT),
        helpText(context, Keys::Glyph::DEFAULT_FONT),
        window(context, -9.5f, 3.0f, 0.9999f, 20, 7, BORDER),
        speech(context, actors, std::move(pieces), PORTRAIT_X, PORTRAIT_Y, 1.0f) {}

  void play(AudioType::Type sound) const {
    if (ctx->audio != nullptr) ctx->audio->playSoundFx(sound, 1.0f, true);
  }

  void write() {
    speech.write(lineText, nameText, TEXT_X, LINE_Y);
    WriteHelpLine(helpText, ButtonHints(*ctx->i18n, "ui_dialog.next", "{gui:ok}", "ui_dialog.skip", "{gui:cancel}"));
  }
};

Dialog::Dialog(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
               std::vector<IO::DialogPiece> pieces)
    : impl_(std::make_unique<DialogImpl>(context, actors, std::move(pieces))) {
  DialogImpl& d = *impl_;
  d.lineText.maxWidth(LINE_WIDTH);
  d.nextIndicator = MakeGuiSurface(context, NEXT_INDICATOR_KEY);
  d.nextIndicator->translateGrid(9.5f, -3.0f, 1.0f);
  d.play(Sounds::OPEN_CLOSE);
  d.write();
}

Dialog::~Dialog() = default;

void Dialog::update(double dt) {
  DialogImpl& d = *impl_;
  d.window.update(dt);
  d.speech.type(dt, d.lineText, d.nameText);
  d.lineText.update(dt);
  d.nameText.update(dt);
  d.helpText.update(dt);

  const IO::DialogScript& script = d.speech.script();
  if (script.isDone() && !d.disposed) {
    d.play(Sounds::OPEN_CLOSE);
    d.disposed = true;
  }
  d.speech.renderPortrait();
  if (script.awaitingInput()) d.ctx->renderer->draw(d.nextIndicator.get(), dt);
}

void Dialog::actionKeyPressed(GuiAction action) {
  DialogImpl& d = *impl_;
  if (action == GuiAction::Ok) {
    d.speech.restartVoice();
    d.speech.script().moveToNext();
    d.write();
  } else if (action == GuiAction::Cancel) {
    d.speech.script().skip();
  }
}

bool Dialog::isDisposed() const { return impl_->disposed; }

} // namespace Velkor::UI
