/*
 * Moves a bubble sideways at a fixed speed while its vertical speed grows with the square of its
 * age. The constructor starts the timers for blinking and for the end, and updateEntity() sets the
 * speed and advances them. A block halts the bubble, takes away its damage and starts a further
 * timer that destroys it once "block" has played.
 */
#include "gameplay/enemies/bubblespew.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr int END_TIMER = 1;
constexpr int BLINK_START_TIMER = 2;
constexpr int BLINK_TIMER = 3;
constexpr int BLOCKED_END_TIMER = 4;
constexpr double END_SECONDS = 2.0;
constexpr double BLINK_START_SECONDS = 1.0;
constexpr double BLINK_SECONDS = 0.1;
constexpr float CONTACT_DAMAGE = 4.0f;
constexpr float BOX_SCALE = 0.75f;

} // namespace

BubbleSpew::BubbleSpew(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  trajectory_ = getArg("trajectory", 0.1f);
  timers_.registerTimer(BLINK_START_TIMER, BLINK_START_SECONDS, [this] { timers_.restart(BLINK_TIMER); });
  // Restarts itself, so the visibility flips every 0.1 s until the end timer disables it.
  timers_.registerTimer(BLINK_TIMER, BLINK_SECONDS, [this] {
    surface_->visible = !surface_->visible;
    timers_.restart(BLINK_TIMER);
  });
  timers_.registerTimer(END_TIMER, END_SECONDS, [this] {
    timers_.disable(BLINK_TIMER);
    surface_->visible = true;
    destroyEntity();
  });
  const double blockLength = surface->animation ? surface->animation->trackLength("block") : 0.0;
  timers_.registerTimer(BLOCKED_END_TIMER, blockLength, [this] { destroyEntity(); });
  timers_.restart(END_TIMER);
  timers_.restart(BLINK_START_TIMER);
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  bindDirectionToSpeed(false);
  spawnLoot(false);
  blockable(true);
  own->baseDamage = CONTACT_DAMAGE;
  SetCustomSoundWhenDies(Sounds::BOUNCE);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  setVelocityX(getArg("vx", 0.0f));
}

void BubbleSpew::updateEntity(double dt) {
  // With trajectory_ at 0.1 the vertical speed is 0.1 at 1 s and 2 * (0.1 * 2) = 0.4 at 2 s.
  clock_ += static_cast<float>(dt);
  // A blocked bubble stays at rest while it plays "block".
  if (!blocked_) setVelocityY(clock_ * (trajectory_ * clock_));
  timers_.reduceTick(dt);
}

void BubbleSpew::onAttackBlocked() {
  // A second block would restart the timer below and put off the end.
  if (blocked_) return;
  setVelocityX(0.0f);
  setVelocityY(0.0f);
  surface_->body->damagesPlayer = false;
  Creature::Play(context_->audio, Sounds::BLOCKING_ENGAGE);
  if (surface_->animation) surface_->animation->setTrack("block", false, true, false);
  // The end timer still runs: a bubble blocked at 1.9 s is destroyed at 2 s, even if "block" lasts
  // longer.
  timers_.restart(BLOCKED_END_TIMER);
  blocked_ = true;
}

} // namespace Velkor
