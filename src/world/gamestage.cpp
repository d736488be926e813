#include "world/gamestage.h"

#include "app/gamecontext.h"
#include "app/logger.h"
#include "profile/profile.h"
#include "render/surfacerenderer.h"

namespace Velkor {

GameStage::GameStage(AreaFactory*, Profile* profile, GameContext* context, const std::string& level, Console*)
    : context_(context), profile_(profile), level_(level) {
  Log::Write(Log::info, "Entering " + level);
  context_->events->subscribe<Event::ForcePauseGame>(this);
  context_->events->subscribe<Event::ReleaseInputKeys>(this);
}

GameStage::~GameStage() {
  context_->events->unsubscribe<Event::ForcePauseGame>(this);
  context_->events->unsubscribe<Event::ReleaseInputKeys>(this);
}

void GameStage::advance(double dt) { profile_->tick(dt); }

void GameStage::render() {}

void GameStage::actionKeyPressed(InputAction action) {
  if (action == InputAction::Screenshot) context_->renderer->screenshot();
}

void GameStage::handle(const Event::ForcePauseGame&) {}

void GameStage::handle(const Event::ReleaseInputKeys&) {}

} // namespace Velkor
