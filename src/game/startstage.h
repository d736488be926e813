#pragma once

#include "core/area.h"
#include "core/eventaggregator.h"
#include "frontend/frontendevents.h"

#include <memory>

namespace Velkor {

class AreaFactory;
class Profile;

// Everything before a game runs and after it is finished: one front-end screen at a
// time, swapped at the start of the next frame when a screen asks for another.
class StartStage : public Stage,
                   public SubscribeTo<Event::IntroMovieDone>,
                   public SubscribeTo<Event::ShowCredits>,
                   public SubscribeTo<Event::SelectProfile> {
public:
  explicit StartStage(AreaFactory* factory);
  ~StartStage() override;

  void onKeyPressed(KeyInput key) override;
  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;
  void guiActionKeyReleased(GuiAction action) override;
  void guiActionKeyRepeated(GuiAction action) override;
  void onButtonPressed(JoystickInput button) override;

  void handle(const Event::IntroMovieDone& event) override;
  void handle(const Event::SelectProfile& event) override;
  void handle(const Event::ShowCredits& event) override;

  // The credits after the next advance; a null profile gives empty statistics.
  void showCredits(bool ending, Profile* profile);

  Area* current() const { return current_.get(); }
  Area* pending() const { return pending_.get(); }

private:
  std::unique_ptr<Area> current_;
  std::unique_ptr<Area> pending_;
  AreaFactory* factory_;
};

} // namespace Velkor
