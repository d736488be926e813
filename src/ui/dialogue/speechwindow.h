#pragma once

#include "render/text.h"
#include "resources/dialogscript.h"
#include "ui/dialogue/speech.h"
#include "ui/winbgelement.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

// A speech in its framed window, as the dialogue, the healer and the vendor's greeting show
// it: the window (20 cells wide from x -9.5), the speaker's portrait at x -8.5, the typed
// line (14 cells wide), the speaker's name and the screen's help line.
struct SpeechWindow {
  // The speaker's portrait column; the player's portrait, where a screen shows it, goes below.
  static constexpr float PORTRAIT_X = -8.5f;

  // std::out_of_range when the pack lacks a portrait layer.
  SpeechWindow(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
               std::vector<IO::DialogPiece> pieces, float windowY, int windowRows, float portraitY, float portraitZ);

  // The current line at (x, lineY) and the help line.
  void write(float x, float lineY, const std::string& helpLine);
  // Advances the window, the typewriter and the texts, and draws the speaker's portrait.
  void update(double dt);

  WinBgElement window;
  Text line;
  Text name;
  Text help;
  Speech speech;
};

} // namespace UI
} // namespace Velkor
