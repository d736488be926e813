#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct ArrowSelectorImpl;

// A pointing arrow that blinks (0.3 s shown, 0.3 s hidden) while it is updated; text
// menus move it along their selection layout.
class ArrowSelector : public RawElement {
public:
  explicit ArrowSelector(GameContext* context);
  ~ArrowSelector() override;

  // Draws the arrow, then advances the blink.
  void update(double dt) override;
  // The arrow's top-left corner at grid (x, y), depth 1.
  void place(float x, float y);

private:
  std::unique_ptr<ArrowSelectorImpl> impl_;
};

} // namespace UI
} // namespace Velkor
