#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

struct InteractiveOptionImpl;

// A settings row: a label on the left and a value widget whose right edge stays at the
// row's x plus its width; the list's input goes on to the widget. The row never owns
// the widget, which may be null.
class InteractiveOption : public ListItemElement {
public:
  InteractiveOption(GameContext* context, const std::string& label, OptionGridElement* value, float rowWidth);
  InteractiveOption(InteractiveOption&& other) noexcept;
  ~InteractiveOption() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  Vector2 gridPosition() const override;
  void setGridPosition(float x, float y) override;
  // Option rows are 1.5 cells apart.
  float gridHeight() override;
  void setSelected(bool selected) override;

  OptionGridElement* inner() const;
  void setLabelColor(unsigned char r, unsigned char g, unsigned char b);
  void updateText(const std::string& label);

private:
  std::unique_ptr<InteractiveOptionImpl> impl_;
};

} // namespace UI
} // namespace Velkor
