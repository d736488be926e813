/*
 * Shows a scripted conversation and steps through it on key presses. The speech window holds the
 * script and does the typing; key presses only change the script's state, and the next update
 * finds out whether the conversation is over, plays the closing sound and marks the dialog as
 * disposed. The window's text is written again after a move to another line, which is why both the
 * constructor and ok end in the same write.
 */
#include "ui/dialogue/dialog.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/speechwindow.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

const std::string& NEXT_INDICATOR_KEY = Keys::Dialogue::CURSOR;
constexpr float PORTRAIT_Y = 2.0f;
constexpr float TEXT_X = -4.75f;
constexpr float LINE_Y = 0.75f;

} // namespace

struct DialogImpl {
  GameContext* ctx;
  std::unique_ptr<Surface> nextIndicator;
  SpeechWindow box;
  bool disposed = false;

  DialogImpl(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
             std::vector<IO::DialogPiece> pieces)
      : ctx(context), box(context, actors, std::move(pieces), 3.0f, 7, PORTRAIT_Y, 1.0f) {}

  // Without an audio player the dialog runs silently.
  void play(AudioType::Type sound) const {
    if (ctx->audio != nullptr) ctx->audio->playSoundFx(sound, 1.0f, true);
  }

  void write() {
    box.write(TEXT_X, LINE_Y, ButtonHints(*ctx->i18n, "ui_dialog.next", "{gui:ok}", "ui_dialog.skip", "{gui:cancel}"));
  }
};

Dialog::Dialog(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
               std::vector<IO::DialogPiece> pieces)
    : impl_(std::make_unique<DialogImpl>(context, actors, std::move(pieces))) {
  DialogImpl& d = *impl_;
  d.nextIndicator = MakeGuiSurface(context, NEXT_INDICATOR_KEY);
  d.nextIndicator->translateGrid(9.5f, -3.0f, 1.0f);
  d.play(Sounds::OPEN_CLOSE);
  d.write();
}

Dialog::~Dialog() = default;

void Dialog::update(double dt) {
  DialogImpl& d = *impl_;
  d.box.update(dt);
  const IO::DialogScript& script = d.box.speech.script();
  // Reached however the script came to its end, by ok or by cancel; the disposed flag keeps the
  // closing sound from playing again in later updates.
  if (script.isDone() && !d.disposed) {
    d.play(Sounds::OPEN_CLOSE);
    d.disposed = true;
  }
  if (script.awaitingInput()) d.ctx->renderer->draw(d.nextIndicator.get(), dt);
}

void Dialog::actionKeyPressed(GuiAction action) {
  DialogImpl& d = *impl_;
  if (action == GuiAction::Ok) {
    d.box.speech.restartVoice();
    d.box.speech.script().moveToNext();
    d.write();
  } else if (action == GuiAction::Cancel) {
    d.box.speech.script().skip();
  }
}

bool Dialog::isDisposed() const { return impl_->disposed; }

} // namespace Velkor::UI
