/*
 * Types out a scripted speech in the speaker's colour, with voice and portrait. Portraits and
 * details are stored by actor name when the speech is built, and the script's current actor picks
 * from them in every call. write() places the current line, and type() then reveals it bit by bit.
 */
#include "ui/dialogue/speech.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "render/color.h"
#include "render/text.h"
#include "ui/dialogue/reveal.h"

#include <cmath>

namespace Velkor::UI {

namespace {

constexpr double SECONDS_PER_CHARACTER = 0.05;
constexpr float LINE_SPACING = 2.0f;

// A colour channel of 0 to 1 as a byte: truncated, low 8 bits; values no int holds give 0.
unsigned char Channel(float value) {
  const double scaled = std::trunc(static_cast<double>(value) * 255.0);
  // Written as a negated range test so that NaN, which fails both comparisons, also returns 0
  // before the cast to int. For example 0.5 gives 127, and 1.1 gives 280, whose low 8 bits are 24.
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<unsigned char>(static_cast<int>(scaled) & 0xFF);
}

// Has to outlive the call, because speaker() returns a reference to it.
const IO::ActorDetails NO_DETAILS;

} // namespace

Speech::Speech(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
               std::vector<IO::DialogPiece> pieces, float portraitX, float portraitY, float portraitZ)
    : context_(context), script_(pieces, SECONDS_PER_CHARACTER) {
  for (const auto& [name, details] : actors) {
    portraits_.emplace(name, Portrait(context, details.layers, portraitX, portraitY, portraitZ));
    actors_.emplace(name, details);
  }
}

const IO::ActorDetails& Speech::speaker() const {
  const auto found = actors_.find(script_.actor());
  return found != actors_.end() ? found->second : NO_DETAILS;
}

void Speech::write(Text& line, Text& name, float x, float lineY) const {
  line.write(script_.currentLine(), x, lineY, 1.0f, LINE_SPACING);
  name.write("~ " + script_.actor() + " ~", x, lineY + 1.0f, 1.0f);
}

void Speech::type(double dt, Text& line, Text& name) {
  const IO::ActorDetails& actor = speaker();
  const Color colour(Channel(actor.r), Channel(actor.g), Channel(actor.b));
  line.style().color = colour;
  name.style().color = colour;
  script_.update(dt);
  const int revealed = script_.characters();
  // One voice sound a frame however many characters appeared.
  if (revealed > lastRevealed_) {
    if (context_->audio != nullptr) context_->audio->playSoundFx(actor.sound, 1.0f, true);
    lastRevealed_ = revealed;
  }
  RevealGlyphs(line, revealed);
}

void Speech::renderPortrait() const {
  const auto portrait = portraits_.find(script_.actor());
  if (portrait != portraits_.end()) portrait->second.render();
}

} // namespace Velkor::UI
