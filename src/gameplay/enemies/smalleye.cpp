/*
 * Runs a flying chaser as a state machine in which the default, attack and death states each play
 * a storyboard. The constructor leaves the eye invisible and unarmed and triggers Start; the
 * default state then shows it and triggers Attack, and the attack state arms it and steers it at
 * every update. Death is overridden, so a kill only triggers Die, and the death state has to play
 * the ending and remove the entity itself.
 */
#include "gameplay/enemies/smalleye.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr float CONTACT_DAMAGE = 12.0f;
constexpr float BOX_SCALE = 0.65f;
// Seconds spent on the default track, still unarmed, before the chase begins.
constexpr double CHASE_DELAY = 0.5;
constexpr float CHASE_SPEED = 0.2f;
constexpr float SINK_SPEED = -0.1f;
constexpr double SINK_SECONDS = 1.0;
constexpr float BURST_DEPTH = 0.5f;
constexpr double WOBBLE_FREQUENCY = 0.0;

} // namespace

SmallEyeArdur::SmallEyeArdur(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), defaultState_(this),
      attackState_(this, player), deathState_(this), machine_(createStateTable(), EntityState::Start) {
  PhysicalProperties* own = surface->body;
  arm(false);
  surface->visible = false;
  spawnLoot(false);
  own->baseDamage = CONTACT_DAMAGE;
  BodyPreset::Flier(own);
  bindDirectionToSpeed(false);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  setOverrideDeath(true);
  // Start has no state object and is left only by this event, so without it the eye would stay
  // invisible.
  machine_.trigger(EntityEvent::Start);
}

SmallEyeArdur::Machine::Table SmallEyeArdur::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Start, EntityState::Default}}, nullptr}},
      // A kill while it fades in (a mass destruction, a script) comes only once: without this
      // row the eye would chase the player at 0 hit points, unkillable.
      {EntityState::Default,
       {{{EntityEvent::Attack, EntityState::Attack}, {EntityEvent::Die, EntityState::Death}}, &defaultState_}},
      {EntityState::Attack, {{{EntityEvent::Die, EntityState::Death}}, &attackState_}},
      {EntityState::Death, {{}, &deathState_}},
  };
}

// The three flags change together: off while it fades in and again when it sinks, on during the
// chase.
void SmallEyeArdur::arm(bool on) {
  PhysicalProperties* own = surface_->body;
  own->interactsWithPlayerSword = on;
  own->interactsWithPlayer = on;
  own->damagesPlayer = on;
}

void SmallEyeArdur::updateEntity(double dt) { machine_.update(dt); }

void SmallEyeArdur::onDeath() { machine_.trigger(EntityEvent::Die); }

// Phasing in.

void SmallEyeArdur::DefaultState::enter(Machine* machine) {
  // The steps run on later ticks, after this function has returned, so they capture copies of the
  // pointers and no reference to a local.
  SmallEyeArdur* owner = owner_;
  story_ = Storyboard(owner_->surface_)
               .track("invisible")
               .then([owner] {
                 owner->surface_->visible = true;
                 Creature::Play(owner->context_->audio, Sounds::PHASE);
               })
               .play("phase_in")
               .track("default")
               .waitFor(CHASE_DELAY)
               .then([machine] { machine->trigger(EntityEvent::Attack); });
}

void SmallEyeArdur::DefaultState::update(double dt) { story_.tick(dt); }

// Chasing.

SmallEyeArdur::AttackState::AttackState(SmallEyeArdur* owner, PlayerPresence* player)
    : OwnedState(owner), ai_(owner->surface_, player), story_(nullptr) {}

void SmallEyeArdur::AttackState::enter(Machine*) {
  // Without the argument the wait is 0, and nothing delays destroyEntity().
  const double lifetime = owner_->getArg("lifetime", 0.0);
  SmallEyeArdur* owner = owner_;
  story_ = Storyboard(owner_->surface_).waitFor(lifetime).then([owner] { owner->destroyEntity(); });
  owner_->arm(true);
  wobbleTime_ = owner_->rand();
  wobbleAmplitude_ = owner_->rand();
}

void SmallEyeArdur::AttackState::update(double dt) {
  const Vector2 v = Creature::Toward(ai_.vectorDistToPlayer(), CHASE_SPEED);
  wobbleTime_ += dt;
  owner_->setVelocityX(v.x);
  // With WOBBLE_FREQUENCY at 0 the sine is 0 at any time, so the added term vanishes and the
  // vertical speed is plain v.y.
  owner_->setVelocityY(
      static_cast<float>(v.y + 0.5 * wobbleAmplitude_ * std::sin(WOBBLE_FREQUENCY * wobbleTime_)));
  // Ticked after the steering, because the lifetime step can end the chase here and a chase
  // velocity should not be set after that.
  story_.tick(dt);
}

// Sinking and bursting.

void SmallEyeArdur::DeathState::enter(Machine*) {
  SmallEyeArdur* owner = owner_;
  story_ = Storyboard(owner_->surface_)
               .track("dies")
               .then([owner] {
                 Creature::Play(owner->context_->audio, Sounds::BOSS_HURT);
                 owner->setVelocityX(0.0f);
                 owner->setVelocityY(SINK_SPEED);
                 owner->arm(false);
               })
               .waitFor(SINK_SECONDS)
               .then([owner] {
                 // Read after the wait, so the burst appears where the eye has sunk to and not
                 // where it was killed.
                 const auto [x, y] = GetCenterOfBB(owner->surface_->body->bb);
                 Creature::Spawn(owner->spawner_, owner->levelFile_, Res::Particles::Explosion::Fire,
                                 Creature::At::CENTRE, x, y, BURST_DEPTH);
                 Creature::Play(owner->context_->audio, Sounds::ENEMY_DEATH);
                 // With death overridden, this step is what takes the eye out of the room.
                 owner->removeEntity();
               });
}

void SmallEyeArdur::DeathState::update(double dt) { story_.tick(dt); }

} // namespace Velkor
