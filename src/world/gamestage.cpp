#include "world/gamestage.h"

#include "app/gamecontext.h"
#include "app/logger.h"
#include "player/player.h"
#include "profile/profile.h"
#include "render/debugwriter.h"
#include "render/surfacerenderer.h"
#include "scripting/scripteventaggregator.h"
#include "world/binaryloader.h"
#include "world/playablearea.h"

namespace Velkor {

GameStage::GameStage(AreaFactory*, Profile* profile, GameContext* context, const std::string& level, Console*)
    : context_(context), profile_(profile), level_(level), messagePump_(context) {
  player_ = std::make_unique<Player>(context, profile, &camera_, &messagePump_);
  Log::Write(Log::info, "Starting game with PROFILE_" + std::to_string(static_cast<int>(profile->profileNumber()) + 1));
  BinaryLoader loader(context->composer, &context->resources);
  // The room takes the layout's surfaces over, also when it fails to build.
  currentArea_ = std::make_unique<PlayableArea>(loader.load(level, profile->getLevelState(level)), context, &camera_,
                                                player_.get(), &messagePump_, level, "", nullptr, true);
  camera_.setLevelBounds(currentArea_->levelBounds());
  camera_.setViewBounds(currentArea_->viewBounds());
  context_->events->subscribe<Event::ReleaseInputKeys>(this);
  context_->events->subscribe<Event::ForcePauseGame>(this);
  // A game started away from its checkpoint room has no place of its own in it.
  if (profile->checkpointArea() != level) player_->setPosition(Vector2(0.0f, 0.0f));
  const Vector2 ground = player_->lastKnownGroundPosition();
  camera_.realignForNewScene(Point{ground.x, ground.y});
}

GameStage::~GameStage() {
  context_->events->unsubscribe<Event::ReleaseInputKeys>(this);
  context_->events->unsubscribe<Event::ForcePauseGame>(this);
  // The room lets go of the player before either goes.
  currentArea_->detachPlayer();
  currentArea_.reset();
}

bool GameStage::canAccessMenu() const { return !player_->isLocked(); }

void GameStage::advance(double dt) {
  profile_->tick(dt);
  lastDelta_ = dt;
  if (messagePump_.isBlocking()) return;
  player_->advance(dt);
  currentArea_->advance(dt);
}

void GameStage::render() {
  DebugWriter::RenderOverlay();
  const bool wasBlocking = messagePump_.isBlocking();
  messagePump_.update(lastDelta_);
  if (messagePump_.isBlocking()) {
    player_->renderStatic();
    currentArea_->renderStatic();
    return;
  }
  // A key held through a dialog has to be pressed again.
  if (wasBlocking) player_->releaseAllKeys();
  camera_.respectBounds(true, true);
  player_->updateCameraOnPlayer(lastDelta_);
  currentArea_->render();
  player_->render();
}

void GameStage::actionKeyPressed(InputAction action) {
  if (action == InputAction::Screenshot) context_->renderer->screenshot();
  if (messagePump_.isBlocking()) return;
  if (canAccessMenu()) messagePump_.actionKeyPressed(action);
  player_->actionKeyPressed(action, false);
}

void GameStage::actionKeyReleased(InputAction action) {
  if (messagePump_.isBlocking())
    messagePump_.actionKeyReleased(action);
  else
    player_->actionKeyReleased(action, false);
}

void GameStage::guiActionKeyPressed(GuiAction action) {
  if (messagePump_.isBlocking()) {
    messagePump_.guiActionKeyPressed(action);
  } else if (action == GuiAction::Ok) {
    Scripting::DispatchSoftEvent("OnGuiOk", nullptr, context_->events);
  } else if (action == GuiAction::Cancel) {
    context_->events->publish(Event::RestartGame{});
  }
}

void GameStage::guiActionKeyReleased(GuiAction action) {
  if (messagePump_.isBlocking()) messagePump_.guiActionKeyReleased(action);
}

void GameStage::guiActionKeyRepeated(GuiAction action) {
  if (messagePump_.isBlocking()) messagePump_.guiActionKeyPressed(action);
}

void GameStage::handle(const Event::ForcePauseGame&) {}

void GameStage::handle(const Event::ReleaseInputKeys&) { player_->releaseAllKeys(); }

} // namespace Velkor
