#pragma once

#include "core/inputtypes.h"
#include "core/vec.h"

#include <functional>
#include <memory>

namespace Velkor {

class Player;
struct GameContext;
namespace UI {
class InGameGUIElement;
class MessagePump;
class RawElement;
} // namespace UI

// What the in-game stage and its rooms use of the screens drawn around the game. The
// stage asks StageScreens for each one; a screen that is not there is null, and every
// call to it is skipped.

class HudScreen {
public:
  virtual ~HudScreen() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  // What the UI hub draws every frame.
  virtual UI::RawElement* element() = 0;
};

class MiniMapScreen {
public:
  virtual ~MiniMapScreen() = default;
  // Shows or hides it, when it may be shown in this room.
  virtual void toggleVisibility() = 0;
  virtual void available(bool on) = 0;
  virtual void update(double dt, bool inTransition) = 0;
  // Where the player stands on the map.
  virtual Point playerMapCoordinates() const = 0;
};

class BigMapScreen {
public:
  virtual ~BigMapScreen() = default;
  // The full-screen page the menu action opens.
  virtual UI::InGameGUIElement* page() = 0;
};

class InventoryScreen {
public:
  virtual ~InventoryScreen() = default;
  virtual void hide() = 0;
  virtual void select(int x, int y) = 0;
  // Raw input for the option menus it hosts.
  virtual void onKeyPressed(KeyInput key) = 0;
  virtual void onButtonPressed(JoystickInput button) = 0;
  // The page the pause action opens.
  virtual UI::InGameGUIElement* page() = 0;
};

class CutsceneScreen {
public:
  virtual ~CutsceneScreen() = default;
  virtual void onDone(std::function<void()> done) = 0;
  // Advances and draws it.
  virtual void render(double dt) = 0;
  virtual void guiActionKeyPressed(GuiAction action) = 0;
  virtual void guiActionKeyReleased(GuiAction action) = 0;
};

// Makes the stage's screens: the game's HUD, minimap, big map, in-game menu and cutscene.
class StageScreens {
public:
  virtual ~StageScreens() = default;
  virtual std::unique_ptr<HudScreen> hud(GameContext* context, Player* player);
  virtual std::unique_ptr<MiniMapScreen> miniMap(GameContext* context, Player* player);
  virtual std::unique_ptr<BigMapScreen> bigMap(GameContext* context, Player* player);
  virtual std::unique_ptr<InventoryScreen> inventory(GameContext* context, Player* player, UI::MessagePump* pump,
                                                     BigMapScreen* bigMap);
  virtual std::unique_ptr<CutsceneScreen> cutscene(GameContext* context);
};

} // namespace Velkor
