#include "world/gamestage.h"

#include "app/gamecontext.h"
#include "profile/profile.h"
#include "render/scenegraph.h"
#include "render/surfacerenderer.h"
#include "world/binaryloader.h"

namespace Velkor {

GameStage::GameStage(AreaFactory*, Profile* profile, GameContext* context, const std::string& level, Console*)
    : context_(context), profile_(profile), level_(level) {
  BinaryLoader loader(context->composer, &context->resources);
  layout_ = loader.load(level, profile->getLevelState(level));
  try {
    scene_ = std::make_unique<SceneGraph>(context, layout_);
  } catch (...) {
    // No destructor runs for a stage that was never made.
    FreeSurfaces(layout_);
    throw;
  }
  camera_.setLevelBounds(layout_.levelBounds);
  camera_.setViewBounds(layout_.viewBounds);
  camera_.realignForNewScene(Point{0.0f, 0.0f});
  camera_.respectBounds(true, true);
  context_->events->subscribe<Event::ForcePauseGame>(this);
  context_->events->subscribe<Event::ReleaseInputKeys>(this);
}

GameStage::~GameStage() {
  context_->events->unsubscribe<Event::ForcePauseGame>(this);
  context_->events->unsubscribe<Event::ReleaseInputKeys>(this);
  // The room's surfaces were handed over by the loader.
  scene_.reset();
  FreeSurfaces(layout_);
}

void GameStage::advance(double dt) {
  dt_ = dt;
  profile_->tick(dt);
}

void GameStage::render() { scene_->render(dt_, &camera_, true); }

void GameStage::actionKeyPressed(InputAction action) {
  if (action == InputAction::Screenshot) context_->renderer->screenshot();
}

void GameStage::guiActionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel) context_->events->publish(Event::RestartGame{});
}

void GameStage::handle(const Event::ForcePauseGame&) {}

void GameStage::handle(const Event::ReleaseInputKeys&) {}

} // namespace Velkor
