/*
 * Holds an integer setting and shows it as a knob on a track. Left and right change it by the
 * small step, L1 and R1 by the big one. Each change goes through set, which stores the value,
 * moves the knob and then tells the onChange callback; a key release reports the final value to
 * the onStop callback. Both surfaces are placed when the value or position changes, so update only
 * draws them.
 */
#include "ui/slideroption.h"

#include "core/gamecontext.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
// In front of the track: drawn after it at the same depth, the knob would lose every pixel
// where the track's line runs beneath it.
constexpr float KNOB_DEPTH = 1.01f;
// How far the knob moves between the minimum and the maximum, in grid units.
constexpr float TRAVEL = 3.0f;
constexpr float TRACK_RAISE = 0.35f;
constexpr float WIDTH = 4.0f;
constexpr float HEIGHT = 0.5f;
} // namespace

struct SliderOptionImpl {
  GameContext* context;
  std::function<void(int)> onChange;
  std::function<void(int)> onStop;
  std::unique_ptr<Surface> bar;
  std::unique_ptr<Surface> knob;
  int value;
  int minimum;
  int maximum;
  int step;
  int bigStep;
  float x = 0.0f;
  float y = 0.0f;

  SliderOptionImpl(GameContext* context_, int value_, int minimum_, int maximum_, int step_, int bigStep_)
      : context(context_), bar(MakeGuiSurface(context_, Keys::Gui::SLIDER)),
        knob(MakeGuiSurface(context_, Keys::Gui::SLIDER_VALUE)), value(value_), minimum(minimum_),
        maximum(maximum_), step(step_), bigStep(bigStep_) {
    // Gives both surfaces a valid place at the origin before position is first called.
    place();
  }

  // Bounds the wrong way round leave only the minimum.
  int limit(int v) const { return std::max(minimum, std::min(v, maximum)); }

  // Without a range the knob stays at the start.
  void place() {
    float f = 0.0f;
    // The test also prevents a division by zero when both bounds are equal. The clamp is needed
    // because the constructor takes its starting value unchecked. In a range of 50 to 150, the
    // value 75 gives f = 0.25 and puts the knob 0.75 along the track.
    if (maximum > minimum)
      f = std::clamp(static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum), 0.0f, 1.0f);
    bar->translateGrid(x, y + TRACK_RAISE, DEPTH);
    knob->translateGrid(x + TRAVEL * f, y + TRACK_RAISE, KNOB_DEPTH);
  }

  void set(int v) {
    value = v;
    place();
    // Called last, so the callback finds the value and the knob already up to date. It runs even
    // if the value did not change, as when a key is pressed at the end of the range. The test is
    // needed because calling an empty std::function throws.
    if (onChange) onChange(value);
  }
};

SliderOption::SliderOption(GameContext* context, int value, int minimum, int maximum, int step, int bigStep)
    : impl_(std::make_unique<SliderOptionImpl>(context, value, minimum, maximum, step, bigStep)) {}

SliderOption::~SliderOption() = default;

void SliderOption::update(double dt) {
  // The track goes first so that the knob is drawn over it.
  impl_->context->renderer->draw(impl_->bar.get(), dt);
  impl_->context->renderer->draw(impl_->knob.get(), dt);
}

void SliderOption::actionKeyPressed(GuiAction action) {
  SliderOptionImpl& s = *impl_;
  switch (action) {
  // A step that would pass the end stops on it: with value 3, step 5 and minimum 0, the result is
  // 0.
  case GuiAction::Left: s.set(std::max(s.value - s.step, s.minimum)); break;
  case GuiAction::Right: s.set(std::min(s.value + s.step, s.maximum)); break;
  case GuiAction::L1: s.set(std::max(s.value - s.bigStep, s.minimum)); break;
  case GuiAction::R1: s.set(std::min(s.value + s.bigStep, s.maximum)); break;
  default: break;
  }
}

void SliderOption::actionKeyReleased(GuiAction) {
  // Any release counts, including that of a key that changed nothing, so the callback must accept
  // the same value repeatedly.
  if (impl_->onStop) impl_->onStop(impl_->value);
}

float SliderOption::width() const { return WIDTH; }

float SliderOption::height() const { return HEIGHT; }

void SliderOption::position(float x, float y) {
  // The inset combines with TRACK_RAISE in place: vertically the track ends up at y - 0.25 + 0.35,
  // that is y + 0.1.
  impl_->x = x + 0.25f;
  impl_->y = y - 0.25f;
  impl_->place();
}

// Notifies onChange just as a key press does, so a callback that always calls change would never
// return.
void SliderOption::change(int value) { impl_->set(impl_->limit(value)); }

// Replaces the earlier callback and does not report the current value.
void SliderOption::onChange(const std::function<void(int)>& callback) { impl_->onChange = callback; }

void SliderOption::onStopChange(const std::function<void(int)>& callback) { impl_->onStop = callback; }

} // namespace Velkor::UI
