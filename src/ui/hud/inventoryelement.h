#pragma once

#include "core/joystickevent.h"
#include "core/keyevent.h"
#include "render/text.h"
#include "ui/dropmenuselector.h"
#include "ui/element.h"
#include "ui/hud/bottleequipment.h"
#include "ui/hud/compassequipment.h"
#include "ui/hud/equipcyclepane.h"
#include "ui/hud/equipmentelement.h"
#include "ui/hud/eyeequipment.h"
#include "ui/hud/itemelement.h"
#include "ui/hud/jewelequipment.h"
#include "ui/hud/keyequipment.h"
#include "ui/hud/menupane.h"
#include "ui/hud/ouroborosequipment.h"
#include "ui/options/contextmenuguielement.h"
#include "ui/selectionmatrix.h"
#include "ui/winbgelement.h"

#include <array>
#include <deque>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class InventoryPlayer;

// Page 0 of the in-game menu: the secondary-item slots, the equipment and two command
// cells in a grid on the left, the selected cell's pane on the right. Ok on a command
// cell opens the pause menu or the big map over the page; while one is open the page
// keeps every action (l1 and r1 included), draws only that sub-menu and may not close.
class InventoryElement : public CarouselItemElement, public JoystickEvent, public KeyEvent {
public:

  // bigMap is the stage's (not owned).
  InventoryElement(InventoryPlayer* player, GameContext* context, InGameGUIElement* bigMap);
  ~InventoryElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool canHide() override { return subMenus_.empty(); }
  bool hasFocus() const override { return !subMenus_.empty(); }
  void updateStatic(double dt) override;
  void setTransformation(const Vector2& v) override;
  void setTransformationOffset(const Vector2& v) override;
  void onButtonPressed(JoystickInput button) override;
  void onKeyPressed(KeyInput key) override;
  void onButtonReleased(JoystickInput) override {}
  void onButtonRepeated(JoystickInput) override {}
  void onKeyReleased(KeyInput) override {}
  void onKeyRepeated(KeyInput) override {}

  // Rebuilds the key list; the menu calls it when it opens.
  void refresh();
  void updateHeaders();

  const SelectionMatrix& matrix() const { return matrix_; }
  ContextMenuGUIElement& pauseMenu() { return pauseMenu_; }
  const std::deque<InGameGUIElement*>& subMenus() const { return subMenus_; }
  const KeyEquipment& keys() const { return keys_; }

private:
  InventoryPlayer* player_;
  GameContext* context_;
  WinBgElement leftWindow_;
  WinBgElement rightWindow_;
  EquipCyclePane equipCyclePane_;
  MenuPane openMenuHint_;
  MenuPane openMapHint_;
  std::array<std::unique_ptr<ItemElement>, 5> slots_;
  JewelEquipment sword_;
  JewelEquipment armor_;
  OuroborosEquipment ouroboros_;
  EyeEquipment eye_;
  CompassEquipment compass_;
  BottleEquipment bottle_;
  KeyEquipment keys_;
  EquipmentElement menuCell_;
  EquipmentElement mapCell_;
  DropMenuSelector selector_;
  SelectionMatrix matrix_;
  Text itemsHeader_;
  Text equipmentHeader_;
  Text menuMapHeader_;
  ContextMenuGUIElement pauseMenu_;
  InGameGUIElement* bigMap_;
  std::deque<InGameGUIElement*> subMenus_;
};

} // namespace UI
} // namespace Velkor
