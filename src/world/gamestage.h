#pragma once

#include "core/area.h"
#include "core/eventaggregator.h"
#include "core/events.h"
#include "sound/audiotype.h"
#include "gameplay/objects/objectevents.h"
#include "gameplay/player/playerevents.h"
#include "gameplay/player/playertransition.h"
#include "profile/profileevents.h"
#include "render/areatransitions.h"
#include "render/camera.h"
#include "scriptvalues/scriptevents.h"
#include "ui/messagepump.h"
#include "worlddata/areainfoconfiguration.h"
#include "world/stagescreens.h"
#include "devtools/worldevents.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class AreaFactory;
class Console;
class PlayableArea;
class Player;
class Profile;
struct GameContext;

// The game itself: the player in its live room under the UI hub, the screens around it,
// and the room changes. Each frame it is in one of four states, tested in this order:
// a cutscene runs, the UI hub blocks (the world stands still), a room transition runs,
// or the game is played.
class GameStage : public Stage,
                  public SubscribeTo<Event::EdgePortalTransition>,
                  public SubscribeTo<Event::DoorPortalTransition>,
                  public SubscribeTo<Event::LockMenu>,
                  public SubscribeTo<Event::UnlockMenu>,
                  public SubscribeTo<Event::VirtualKeyEvent>,
                  public SubscribeTo<Event::QuestUnlocked>,
                  public SubscribeTo<Event::ObjectiveCompleted>,
                  public SubscribeTo<Event::NewSceneLoaded>,
                  public SubscribeTo<Event::ShowInventoryItem>,
                  public SubscribeTo<Event::ShowNameBanner>,
                  public SubscribeTo<Event::ToggleOutlines>,
                  public SubscribeTo<Event::SetShaderParam>,
                  public SubscribeTo<Event::StartBossFight>,
                  public SubscribeTo<Event::StartCutscene>,
                  public SubscribeTo<Event::ShowHud>,
                  public SubscribeTo<Event::HideHud>,
                  public SubscribeTo<Event::ForcePauseGame>,
                  public SubscribeTo<Event::ReleaseInputKeys>,
                  public SubscribeTo<Event::WarpToCheckpoint>,
                  public SubscribeTo<Event::EndBossFight>,
                  public SubscribeTo<Event::CloseMenu> {
public:
  // Enters level; a room that cannot be built fails the stage.
  GameStage(AreaFactory* factory, Profile* profile, GameContext* context, const std::string& level,
            Console* console);
  // With screens made by `screens` instead of the game's own.
  GameStage(AreaFactory* factory, Profile* profile, GameContext* context, const std::string& level,
            Console* console, StageScreens* screens);
  // Hands the player and the UI hub to another console (or none), taking them from the
  // one before: a console that goes before the stage must not be reached by it.
  void setConsole(Console* console);
  ~GameStage() override;
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  void advance(double dt) override;
  void render() override;
  void actionKeyPressed(InputAction action) override;
  void actionKeyReleased(InputAction action) override;
  void guiActionKeyPressed(GuiAction action) override;
  void guiActionKeyReleased(GuiAction action) override;
  void guiActionKeyRepeated(GuiAction action) override;
  void onKeyPressed(KeyInput key) override;
  void onButtonPressed(JoystickInput button) override;

  // An action may open an in-game page: no room change runs, the player is free and no
  // script locked the menus.
  bool canAccessMenu() const;

  // Builds the target room and starts the transition into it; nothing while one runs.
  void createTransition(const std::string& sourceId, const std::string& targetId, const std::string& level,
                        const std::string& arrivalPortalId, const std::string& sourceAreaName,
                        const std::string& targetAreaName, AreaTransition::Type type, bool forceBanner,
                        bool suppressBanner);

  void handle(const Event::EdgePortalTransition& event) override;
  void handle(const Event::DoorPortalTransition& event) override;
  void handle(const Event::LockMenu& event) override;
  void handle(const Event::UnlockMenu& event) override;
  void handle(const Event::VirtualKeyEvent& event) override;
  void handle(const Event::QuestUnlocked& event) override;
  void handle(const Event::ObjectiveCompleted& event) override;
  void handle(const Event::NewSceneLoaded& event) override;
  void handle(const Event::ShowInventoryItem& event) override;
  void handle(const Event::ShowNameBanner& event) override;
  void handle(const Event::ToggleOutlines& event) override;
  void handle(const Event::SetShaderParam& event) override;
  void handle(const Event::StartBossFight& event) override;
  void handle(const Event::StartCutscene& event) override;
  void handle(const Event::ShowHud& event) override;
  void handle(const Event::HideHud& event) override;
  void handle(const Event::ForcePauseGame& event) override;
  void handle(const Event::ReleaseInputKeys& event) override;
  void handle(const Event::WarpToCheckpoint& event) override;
  void handle(const Event::EndBossFight& event) override;
  void handle(const Event::CloseMenu& event) override;

  Profile* profile() const { return profile_; }
  Player* player() const { return player_.get(); }
  PlayableArea* room() const { return currentArea_.get(); }
  // The room being entered and the transition into it, while a room change runs.
  PlayableArea* nextRoom() const { return nextArea_.get(); }
  AreaTransition* transition() const { return transition_.get(); }
  bool outlineRendering() const { return outlineRendering_; }
  bool menuLocked() const { return menuLocked_; }
  bool inCutscene() const { return cutscene_ != nullptr; }
  UI::MessagePump& messagePump() { return messagePump_; }
  // The in-game menu, null when the screens made none.
  InventoryScreen* inventory() const { return inventory_.get(); }
  const Camera& camera() const { return camera_; }

private:
  // What a handler replaced while a room step, an object update or a transition was
  // running above it: kept until the stage's advance or render returns. Transitions go
  // before the rooms they point at.
  struct Retired {
    std::vector<std::unique_ptr<CutsceneScreen>> cutscenes;
    std::vector<std::unique_ptr<PlayableArea>> rooms;
    std::vector<std::unique_ptr<AreaTransition>> transitions;
    Retired() = default;
    Retired(const Retired&) = delete;
    Retired& operator=(const Retired&) = delete;
    ~Retired();
    void clear();
  };
  class ClearRetiredOnReturn;

  void subscribeAll();
  void unsubscribeAll();
  // Hands the console `player` and `pump` in place of this stage's own, where it still
  // holds them.
  void releaseConsole(Player* player, UI::MessagePump* pump);
  // The room of level, or null after an error naming the level was logged; the player is
  // then back in the room it was in. A room that lacks its arrival counts as failed.
  std::unique_ptr<PlayableArea> buildRoom(const std::string& level, const std::string& arrivalPortalId,
                                          bool startMusic, const std::string& arrivalDoor);
  void swapRooms();
  void retire(std::unique_ptr<PlayableArea> room);
  void pushQuestNotification(const std::string& key, const std::string& quest, AudioType::Type sound);

  bool outlineRendering_ = false;
  bool menuLocked_ = false;
  Camera camera_;
  GameContext* context_;
  AreaFactory* areaFactory_;
  Console* console_;
  Profile* profile_;
  std::unique_ptr<StageScreens> ownScreens_;
  StageScreens* screens_;
  UI::MessagePump messagePump_;
  std::unique_ptr<Player> player_;
  PlayerTransition playerView_;
  std::unique_ptr<HudScreen> hud_;
  std::unique_ptr<MiniMapScreen> miniMap_;
  std::unique_ptr<BigMapScreen> bigMap_;
  std::unique_ptr<InventoryScreen> inventory_;
  std::unique_ptr<PlayableArea> currentArea_;
  std::unique_ptr<PlayableArea> nextArea_;
  double lastDelta_ = 0.0;
  std::unique_ptr<AreaTransition> transition_;
  AreaInfoConfiguration areaConfiguration_;
  std::unique_ptr<CutsceneScreen> cutscene_;
  bool cutsceneDone_ = false;
  Retired retired_;
};

} // namespace Velkor
