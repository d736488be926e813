#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct SliderOptionImpl;

// An integer between two bounds shown as a knob on a 4-cell track: left and right move
// it by step, l1 and r1 by big step. A key release reports the value once more.
class SliderOption : public OptionGridElement {
public:
  SliderOption(GameContext* context, int value, int minimum, int maximum, int step, int bigStep);
  ~SliderOption() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  float width() const override;
  float height() const override;
  void position(float x, float y) override;

  // The value limited to the bounds.
  void change(int value);
  // Called with the value after every step, also at a bound.
  void onChange(const std::function<void(int)>& callback);
  // Called with the value when a key is released.
  void onStopChange(const std::function<void(int)>& callback);

private:
  std::unique_ptr<SliderOptionImpl> impl_;
};

} // namespace UI
} // namespace Velkor
