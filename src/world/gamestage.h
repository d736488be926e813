#pragma once

#include "app/area.h"
#include "app/eventaggregator.h"
#include "app/events.h"
#include "render/camera.h"
#include "ui/messagepump.h"

#include <memory>
#include <string>

namespace Velkor {

class AreaFactory;
class Console;
class Player;
class PlayableArea;
class Profile;
struct GameContext;

// The in-game stage: the player in its live room, stepped, followed by the camera and
// drawn, under the UI hub, which freezes the world while it blocks. Game actions go to
// the hub and the player; cancel goes back to the title.
class GameStage : public Stage,
                  public SubscribeTo<Event::ForcePauseGame>,
                  public SubscribeTo<Event::ReleaseInputKeys> {
public:
  GameStage(AreaFactory* factory, Profile* profile, GameContext* context, const std::string& level,
            Console* console);
  ~GameStage() override;

  void advance(double dt) override;
  void render() override;
  void actionKeyPressed(InputAction action) override;
  void actionKeyReleased(InputAction action) override;
  void guiActionKeyPressed(GuiAction action) override;
  void guiActionKeyReleased(GuiAction action) override;
  void guiActionKeyRepeated(GuiAction action) override;

  void handle(const Event::ForcePauseGame& event) override;
  void handle(const Event::ReleaseInputKeys& event) override;

  // An action may open an in-game page: the player is free and no script locked the menus.
  bool canAccessMenu() const;

  const std::string& level() const { return level_; }
  Profile* profile() const { return profile_; }
  Player* player() const { return player_.get(); }
  PlayableArea* room() const { return currentArea_.get(); }
  UI::MessagePump& messagePump() { return messagePump_; }
  const Camera& camera() const { return camera_; }

private:
  GameContext* context_;
  Profile* profile_;
  std::string level_;
  Camera camera_;
  UI::MessagePump messagePump_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<PlayableArea> currentArea_;
  double lastDelta_ = 0.0;
};

} // namespace Velkor
