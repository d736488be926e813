#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;
class Surface;

namespace UI {

// The frame a selection matrix draws around its selected cell: two cells square,
// centred on the one-cell icon whose top-left corner is the cell's position.
class DropMenuSelector : public GridElement {
public:
  DropMenuSelector(GameContext* context, float depth);
  ~DropMenuSelector() override;

  void update(double dt) override;
  void setGridPosition(float x, float y) override;

private:
  GameContext* context_;
  float depth_;
  std::unique_ptr<Surface> frame_;
};

} // namespace UI
} // namespace Velkor
