#include "ui/dialogue/dialog.h"

#include "app/gamecontext.h"
#include "audio/audioplayer.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/dialogue/portrait.h"
#include "ui/dialogue/reveal.h"
#include "ui/guisurface.h"
#include "ui/resourcekeys.h"
#include "ui/winbgelement.h"

#include <cmath>

namespace Velkor::UI {

namespace {

const std::string& NEXT_INDICATOR_KEY = Keys::Dialogue::CURSOR;
constexpr double SECONDS_PER_CHARACTER = 0.05;
constexpr AudioType::Type OPEN_CLOSE_SOUND = 21;
constexpr float PORTRAIT_X = -8.5f;
constexpr float PORTRAIT_Y = 2.0f;
constexpr float TEXT_X = -4.75f;
constexpr float LINE_SPACING = 2.0f;
constexpr float LINE_WIDTH = 14.0f;
constexpr int HELP_ALIGN = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_RIGHT;

// A colour channel of 0 to 1 as a byte: truncated, low 8 bits; values no int holds give 0.
unsigned char Channel(float value) {
  const double scaled = std::trunc(static_cast<double>(value) * 255.0);
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<unsigned char>(static_cast<int>(scaled) & 0xFF);
}

// An actor missing from the table (the binding refuses such scripts) speaks white with
// the default voice and no portrait.
const IO::ActorDetails NO_DETAILS;

} // namespace

struct DialogImpl {
  GameContext* ctx;
  std::unique_ptr<Surface> nextIndicator;
  Text lineText;
  Text nameText;
  Text helpText;
  std::unordered_map<std::string, Portrait> portraits;
  std::unordered_map<std::string, IO::ActorDetails> actors;
  WinBgElement window;
  IO::DialogScript script;
  bool disposed = false;
  int lastRevealed = 0;

  DialogImpl(GameContext* context, std::vector<IO::DialogPiece> pieces)
      : ctx(context),
        lineText(context, Keys::Glyph::DEFAULT_FONT),
        nameText(context, Keys::Glyph::DEFAULT_FONT),
        helpText(context, Keys::Glyph::DEFAULT_FONT),
        window(context, -9.5f, 3.0f, 0.9999f, 20, 7, BORDER),
        script(pieces, SECONDS_PER_CHARACTER) {}

  const IO::ActorDetails& details() const {
    const auto found = actors.find(script.actor());
    return found != actors.end() ? found->second : NO_DETAILS;
  }

  void play(AudioType::Type sound) const {
    if (ctx->audio != nullptr) ctx->audio->playSoundFx(sound, 1.0f, true);
  }

  void write() {
    lineText.write(script.currentLine(), TEXT_X, 0.75f, 1.0f, LINE_SPACING);
    nameText.write("~ " + script.actor() + " ~", TEXT_X, 1.75f, 1.0f);
    helpText.write(ctx->i18n->t("ui_dialog.next", {{"button", "{gui:ok}"}}) + std::string(6, ' ') +
                       ctx->i18n->t("ui_dialog.skip", {{"button", "{gui:cancel}"}}),
                   -1.0f, -7.0f, 1.0f);
    helpText.align(HELP_ALIGN);
  }
};

Dialog::Dialog(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
               std::vector<IO::DialogPiece> pieces)
    : impl_(std::make_unique<DialogImpl>(context, std::move(pieces))) {
  DialogImpl& d = *impl_;
  for (const auto& [name, details] : actors) {
    d.portraits.emplace(name, Portrait(context, details.layers, PORTRAIT_X, PORTRAIT_Y, 1.0f));
    d.actors.emplace(name, details);
  }
  d.lineText.maxWidth(LINE_WIDTH);
  d.nextIndicator = MakeGuiSurface(context, NEXT_INDICATOR_KEY);
  d.nextIndicator->translateGrid(9.5f, -3.0f, 1.0f);
  d.play(OPEN_CLOSE_SOUND);
  d.write();
}

Dialog::~Dialog() = default;

void Dialog::update(double dt) {
  DialogImpl& d = *impl_;
  const IO::ActorDetails& actor = d.details();
  const Color colour(Channel(actor.r), Channel(actor.g), Channel(actor.b));
  d.lineText.style().color = colour;
  d.nameText.style().color = colour;
  d.window.update(dt);

  d.script.update(dt);
  const int revealed = d.script.characters();
  // One voice sound a frame however many characters appeared.
  if (revealed > d.lastRevealed) {
    d.play(actor.sound);
    d.lastRevealed = revealed;
  }
  RevealGlyphs(d.lineText, revealed);
  d.lineText.update(dt);
  d.nameText.update(dt);
  d.helpText.update(dt);

  if (d.script.isDone() && !d.disposed) {
    d.play(OPEN_CLOSE_SOUND);
    d.disposed = true;
  }
  const auto portrait = d.portraits.find(d.script.actor());
  if (portrait != d.portraits.end()) portrait->second.render();
  if (d.script.awaitingInput()) d.ctx->renderer->draw(d.nextIndicator.get(), dt);
}

void Dialog::actionKeyPressed(GuiAction action) {
  DialogImpl& d = *impl_;
  if (action == GuiAction::Ok) {
    d.lastRevealed = 0;
    d.script.moveToNext();
    d.write();
  } else if (action == GuiAction::Cancel) {
    d.script.skip();
  }
}

bool Dialog::isDisposed() const { return impl_->disposed; }

} // namespace Velkor::UI
