/*
 * Shows and advances nothing; its one effect is to publish StartGame with the profile's slot
 * number.
 */
#include "frontend/gameoverstage.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/gamecontext.h"
#include "profile/profile.h"

namespace Velkor {

// The profile is kept as a plain pointer and read at the key press, so it must outlive the stage.
GameOverStage::GameOverStage(GameContext* context, Profile* profile) : context_(context), profile_(profile) {}

void GameOverStage::advance(double) {}

void GameOverStage::render() {}

void GameOverStage::guiActionKeyPressed(GuiAction action) {
  if (action == GuiAction::Ok || action == GuiAction::Start)
    context_->events->publish(Event::StartGame{static_cast<int>(profile_->profileNumber())});
}

} // namespace Velkor
