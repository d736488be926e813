#pragma once

#include "app/area.h"
#include "app/eventaggregator.h"
#include "app/events.h"
#include "render/camera.h"
#include "world/layout.h"

#include <memory>
#include <string>

namespace Velkor {

class AreaFactory;
class Console;
class Player;
class SceneGraph;
class Profile;
class TilePhysicsEngine;
struct GameContext;

// The in-game stage: the player in its room, stepped, followed by the camera and drawn,
// with the game actions going to the player. Cancel goes back to the title.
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

  void handle(const Event::ForcePauseGame& event) override;
  void handle(const Event::ReleaseInputKeys& event) override;

  const std::string& level() const { return level_; }
  Profile* profile() const { return profile_; }
  Player* player() const { return player_.get(); }
  const Camera& camera() const { return camera_; }

private:
  // Takes the player out of the room and frees the room, in that order.
  void tearDown();

  GameContext* context_;
  Profile* profile_;
  std::string level_;
  SurfaceLayout layout_;
  Camera camera_;
  std::unique_ptr<TilePhysicsEngine> physics_;
  std::unique_ptr<SceneGraph> scene_;
  std::unique_ptr<Player> player_;
  double dt_ = 0.0;
};

} // namespace Velkor
