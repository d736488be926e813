#pragma once

#include "app/area.h"
#include "render/text.h"

namespace Velkor {

class AreaFactory;
class Profile;

// The title stage. Until the front end's screens exist it is one plain screen: the
// title and a prompt; start begins the game in the first slot and cancel quits.
class StartStage : public Stage {
public:
  explicit StartStage(AreaFactory* factory);

  void showCredits(bool endOfGame, Profile* profile);
  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

private:
  AreaFactory* factory_;
  Text title_;
  Text prompt_;
  double dt_ = 0.0;
};

} // namespace Velkor
