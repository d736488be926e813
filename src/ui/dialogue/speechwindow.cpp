/*
 * Joins a framed window, a typed speech and a help line into one box. write() sets the texts and
 * update() types and draws them. Since update() does not fetch a new line, write() must be called
 * again whenever the script moves on.
 */
#include "ui/dialogue/speechwindow.h"

#include "ui/dialogue/helpline.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
constexpr float LINE_WIDTH = 14.0f;
} // namespace

SpeechWindow::SpeechWindow(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
                           std::vector<IO::DialogPiece> pieces, float windowY, int windowRows, float portraitY,
                           float portraitZ)
    : window(context, -9.5f, windowY, 0.9999f, 20, windowRows, BORDER),
      line(context, Keys::Glyph::DEFAULT_FONT),
      name(context, Keys::Glyph::DEFAULT_FONT),
      help(context, Keys::Glyph::DEFAULT_FONT),
      speech(context, actors, std::move(pieces), PORTRAIT_X, portraitY, portraitZ) {}

void SpeechWindow::write(float x, float lineY, const std::string& helpLine) {
  speech.write(line, name, x, lineY);
  line.maxWidth(LINE_WIDTH);
  WriteHelpLine(help, helpLine);
}

void SpeechWindow::update(double dt) {
  window.update(dt);
  // Has to run before line and name are updated, as it sets their colour and how many glyphs of
  // the line show in this frame.
  speech.type(dt, line, name);
  line.update(dt);
  name.update(dt);
  help.update(dt);
  speech.renderPortrait();
}

} // namespace Velkor::UI
