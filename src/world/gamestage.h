#pragma once

#include "app/area.h"
#include "app/eventaggregator.h"
#include "app/events.h"

#include <string>

namespace Velkor {

class AreaFactory;
class Console;
class Profile;
struct GameContext;

// The in-game stage: for now the least the frame needs (screenshots, pause and
// key-release notices); the rooms, the player and the HUD come with the world.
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

  void handle(const Event::ForcePauseGame& event) override;
  void handle(const Event::ReleaseInputKeys& event) override;

  const std::string& level() const { return level_; }
  Profile* profile() const { return profile_; }

private:
  GameContext* context_;
  Profile* profile_;
  std::string level_;
};

} // namespace Velkor
