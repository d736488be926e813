#pragma once

#include "core/inputtypes.h"
#include "render/text.h"

#include <string>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

// A block of lore text of a few visible lines that l2 and r2 scroll at one grid unit a
// second, with glyph hints above and below while there is more text that way.
class LoreScroller {
public:
  LoreScroller(GameContext* context, Profile* profile, int visibleLines);

  // Keeps the offset; the next update clamps it against the new text.
  void setLore(std::string key);
  void actionKeyPressed(GuiAction action);
  void actionKeyReleased(GuiAction action);
  // Places, scrolls and draws the block; (x, y) is its first line.
  void update(float x, float y, float z, float width, double dt);

  float offset() const { return offset_; }
  // As of the last update.
  float maxOffset() const { return maxOffset_; }
  const Text& text() const { return loreText_; }

private:
  int direction_ = 0;
  float offset_ = 0.0f;
  float maxOffset_ = 0.0f;
  GameContext* context_;
  Text loreText_;
  Text l2Hint_, r2Hint_, upHint_, downHint_;
  std::string loreKey_;
  int visibleLines_;
};

} // namespace UI
} // namespace Velkor
