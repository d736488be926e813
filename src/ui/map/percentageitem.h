#pragma once

#include "render/text.h"
#include "ui/element.h"

#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

class Selector;

// One row of the discovery page: an area's name ("???" until a room of it is visited)
// and its share of visited rooms, right-aligned; light green at 100 %, grey at 0 %.
class PercentageItem : public KeyedListItemElement {
public:
  // The name is translated once, here.
  PercentageItem(GameContext* context, Selector* selector, const std::string& areaKey, const std::string& nameKey,
                 float depth);
  PercentageItem(PercentageItem&&) noexcept;
  PercentageItem& operator=(PercentageItem&&) noexcept;
  ~PercentageItem() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  Vector2 gridPosition() const override;
  void setGridPosition(float x, float y) override;
  float gridHeight() override { return 1.0f; }
  void setSelected(bool selected) override { selected_ = selected; }
  std::string key() override { return areaKey_; }

  void setPercentage(int percent);

private:
  Text nameText_;
  Text percentText_;
  Selector* selector_;
  std::string areaKey_;
  std::string areaName_;
  float depth_;
  bool selected_ = false;
};

} // namespace UI
} // namespace Velkor
