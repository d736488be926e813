#include "world/stagescreens.h"

#include "ui/hud/hudguielement.h"
#include "ui/hud/inventoryguielement.h"
#include "ui/map/bigmapelement.h"
#include "ui/map/minimap.h"

namespace Velkor {

namespace {

class GameHud : public HudScreen {
public:
  GameHud(GameContext* context, Player* player) : element_(context, player) {}
  void show() override { element_.show(); }
  void hide() override { element_.hide(); }
  UI::RawElement* element() override { return &element_; }

private:
  UI::HudGuiElement element_;
};

class GameMiniMap : public MiniMapScreen {
public:
  GameMiniMap(GameContext* context, Player* player) : map_(context, player) {}
  void toggleVisibility() override { map_.toggleVisibility(); }
  void available(bool on) override { map_.available(on); }
  void update(double dt, bool inTransition) override { map_.update(dt, inTransition); }
  Point playerMapCoordinates() const override { return map_.playerMapCoordinates(); }

private:
  UI::MiniMap map_;
};

class GameBigMap : public BigMapScreen {
public:
  GameBigMap(GameContext* context, Player* player) : page_(context, player) {}
  UI::InGameGUIElement* page() override { return &page_; }

private:
  UI::BigMapElement page_;
};

class GameInventory : public InventoryScreen {
public:
  GameInventory(GameContext* context, Player* player, UI::MessagePump* pump, UI::InGameGUIElement* bigMap)
      : menu_(context, player, pump, bigMap) {}
  void hide() override { menu_.hide(); }
  void select(int x, int y) override { menu_.select(x, y); }
  void onKeyPressed(KeyInput key) override { menu_.onKeyPressed(key); }
  void onButtonPressed(JoystickInput button) override { menu_.onButtonPressed(button); }
  UI::InGameGUIElement* page() override { return &menu_; }

private:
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
  return std::make_unique<GameInventory>(context, player, pump, bigMap != nullptr ? bigMap->page() : nullptr);
}

std::unique_ptr<CutsceneScreen> StageScreens::cutscene(GameContext*) { return nullptr; }

} // namespace Velkor
