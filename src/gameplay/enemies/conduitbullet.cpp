/*
 * Runs both a flying bullet and the still copies it leaves behind; the "fadeout" argument tells
 * them apart. Both start in DefaultState with a short rest. A bullet then takes its speed, drops
 * copies by a timer that restarts itself, and is removed when its lifetime ends. A copy moves on
 * to FadeOutState, fades and removes itself. A block changes only the direction of flight, not the
 * state.
 */
#include "gameplay/enemies/conduitbullet.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr int LIFETIME_TIMER = 1;
constexpr int TRAIL_TIMER = 2;
constexpr double LIFETIME_SECONDS = 3.0;
constexpr double TRAIL_SECONDS = 0.005;
constexpr double REST_SECONDS = 0.1;
constexpr float CONTACT_DAMAGE = 16.0f;
constexpr int32_t BULLET_TYPE = 31;
constexpr float BOX_SCALE = 0.5f;
constexpr float COPY_DEPTH = 1.0f;

} // namespace

ConduitBullet::ConduitBullet(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), defaultState_(this), fadeOutState_(this),
      machine_(createStateTable(), EntityState::Start) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  own->interactsWithPlayerSword = false;
  own->baseDamage = CONTACT_DAMAGE;
  own->type = BULLET_TYPE;
  own->resolveOptOut = true;
  own->typeWhitelist.insert(BULLET_TYPE);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  blockable(true);
  bindDirectionToSpeed(false);
  // Must come before the trigger, because DefaultState::enter() reads fadeout_ at once.
  ReadArgs(*this, {{"vx", &vx_, 0.0f}, {"vy", &vy_, 0.0f}, {"fadeout", &fadeout_, false}});
  machine_.trigger(EntityEvent::Start);
}

ConduitBullet::Machine::Table ConduitBullet::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Start, EntityState::Default}}, nullptr}},
      {EntityState::Default, {{{EntityEvent::FadeOut, EntityState::FadeOut}}, &defaultState_}},
      {EntityState::FadeOut, {{}, &fadeOutState_}},
  };
}

void ConduitBullet::updateEntity(double dt) { machine_.update(dt); }

// Turned back once; the body's blocked mark keeps it harmless from then on.
void ConduitBullet::onAttackBlocked() {
  // Without this guard a second block would send the bullet back on its first course.
  if (blocked_) return;
  blocked_ = true;
  Creature::Play(context_->audio, Sounds::GROWL);
  Creature::Play(context_->audio, Sounds::DARK_MAGIC);
  // Only the sideways part is reversed: a velocity of (2, 1) becomes (-2, 1).
  setVelocityX(-getVelocity().x);
}

// Flying.

ConduitBullet::DefaultState::DefaultState(ConduitBullet* owner) : OwnedState(owner), story_(nullptr) {
  timers_.registerTimer(LIFETIME_TIMER, LIFETIME_SECONDS);
  timers_.registerTimer(TRAIL_TIMER, TRAIL_SECONDS);
}

void ConduitBullet::DefaultState::enter(Machine* machine) {
  timers_.onDone(TRAIL_TIMER, [this] { dropCopy(); });
  // The lifetime includes the rest of 0.1 s, which leaves about 2.9 s of flight.
  timers_.onDone(LIFETIME_TIMER, [this] { owner_->removeEntity(); });
  timers_.restart(LIFETIME_TIMER);
  // Copies must not start the trail timer, or each would drop copies of its own.
  if (!owner_->fadeout_) timers_.restart(TRAIL_TIMER);
  ConduitBullet* owner = owner_;
  story_ = Storyboard(owner_->surface_).waitFor(REST_SECONDS).then([owner, machine] {
    owner->setVelocityX(owner->vx_);
    owner->setVelocityY(owner->vy_);
    // A copy was given speeds of 0, so the two calls above leave it in place and only this trigger
    // matters.
    if (owner->fadeout_) machine->trigger(EntityEvent::FadeOut);
  });
}

void ConduitBullet::DefaultState::update(double dt) {
  // The fade may be triggered from inside this tick. FadeOutState keeps a storyboard of its own,
  // so entering it does not replace the one still running here.
  story_.tick(dt);
  timers_.reduceTick(dt);
}

void ConduitBullet::DefaultState::dropCopy() {
  const Point g = owner_->entityGrid();
  using Scripting::CreateLuaNumber;
  std::unique_ptr<Scripting::LuaMember> args(Scripting::CreateLuaTable({{"vx", CreateLuaNumber(0.0)},
                                                                       {"vy", CreateLuaNumber(0.0)},
                                                                       {"fadeout", Scripting::CreateLuaBoolean(true)}}));
  Creature::Spawn(owner_->spawner_, owner_->levelFile_, Res::Enemies::Sanctum::Conduit::Bullet, Creature::At::GRID,
                  g.x - 1.0f, g.y + 1.0f, COPY_DEPTH, std::move(args));
  // Needed for a trail of more than one copy. The 0.005 s are shorter than a frame of 1/60 s, so
  // at that rate the timer has run out by the next tick.
  timers_.restart(TRAIL_TIMER);
}

// Fading.

void ConduitBullet::FadeOutState::enter(Machine*) {
  owner_->surface_->body->damagesPlayer = false;
  // Drawn once per copy: how long it stays, already invisible, between the end of the fade and its
  // removal.
  const double linger = owner_->rand();
  ConduitBullet* owner = owner_;
  story_ = Storyboard(owner_->surface_)
               .playSkipLast("fade_out")
               .then([owner] { owner->surface_->visible = false; })
               .waitFor(linger)
               .then([owner] { owner->removeEntity(); });
}

void ConduitBullet::FadeOutState::update(double dt) { story_.tick(dt); }

} // namespace Velkor
