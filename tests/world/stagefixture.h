#pragma once

#include "content/levelbuilder.h"
#include "devtools/console.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "support/playerharness.h"
#include "ui/element.h"
#include "world/areafactory.h"
#include "world/gamestage.h"
#include "world/playablearea.h"
#include "world/stagescreens.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// An in-game page that opens and closes when told; its calls go to the screens' log.
class FakePage : public UI::InGameGUIElement {
public:
  FakePage(std::vector<std::string>* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void update(double) override {}
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  void show() override;
  void hide() override;
  bool isHidden() override { return !shown; }

  bool shown = false;

private:
  std::vector<std::string>* calls_;
  std::string name_;
};

// Screens that write what the stage asks of them into one list, in order, as "hud hide",
// "minimap toggle", "inventory select 2 3", "cutscene gui+ 16" and so on.
class RecordingScreens : public StageScreens {
public:
  std::unique_ptr<HudScreen> hud(GameContext* context, Player* player) override;
  std::unique_ptr<MiniMapScreen> miniMap(GameContext* context, Player* player) override;
  std::unique_ptr<BigMapScreen> bigMap(GameContext* context, Player* player) override;
  std::unique_ptr<InventoryScreen> inventory(GameContext* context, Player* player, UI::MessagePump* pump,
                                             BigMapScreen* bigMap) override;
  std::unique_ptr<CutsceneScreen> cutscene(GameContext* context) override;

  int count(const std::string& call) const;
  // The calls whose text starts with the prefix.
  std::vector<std::string> starting(const std::string& prefix) const;

  std::vector<std::string> calls;
  // What the minimap says of the player's place.
  Point mapPoint{0.0f, 0.0f};
  FakePage bigMapPage{&calls, "bigmap"};
  FakePage inventoryPage{&calls, "inventory"};
  // Ends the cutscene made last, as its own end would.
  std::function<void()> finishCutscene;
  int cutscenesAlive = 0;
  // Off: no screens at all, every one is null.
  bool enabled = true;
  // When set, called as the menu is made, to throw as a page that cannot be built would.
  std::function<void()> inventoryFailure;
};

// The in-game stage as the game builds it, headless: the room harness's content folder,
// resources and recording audio, rooms written as level files and read by the real
// factory, real physics and Lua, the fixture player script, a renderer that records into
// `draws`, an English pack with the notification texts, and recording screens.
class StageHarness : public PlayerHarness {
public:
  StageHarness();
  ~StageHarness();

  // Writes the level's file where the factory reads it.
  void write(const Content::LevelBuilder& level);
  // A new stage entering level; the profile's checkpoint room is the first room written.
  GameStage& start(const std::string& level);
  void frame(double dt = 1.0 / 60.0);
  void frames(int count, double dt = 1.0 / 60.0);
  // Frames until the condition holds, at most `limit`; whether it came to hold.
  bool until(const std::function<bool()>& condition, int limit = 600);

  SurfaceRenderer renderer{&draws};
  std::unique_ptr<I18n> english;
  AreaFactory factory{&context};
  RecordingScreens screens;
  // Made once the pack holds its background.
  std::unique_ptr<Console> console;
  std::unique_ptr<GameStage> stage;
};

// A room one screen wide (cells -12 to 12) with a floor whose top is row -2, running on
// past both edges under the edge portals.
Content::LevelBuilder FlatRoom(const std::string& level, const std::string& tile = "TILE");
// An edge portal 1 cell wide and 8 high whose bottom-left cell is (gx, gy), leading to the
// portal `arrival` of level `target`.
void AddEdgePortal(Content::LevelBuilder& room, float gx, float gy, const std::string& id, const std::string& arrival,
                   const std::string& target);

} // namespace Velkor::Tests
