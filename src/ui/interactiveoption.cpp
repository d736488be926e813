/*
 * Runs one list row made of a text label and an optional value widget. The constructor, a new
 * position, a new label and each key press go through place(), which derives both spots from the
 * stored x, y and row width. update() draws and advances the parts but moves neither label nor
 * widget. The widget pointer is borrowed and used on later calls, so it has to stay valid for as
 * long as the row is in use.
 */
#include "ui/interactiveoption.h"

#include "render/inputoverlay.h"
#include "render/text.h"
#include "ui/selector.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
constexpr float ROW_HEIGHT = 1.5f;
} // namespace

struct InteractiveOptionImpl {
  Text labelText;
  std::string label;
  OptionGridElement* value;
  float x = 0.0f;
  float y = 0.0f;
  float rowWidth;
  bool selected = false;
  Selector brackets;

  InteractiveOptionImpl(GameContext* context, const std::string& label_, OptionGridElement* value_, float rowWidth_)
      : labelText(context, Keys::Glyph::DEFAULT_FONT), label(label_), value(value_), rowWidth(rowWidth_),
        brackets(context) {
    place();
  }

  // The label at the row's position and the widget right-aligned to the row width,
  // whose own width may have changed.
  void place() {
    labelText.write(label, x, y, DEPTH);
    // At x 2 with a row width of 10, a widget 3 wide goes to 9, so its right edge lands on 12.
    if (value != nullptr) value->position(x + rowWidth - value->width(), y);
  }

  // The brackets enclose the label only.
  void update(double dt) {
    if (selected) {
      brackets.advance(dt);
      // Half a cell per unit of label length plus half a cell of slack: a length of 8 gives
      // brackets 4.5 cells wide.
      brackets.render(x - 0.8f, y + 0.3f, DEPTH, static_cast<float>(labelText.length()) * 0.5f + 0.5f);
    }
    labelText.update(dt);
    if (value != nullptr) value->update(dt);
  }
};

InteractiveOption::InteractiveOption(GameContext* context, const std::string& label, OptionGridElement* value,
                                     float rowWidth)
    : impl_(std::make_unique<InteractiveOptionImpl>(context, label, value, rowWidth)) {}

InteractiveOption::InteractiveOption(InteractiveOption&& other) noexcept = default;

InteractiveOption::~InteractiveOption() = default;

void InteractiveOption::update(double dt) { impl_->update(dt); }

void InteractiveOption::actionKeyPressed(GuiAction action) {
  if (impl_->value != nullptr) impl_->value->actionKeyPressed(action);
  // The press may have changed the widget's value and with it the width, so the right edge has to
  // be set anew.
  impl_->place();
}

void InteractiveOption::actionKeyReleased(GuiAction action) {
  if (impl_->value != nullptr) impl_->value->actionKeyReleased(action);
}

Vector2 InteractiveOption::gridPosition() const { return Vector2(impl_->x, impl_->y); }

void InteractiveOption::setGridPosition(float x, float y) {
  impl_->x = x;
  impl_->y = y;
  impl_->place();
}

float InteractiveOption::gridHeight() { return ROW_HEIGHT; }

void InteractiveOption::setSelected(bool selected) { impl_->selected = selected; }

OptionGridElement* InteractiveOption::inner() const { return impl_->value; }

void InteractiveOption::setLabelColor(unsigned char r, unsigned char g, unsigned char b) {
  impl_->labelText.style().color = Color(r, g, b);
}

void InteractiveOption::updateText(const std::string& label) {
  impl_->label = label;
  impl_->place();
}

} // namespace Velkor::UI
