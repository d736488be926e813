#pragma once

#include "app/area.h"
#include "render/text.h"

#include <memory>

namespace Velkor {

class AreaFactory;
class Profile;
class Surface;

// The title stage. Until the front end's screens exist it is one plain screen: a
// picture, the title and two prompts; start begins the game in the first slot and
// cancel quits.
class StartStage : public Stage {
public:
  explicit StartStage(AreaFactory* factory);
  ~StartStage() override;

  void showCredits(bool endOfGame, Profile* profile);
  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

private:
  AreaFactory* factory_;
  std::unique_ptr<Surface> backdrop_;
  Text title_;
  Text begin_;
  Text quit_;
  double dt_ = 0.0;
};

} // namespace Velkor
