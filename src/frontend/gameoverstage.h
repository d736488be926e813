#pragma once

#include "app/area.h"

namespace Velkor {

class Profile;
struct GameContext;

// The death screen. Until the front end's screens exist, any confirmation goes back
// into the game in the same slot.
class GameOverStage : public Stage {
public:
  GameOverStage(GameContext* context, Profile* profile);

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

private:
  GameContext* context_;
  Profile* profile_;
};

} // namespace Velkor
