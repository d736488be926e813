/*
 * Runs an arm that moves between Idle, Preparing and Attacking, each with its own storyboard. Idle
 * ends once playerNear() holds; the other two end in nextPhase(), which asks playerNear() again
 * and triggers InRange or OutOfRange. Entering any of the three calls configure(), so the arm is
 * armed only while attacking. updateEntity() advances just the current state's storyboard.
 */
#include "gameplay/enemies/graspingarm.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int HIT_POINTS = 4;
constexpr float CONTACT_DAMAGE = 6.0f;
constexpr float BOX_SCALE_X = 0.5f;
constexpr float BOX_SCALE_Y = 0.7f;
constexpr float DRAW_RAISE_CELLS = 0.3f;
constexpr float CELL_HEIGHT = 0.13333334f;
constexpr float REACH_CELLS = 5.5f;
constexpr double PREPARE_SECONDS = 0.4;
constexpr float BURST_RAISE = 0.05f;
constexpr float BURST_DEPTH = 0.5f;

} // namespace

GraspingArm::GraspingArm(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), idleStory_(surface), prepareStory_(surface),
      attackStory_(surface), preparingState_(this), attackingState_(this), idleState_(this),
      machine_(createStateTable(), EntityState::Start) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Walker(own);
  bindDirectionToSpeed(false);
  own->baseDamage = CONTACT_DAMAGE;
  setMaxHitPoints(HIT_POINTS);
  bbScaleX(BOX_SCALE_X);
  bbScaleY(BOX_SCALE_Y);
  // The offset is -0.3 * 0.13333334, about -0.04.
  own->bbOffsetY = -DRAW_RAISE_CELLS * CELL_HEIGHT;
  // Begin comes after the body is set up, because entering Idle disarms that body at once and no
  // later preset should touch the same switches.
  machine_.trigger(EntityEvent::Begin);
}

// InRange leads from Preparing to Attacking and from Attacking back to Preparing, so a player who
// stays near meets strikes separated by preparation. Idle reacts to Woken alone.
GraspingArm::Machine::Table GraspingArm::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Begin, EntityState::Idle}}, nullptr}},
      {EntityState::Preparing,
       {{{EntityEvent::InRange, EntityState::Attacking}, {EntityEvent::OutOfRange, EntityState::Idle}},
        &preparingState_}},
      {EntityState::Attacking,
       {{{EntityEvent::InRange, EntityState::Preparing}, {EntityEvent::OutOfRange, EntityState::Idle}},
        &attackingState_}},
      {EntityState::Idle, {{{EntityEvent::Woken, EntityState::Preparing}}, &idleState_}},
  };
}

bool GraspingArm::playerNear() const {
  const Point p = playerGrid();
  const Point a = entityGrid();
  // Each axis is tested separately, which makes the range a square: offsets of (5, 5) are near
  // although about 7.07 cells away. The limit itself is outside, so (5.5, 0) is not near.
  return std::fabs(p.x - a.x) < REACH_CELLS && std::fabs(p.y - a.y) < REACH_CELLS;
}

void GraspingArm::configure(bool armed) {
  surface_->body->interactsWithPlayerSword = armed;
  surface_->body->damagesPlayer = armed;
  setDamageMode(armed);
}

void GraspingArm::nextPhase(Machine* machine) {
  // The trigger enters the next state before it returns, while the calling storyboard is still in
  // its tick. No edge leads from a state to itself, so the new steps go into a different
  // storyboard.
  machine->trigger(playerNear() ? EntityEvent::InRange : EntityEvent::OutOfRange);
}

void GraspingArm::updateEntity(double dt) { machine_.update(dt); }

void GraspingArm::onDeath() {
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  Creature::Spawn(spawner_, levelFile_, Res::Particles::Explosion::Fire, Creature::At::CENTRE, x, y + BURST_RAISE,
                  BURST_DEPTH);
}

void GraspingArm::IdleState::enter(Machine* machine) {
  owner_->configure(false);
  GraspingArm* owner = owner_;
  owner_->idleStory_.track("idle")
      .While([owner] { return !owner->playerNear(); })
      .then([machine] { machine->trigger(EntityEvent::Woken); });
}

void GraspingArm::IdleState::update(double dt) { owner_->idleStory_.tick(dt); }

void GraspingArm::PreparingState::enter(Machine* machine) {
  owner_->configure(false);
  GraspingArm* owner = owner_;
  // The range is asked for only after the 0.4 s wait, so a player who has left by then sends the
  // arm back to Idle without a strike.
  owner_->prepareStory_.track("prepare").waitFor(PREPARE_SECONDS).then([owner, machine] { owner->nextPhase(machine); });
}

void GraspingArm::PreparingState::update(double dt) { owner_->prepareStory_.tick(dt); }

void GraspingArm::AttackingState::enter(Machine* machine) {
  owner_->configure(true);
  GraspingArm* owner = owner_;
  // The range check is the last step, so a player who leaves midway does not cut the strike short.
  owner_->attackStory_.then([owner] { Creature::Play(owner->context_->audio, Sounds::CLOTH_TEAR); })
      .play("attack")
      .track("dummy")
      .then([owner, machine] { owner->nextPhase(machine); });
}

void GraspingArm::AttackingState::update(double dt) { owner_->attackStory_.tick(dt); }

} // namespace Velkor
