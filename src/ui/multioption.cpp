/*
 * Keeps an index into a list of texts and lays out the chosen text again whenever the index, the
 * texts or the position changes. Key presses work out the new index and pass it to change(), which
 * stores it, rewrites the text and then runs the callback. New texts or a new position rewrite the
 * text without a callback.
 */
#include "ui/multioption.h"

#include "core/exceptions.h"
#include "render/inputoverlay.h"
#include "render/text.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;

void RequireValues(const std::vector<std::string>& values) {
  if (values.empty()) throw EngineException("A choice option needs at least one value");
}
} // namespace

struct MultiOptionImpl {
  Text text;
  size_t index;
  std::vector<std::string> values;
  float x = 0.0f;
  float y = 0.0f;
  std::function<void(size_t)> callback;

  // The list must not be empty here, since size() - 1 would wrap to a huge number; the MultiOption
  // constructor checks that first.
  MultiOptionImpl(GameContext* context, const std::vector<std::string>& values_, size_t index_)
      : text(context, Keys::Glyph::DEFAULT_FONT), index(std::min(index_, values_.size() - 1)), values(values_) {
    write();
  }

  void write() { text.write(values[index], x, y, DEPTH); }

  void change(size_t next) {
    index = next;
    write();
    if (callback) callback(index);
  }
};

MultiOption::MultiOption(GameContext* context, const std::vector<std::string>& values, size_t index) {
  RequireValues(values);
  impl_ = std::make_unique<MultiOptionImpl>(context, values, index);
}

MultiOption::~MultiOption() = default;

void MultiOption::update(double dt) { impl_->text.update(dt); }

void MultiOption::actionKeyPressed(GuiAction action) {
  const size_t count = impl_->values.size();
  // With three values, index 0 steps back to 2 and index 2 steps forward to 0.
  const size_t previous = impl_->index == 0 ? count - 1 : impl_->index - 1;
  const size_t next = impl_->index + 1 >= count ? 0 : impl_->index + 1;
  switch (action) {
  case GuiAction::Left:
  case GuiAction::L1: impl_->change(previous); break;
  case GuiAction::Right:
  case GuiAction::R1: impl_->change(next); break;
  case GuiAction::Ok:
    // With two values a step back is a toggle: 0 gives 1 and 1 gives 0. A single value stays at 0,
    // yet the callback still runs.
    if (count <= 2) impl_->change(previous);
    break;
  default: break;
  }
}

void MultiOption::actionKeyReleased(GuiAction) {}

float MultiOption::width() const { return static_cast<float>(impl_->text.length()) * 0.5f; }

float MultiOption::height() const { return 0.0f; }

void MultiOption::position(float x, float y) {
  impl_->x = x;
  impl_->y = y;
  impl_->write();
}

void MultiOption::updateText(const std::vector<std::string>& values) {
  RequireValues(values);
  impl_->values = values;
  impl_->index = std::min(impl_->index, values.size() - 1);
  impl_->write();
}

void MultiOption::onChange(const std::function<void(size_t)>& callback) { impl_->callback = callback; }

} // namespace Velkor::UI
