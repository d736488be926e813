#pragma once

#include "resources/dialogscript.h"
#include "ui/dialogue/portrait.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

class Text;
struct GameContext;

namespace UI {

// A scripted speech typed out line by line, as the dialogue, the healer and the vendor's
// greeting show it: one portrait per actor at one place, the typewriter over the pieces
// (0.05 s a character unless a piece sets its own speed) and the speaker's voice.
class Speech {
public:
  // std::out_of_range when the pack lacks a portrait layer.
  Speech(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
         std::vector<IO::DialogPiece> pieces, float portraitX, float portraitY, float portraitZ);

  // The current line at (x, lineY), depth 1, line spacing 2, and "~ speaker ~" a cell above.
  void write(Text& line, Text& name, float x, float lineY) const;
  // Colours line and name as the speaker, advances the typewriter by dt, plays the voice
  // once when characters appeared since the last voice, and shows them on line. Draws nothing.
  void type(double dt, Text& line, Text& name);
  void renderPortrait() const;
  // The next type() voices the whole revealed text once more (a line started again).
  void restartVoice() { lastRevealed_ = 0; }

  IO::DialogScript& script() { return script_; }
  const IO::DialogScript& script() const { return script_; }
  // The current speaker's details; an actor missing from the table (the binding refuses
  // such scripts) speaks white with the default voice.
  const IO::ActorDetails& speaker() const;

private:
  GameContext* context_;
  IO::DialogScript script_;
  std::unordered_map<std::string, Portrait> portraits_;
  std::unordered_map<std::string, IO::ActorDetails> actors_;
  int lastRevealed_ = 0;
};

} // namespace UI
} // namespace Velkor
