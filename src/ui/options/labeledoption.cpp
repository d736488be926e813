#include "ui/options/labeledoption.h"

#include "render/inputoverlay.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
// The default font advances half a cell per glyph.
constexpr float ADVANCE = 0.5f;
} // namespace

LabeledOption::LabeledOption(GameContext* context) : text_(context, Keys::Glyph::DEFAULT_FONT) {}

void LabeledOption::update(double dt) { text_.update(dt); }

void LabeledOption::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Ok && selected_) selected_();
}

void LabeledOption::actionKeyReleased(GuiAction) {}

float LabeledOption::width() const { return 0.0f; }

float LabeledOption::height() const { return 0.0f; }

void LabeledOption::position(float x, float y) {
  x_ = x;
  y_ = y;
  updateComponents();
}

void LabeledOption::setLabel(const std::string& label) {
  label_ = label;
  updateComponents();
}

// The label's bytes are its characters: it only ever shows numbers.
void LabeledOption::updateComponents() {
  text_.write(label_, x_ - ADVANCE * static_cast<float>(label_.size()), y_, DEPTH);
}

void LabeledOption::onSelected(const std::function<void()>& callback) { selected_ = callback; }

} // namespace Velkor::UI
