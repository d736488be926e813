#include "ui/ingamemenugui.h"

namespace Velkor::UI {

// A page that has finished closing is dropped without a last update.
void InGameMenuGUI::update(double dt) {
  for (RawElement* element : hud_) element->update(dt);
  if (open_ == nullptr) return;
  if (open_->isHidden()) {
    open_ = nullptr;
    armed_ = false;
  } else {
    open_->update(dt);
  }
}

void InGameMenuGUI::actionKeyPressed(GuiAction action) {
  if (open_ != nullptr && armed_) open_->actionKeyPressed(action);
}

void InGameMenuGUI::actionKeyReleased(GuiAction action) {
  if (open_ != nullptr && armed_) open_->actionKeyReleased(action);
}

void InGameMenuGUI::actionKeyPressed(InputAction action) {
  if (open_ != nullptr) return;
  armed_ = false;
  open_ = findMapped(action);
  if (open_ != nullptr) open_->show();
}

// Any game action's release arms the page, not only the one that opened it.
void InGameMenuGUI::actionKeyReleased(InputAction) {
  if (open_ != nullptr) armed_ = true;
}

bool InGameMenuGUI::isOpened() const { return open_ != nullptr; }

InGameGUIElement* InGameMenuGUI::findMapped(InputAction action) const {
  const auto it = pages_.find(action);
  return it == pages_.end() ? nullptr : it->second;
}

void InGameMenuGUI::mapToAction(InputAction action, InGameGUIElement* page) { pages_[action] = page; }

void InGameMenuGUI::addHudElement(RawElement* element) { hud_.push_back(element); }

} // namespace Velkor::UI
