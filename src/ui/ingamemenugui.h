#pragma once

#include "ui/element.h"

#include <unordered_map>
#include <vector>

namespace Velkor::UI {

// The message pump's host of the HUD elements, drawn every frame, and of the in-game
// pages that open on game actions. Menu actions reach an open page only once some game
// action key has been released since it opened. It owns none of them.
class InGameMenuGUI : public Element {
public:
  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void actionKeyPressed(InputAction action);
  void actionKeyReleased(InputAction action);

  bool isOpened() const;
  // The page mapped to the action, or null.
  InGameGUIElement* findMapped(InputAction action) const;
  // Replaces an earlier mapping of the action.
  void mapToAction(InputAction action, InGameGUIElement* page);
  void addHudElement(RawElement* element);

private:
  bool armed_ = false;
  std::vector<RawElement*> hud_;
  std::unordered_map<InputAction, InGameGUIElement*> pages_{10};
  InGameGUIElement* open_ = nullptr;
};

} // namespace Velkor::UI
