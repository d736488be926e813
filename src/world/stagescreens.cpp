/*
 * Connects the stage's abstract screens to the real UI elements. Each wrapper in the unnamed
 * namespace owns one element and forwards the interface's calls to it, and the wrappers that show
 * player data also own a PlayerAdapter for the element to read from. The StageScreens methods at
 * the end build the wrappers and hand them over as owning pointers. Only the cutscene method turns
 * a failed construction into a null screen; exceptions from the others reach the caller.
 */
#include "world/stagescreens.h"

#include "core/logger.h"
#include "frontend/cutscene.h"
#include "ui/hud/hudguielement.h"
#include "ui/hud/inventoryguielement.h"
#include "ui/map/bigmapelement.h"
#include "ui/map/minimap.h"
#include "ui/playeradapter.h"

#include <exception>
#include <string>

namespace Velkor {

namespace {

// element_ is built with the address of player_, so player_ must stay declared first: members are
// constructed in declaration order and destroyed in reverse, which keeps the adapter alive for the
// element's whole life. The other wrappers with an adapter rely on the same order.
class GameHud : public HudScreen {
public:
  GameHud(GameContext* context, Player* player) : player_(player), element_(context, &player_) {}
  void show() override { element_.show(); }
  void hide() override { element_.hide(); }
  UI::RawElement* element() override { return &element_; }

private:
  UI::PlayerAdapter player_;
  UI::HudGuiElement element_;
};

class GameMiniMap : public MiniMapScreen {
public:
  // The map gets this wrapper's own adapter, not one shared with the HUD, so either screen can be
  // destroyed without affecting the other.
  GameMiniMap(GameContext* context, Player* player) : player_(player), map_(context, &player_) {}
  void toggleVisibility() override { map_.toggleVisibility(); }
  void available(bool on) override { map_.available(on); }
  void update(double dt, bool inTransition) override { map_.update(dt, inTransition); }
  Point playerMapCoordinates() const override { return map_.playerMapCoordinates(); }

private:
  UI::PlayerAdapter player_;
  UI::MiniMap map_;
};

class GameBigMap : public BigMapScreen {
public:
  GameBigMap(GameContext* context, Player* player) : player_(player), page_(context, &player_) {}
  // Points into this object, so the page must not be used after the BigMapScreen is gone.
  UI::InGameGUIElement* page() override { return &page_; }

private:
  UI::PlayerAdapter player_;
  UI::BigMapElement page_;
};

class GameCutscene : public CutsceneScreen {
public:
  explicit GameCutscene(GameContext* context) : cutscene_(context) {}
  void onDone(std::function<void()> done) override { cutscene_.onDone(done); }
  void render(double dt) override { cutscene_.render(dt); }
  void guiActionKeyPressed(GuiAction action) override { cutscene_.guiActionKeyPressed(action); }
  void guiActionKeyReleased(GuiAction action) override { cutscene_.guiActionKeyReleased(action); }

private:
  Cutscene cutscene_;
};

class GameInventory : public InventoryScreen {
public:
  // The same adapter is passed for two parameters of the menu. The bigMap page comes in as a plain
  // pointer that this class does not own, and it may be null.
  GameInventory(GameContext* context, Player* player, UI::MessagePump* pump, UI::InGameGUIElement* bigMap)
      : player_(player), menu_(context, &player_, &player_, pump, bigMap) {}
  void hide() override { menu_.hide(); }
  void select(int x, int y) override { menu_.select(x, y); }
  void onKeyPressed(KeyInput key) override { menu_.onKeyPressed(key); }
  void onButtonPressed(JoystickInput button) override { menu_.onButtonPressed(button); }
  UI::InGameGUIElement* page() override { return &menu_; }

private:
  UI::PlayerAdapter player_;
  UI::InventoryGUIElement menu_;
};

} // namespace

std::unique_ptr<HudScreen> StageScreens::hud(GameContext* context, Player* player) {
  return std::make_unique<GameHud>(context, player);
}

std::unique_ptr<MiniMapScreen> StageScreens::miniMap(GameContext* context, Player* player) {
  return std::make_unique<GameMiniMap>(context, player);
}

std::unique_ptr<BigMapScreen> StageScreens::bigMap(GameContext* context, Player* player) {
  return std::make_unique<GameBigMap>(context, player);
}

std::unique_ptr<InventoryScreen> StageScreens::inventory(GameContext* context, Player* player, UI::MessagePump* pump,
                                                       BigMapScreen* bigMap) {
  // Without a big map screen the menu is still built, with a null page in its place.
  return std::make_unique<GameInventory>(context, player, pump, bigMap != nullptr ? bigMap->page() : nullptr);
}

std::unique_ptr<CutsceneScreen> StageScreens::cutscene(GameContext* context) {
  // A pack without the story's pictures must not end the game a script asked it of.
  try {
    // The Cutscene is a member built by the GameCutscene constructor, so whatever it throws on
    // construction lands in this try. Errors raised later, while rendering, are not covered.
    return std::make_unique<GameCutscene>(context);
  } catch (const std::exception& e) {
    Log::Write(Log::error, std::string("Cannot show the cutscene: its slides \"RESOURCES\\CUTSCENE\\CUTSCENE_A_400X144\"") +
                               " to \"_E_400X144\" are not all in the resource pack (" + e.what() +
                               "); play goes on");
    // Null is the agreed sign for a screen that is not there, so callers have to test the result
    // before using it.
    return nullptr;
  }
}

} // namespace Velkor
