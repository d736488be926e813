#pragma once

#include "render/color.h"
#include "ui/element.h"

#include <functional>
#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

struct LabelListItemImpl;

// The plain text row of a menu list: a label centred on its position, blinking
// brackets around it while it is the list's current row, and a callback on ok. The
// menu passes the label in translated.
class LabelListItem : public ListItemElement {
public:
  LabelListItem(GameContext* context, const std::string& label, float rowHeight);
  LabelListItem(LabelListItem&& other) noexcept;
  ~LabelListItem() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  Vector2 gridPosition() const override;
  void setGridPosition(float x, float y) override;
  float gridHeight() override;
  void setSelected(bool selected) override;

  void onSelect(std::function<void()> callback);
  void setColor(unsigned char r, unsigned char g, unsigned char b);
  void setColor(const Color& color);
  void updateText(const std::string& label);

private:
  std::unique_ptr<LabelListItemImpl> impl_;
};

} // namespace UI
} // namespace Velkor
