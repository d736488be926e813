/*
 * Flies a fireball from launch to its end. The constructor reads the level arguments, prepares the
 * life countdown and the storyboard, sets the body up and launches. From then on updateEntity
 * watches one velocity component for a stop and advances storyboard and countdown; a blocked
 * attack ends the shot directly.
 */
#include "gameplay/enemies/fireballround.h"

#include "core/gamecontext.h"
#include "sound/sounds.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int DEFAULT_DAMAGE = 4;
constexpr int LIFE_TIMER = 1;
constexpr float BOX_SCALE = 0.35f;

} // namespace

FireballRound::FireballRound(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : Shot(surface, id, player, context, spawner, levelFile, DEFAULT_DAMAGE), sequence_(nullptr) {
  // Has to come first: the countdown and the storyboard below use these values.
  ReadArgs(*this, {{"mute_sound", &muteSound_, false},
                   {"life_time", &lifeTime_, 5.0},
                   {"survive_collision", &surviveCollision_, false}});
  fireballTimers_.registerTimer(LIFE_TIMER, lifeTime_, [this] { destroyEntity(); });
  // (0, 3) is watched on vy, (2, 3) on vx.
  horizontal_ = std::fabs(vx_) > 0.0f;

  Storyboard sequence(surface);
  if (!muteSound_) sequence.then([this] { Creature::Play(context_->audio, Sounds::SPEAR_FLANGE); });
  sequence.play("appear").play("burn");
  sequence_ = sequence;

  // Walls stop it; gravity stays as the body was made.
  PhysicalProperties* own = surface->body;
  // The stop at a wall is what updateEntity later sees as zero velocity.
  own->resolveStatic = true;
  own->resolveDynamic = false;
  own->affectedByDynamicStoppers = false;
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  bindDirectionToSpeed(false);
  fireballTimers_.restart(LIFE_TIMER);
  launch();
}

void FireballRound::updateEntity(double dt) {
  const Vector2 velocity = getVelocity();
  // A diagonal fireball is judged on vx alone: only a wall ends it.
  if ((horizontal_ ? velocity.x : velocity.y) == 0.0f && !surviveCollision_) destroyEntity();
  sequence_.tick(dt);
  // With surviveCollision_ set, this is what ends a shot resting against a wall.
  fireballTimers_.reduceTick(dt);
}

void FireballRound::onAttackBlocked() { destroyEntity(); }

} // namespace Velkor
