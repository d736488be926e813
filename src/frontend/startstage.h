#pragma once

#include "app/area.h"

namespace Velkor {

class AreaFactory;
class Profile;

// The title stage. Until the front end's screens exist it is a plain screen on which
// start (Enter) begins the game in the first slot and cancel (Escape) quits.
class StartStage : public Stage {
public:
  explicit StartStage(AreaFactory* factory);

  void showCredits(bool endOfGame, Profile* profile);
  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

private:
  AreaFactory* factory_;
};

} // namespace Velkor
