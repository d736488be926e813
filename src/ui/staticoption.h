/*
 * A grid row that works as a button: ok calls the callback stored by onSelected, if one is set. It
 * takes up no space and draws nothing, and key releases are ignored.
 */
#pragma once

#include "ui/element.h"

#include <functional>

namespace Velkor::UI {

// A row value without a value: ok runs a callback.
class StaticOption : public OptionGridElement {
public:
  void update(double) override {}
  void actionKeyPressed(GuiAction action) override {
    if (action == GuiAction::Ok && callback_) callback_();
  }
  void actionKeyReleased(GuiAction) override {}
  float width() const override { return 0.0f; }
  float height() const override { return 0.0f; }
  void position(float, float) override {}

  // A later call replaces the earlier callback, and an empty function leaves ok without effect.
  void onSelected(const std::function<void()>& callback) { callback_ = callback; }

private:
  std::function<void()> callback_;
};

} // namespace Velkor::UI
