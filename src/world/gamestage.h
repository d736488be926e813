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
class SceneGraph;
class Profile;
struct GameContext;

// The in-game stage. For now it shows its room as a still scene and handles what the
// frame needs (screenshots, pause and key-release notices); the live room, the
// player and the HUD come with the world. Cancel goes back to the title.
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
  void guiActionKeyPressed(GuiAction action) override;

  void handle(const Event::ForcePauseGame& event) override;
  void handle(const Event::ReleaseInputKeys& event) override;

  const std::string& level() const { return level_; }
  Profile* profile() const { return profile_; }

private:
  GameContext* context_;
  Profile* profile_;
  std::string level_;
  SurfaceLayout layout_;
  std::unique_ptr<SceneGraph> scene_;
  Camera camera_;
  double dt_ = 0.0;
};

} // namespace Velkor
