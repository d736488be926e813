#pragma once

#include "render/text.h"
#include "ui/element.h"

#include <functional>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

// A row value that is a plain text set from outside, right-aligned on its position (it
// reports no width, so a row puts it at its right edge); ok runs a callback.
class LabeledOption : public OptionGridElement {
public:
  explicit LabeledOption(GameContext* context);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  float width() const override;
  float height() const override;
  void position(float x, float y) override;

  // Cheap when unchanged, so an owner may set it every frame.
  void setLabel(const std::string& label);
  void updateComponents();
  void onSelected(const std::function<void()>& callback);

private:
  float x_ = 0.0f;
  float y_ = 0.0f;
  Text text_;
  std::function<void()> selected_;
  std::string label_;
};

} // namespace UI
} // namespace Velkor
