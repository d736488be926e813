#include "world/gamestage.h"

#include "app/gamecontext.h"
#include "physics/tilephysicsengine.h"
#include "player/player.h"
#include "profile/profile.h"
#include "render/scenegraph.h"
#include "render/surfacerenderer.h"
#include "world/binaryloader.h"
#include "world/roomphysics.h"

namespace Velkor {

GameStage::GameStage(AreaFactory*, Profile* profile, GameContext* context, const std::string& level, Console*)
    : context_(context), profile_(profile), level_(level) {
  BinaryLoader loader(context->composer, &context->resources);
  layout_ = loader.load(level, profile->getLevelState(level));
  try {
    physics_ = PhysicsService::CreatePhysicsEngine(layout_);
    scene_ = std::make_unique<SceneGraph>(context, layout_);
    camera_.setLevelBounds(layout_.levelBounds);
    camera_.setViewBounds(layout_.viewBounds);
    player_ = std::make_unique<Player>(context, profile, &camera_, nullptr);
    player_->addToGraph(physics_.get(), nullptr);
    player_->setAreaName(level);
    player_->unlock();
  } catch (...) {
    // No destructor runs for a stage that was never made.
    tearDown();
    throw;
  }
  // A game started away from its checkpoint room has no place of its own in it.
  if (profile->checkpointArea() != level) player_->setPosition(Vector2(0.0f, 0.0f));
  const Vector2 ground = player_->lastKnownGroundPosition();
  camera_.realignForNewScene(Point{ground.x, ground.y});
  context_->events->subscribe<Event::ForcePauseGame>(this);
  context_->events->subscribe<Event::ReleaseInputKeys>(this);
}

GameStage::~GameStage() {
  context_->events->unsubscribe<Event::ForcePauseGame>(this);
  context_->events->unsubscribe<Event::ReleaseInputKeys>(this);
  tearDown();
}

void GameStage::tearDown() {
  if (player_ && physics_) player_->detachFromGraph(physics_.get());
  player_.reset();
  // The room's surfaces were handed over by the loader; their bodies belong to the physics.
  scene_.reset();
  FreeSurfaces(layout_);
  physics_.reset();
}

void GameStage::advance(double dt) {
  dt_ = dt;
  profile_->tick(dt);
  player_->advance(dt);
  physics_->stepSimulation(dt);
}

void GameStage::render() {
  camera_.respectBounds(true, true);
  player_->updateCameraOnPlayer(dt_);
  scene_->render(dt_, &camera_, true);
  player_->setOffset(scene_->getViewPortOffset());
  player_->render();
}

void GameStage::actionKeyPressed(InputAction action) {
  if (action == InputAction::Screenshot) context_->renderer->screenshot();
  player_->actionKeyPressed(action, false);
}

void GameStage::actionKeyReleased(InputAction action) { player_->actionKeyReleased(action, false); }

void GameStage::guiActionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel) context_->events->publish(Event::RestartGame{});
}

void GameStage::handle(const Event::ForcePauseGame&) {}

void GameStage::handle(const Event::ReleaseInputKeys&) { player_->releaseAllKeys(); }

} // namespace Velkor
