/*
 * Steers a shot through its animation tracks with three timers, advanced together by updateEntity.
 * An optional intro hands over to the flight track and starts the lifetime; a block freezes the
 * shot and starts a last short timer. Both the lifetime and the block timer end in destroyEntity.
 */
#include "gameplay/enemies/projectile.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr int DEFAULT_DAMAGE = 1;
constexpr int LIFE_TIMER = 1;
constexpr int INTRO_TIMER = 2;
constexpr int BLOCK_TIMER = 3;

// Its tracks are read as it is made: a surface without an animation is no projectile.
Surface* Animated(Surface* surface, const std::string& levelFile) {
  // This runs while the base class's arguments are evaluated, so the throw comes before Shot is
  // built and before the constructor body dereferences the animation.
  if (!surface->animation)
    throw EntityException("The projectile " + surface->resourceName + " of " + levelFile + " has no animation");
  return surface;
}

} // namespace

Projectile::Projectile(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : Shot(Animated(surface, levelFile), id, player, context, spawner, levelFile, DEFAULT_DAMAGE) {
  ReadArgs(*this, {{"timeout", &timeout_, 10.0}, {"scaleX", &scaleX_, 1.0f}, {"scaleY", &scaleY_, 1.0f}});
  Animation& animation = *surface->animation;
  projectileTimers_.registerTimer(LIFE_TIMER, timeout_, [this] { destroyEntity(); });
  // The 0.0 is only a registered default: the restart below passes the real length of the "spawn"
  // track.
  projectileTimers_.registerTimer(INTRO_TIMER, 0.0, [this] {
    surface_->animation->setTrack("default", false, true, false);
    projectileTimers_.restart(LIFE_TIMER);
  });
  projectileTimers_.registerTimer(BLOCK_TIMER, animation.trackLength("block"), [this] { destroyEntity(); });
  // The lifetime counts from the end of the intro.
  if (animation.containsTrack("spawn")) {
    animation.setTrack("spawn", true, true, false);
    projectileTimers_.restart(INTRO_TIMER, animation.trackLength("spawn"));
  } else {
    projectileTimers_.restart(LIFE_TIMER);
  }
  launch();
  bbScaleX(scaleX_);
  bbScaleY(scaleY_);
  BodyPreset::Flier(surface->body);
}

void Projectile::updateEntity(double dt) { projectileTimers_.reduceTick(dt); }

void Projectile::onAttackBlocked() {
  // Without this guard a second block would replay the sound and the track and restart the block
  // timer, keeping the stopped shot around longer.
  if (blocked_) return;
  setVelocityX(0.0f);
  setVelocityY(0.0f);
  surface_->body->damagesPlayer = false;
  Creature::Play(context_->audio, Sounds::BLOCKING_ENGAGE);
  surface_->animation->setTrack("block", true, true, false);
  projectileTimers_.restart(BLOCK_TIMER);
  blocked_ = true;
}

} // namespace Velkor
