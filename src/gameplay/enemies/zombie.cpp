/*
 * Drives a ground creature through a one-way state machine. The constructor hides the surface and
 * triggers Start, which leads to hiding; there every update measures the distance to the player,
 * and once it is short enough the appearing state shows the surface and plays a storyboard whose
 * last step triggers walking. Death is not a state here: onDeath() only spawns the burst. The
 * storyboard belongs to the zombie, but the appearing state alone fills and ticks it.
 */
#include "gameplay/enemies/zombie.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int HIT_POINTS = 4;
constexpr float CONTACT_DAMAGE = 6.0f;
constexpr float BOX_SCALE_X = 0.5f;
constexpr float BOX_SCALE_Y = 0.85f;
// The sprite is drawn this many cells above where the box would place it.
constexpr float DRAW_RAISE_CELLS = 0.15f;
constexpr float CELL_HEIGHT = 0.13333334f;
// It rises for a player nearer than this, in cells across and up or down.
constexpr float RISE_X = 10.0f;
constexpr float RISE_Y = 8.0f;
// Within these many cells across it keeps its facing.
constexpr float FACE_BEYOND = 2.0f;
constexpr float TURN_BEYOND = 1.0f;
constexpr float WALK_SPEED = 0.1f;
constexpr float BURST_RAISE = 0.05f;
constexpr float BURST_DEPTH = 0.5f;

} // namespace

Zombie::Zombie(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), storyboard_(surface), hidingState_(this),
      appearingState_(this), walkingState_(this), machine_(createStateTable(), EntityState::Start) {
  surface->visible = false;
  PhysicalProperties* own = surface->body;
  BodyPreset::Walker(own);
  own->baseDamage = CONTACT_DAMAGE;
  own->affectedByDynamicStoppers = false;
  // Facing is set by hand, in the appearing state and in walkTowardPlayer().
  bindDirectionToSpeed(false);
  setMaxHitPoints(HIT_POINTS);
  setIgnoreKnockback(true);
  bbScaleX(BOX_SCALE_X);
  bbScaleY(BOX_SCALE_Y);
  // Converts cells to the units of the body: -0.15 * 0.13333334 is about -0.02.
  own->bbOffsetY = -DRAW_RAISE_CELLS * CELL_HEIGHT;
  machine_.trigger(EntityEvent::Start);
}

Zombie::Machine::Table Zombie::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Start, EntityState::Hiding}}, nullptr}},
      {EntityState::Hiding, {{{EntityEvent::PlayerNear, EntityState::Appearing}}, &hidingState_}},
      {EntityState::Appearing, {{{EntityEvent::Appeared, EntityState::Walking}}, &appearingState_}},
      {EntityState::Walking, {{}, &walkingState_}},
  };
}

void Zombie::updateEntity(double dt) { machine_.update(dt); }

void Zombie::onDeath() {
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  Creature::Spawn(spawner_, levelFile_, Res::Particles::Explosion::Fire, Creature::At::CENTRE, x, y + BURST_RAISE,
                  BURST_DEPTH);
}

Point Zombie::toPlayer() const {
  const Point player = playerGrid();
  const Point zombie = entityGrid();
  return Point{player.x - zombie.x, player.y - zombie.y};
}

void Zombie::walkTowardPlayer() {
  // A player exactly above or below gives 0, which counts as right.
  const bool left = toPlayer().x < 0.0f;
  surface_->flip(FLIP_HORIZONTAL, left);
  setVelocityX(left ? -WALK_SPEED : WALK_SPEED);
}

void Zombie::HidingState::update(double) {
  const Point d = owner_->toPlayer();
  // Both limits must hold, and both are strict: a player 9 cells across and 7 up wakes it, one at
  // exactly 10 across does not.
  if (std::fabs(d.x) < RISE_X && std::fabs(d.y) < RISE_Y) owner_->machine_.trigger(EntityEvent::PlayerNear);
}

void Zombie::AppearingState::enter(Machine* machine) {
  Creature::Play(owner_->context_->audio, Sounds::WEIRD_CREATURE);
  owner_->surface_->visible = true;
  const float dx = owner_->toPlayer().x;
  // At dx = -3 the sprite is flipped and at dx = 3 it is unflipped, while at dx = -1.5 it stays as
  // it was.
  if (std::fabs(dx) > FACE_BEYOND) owner_->surface_->flip(FLIP_HORIZONTAL, dx < 0.0f);
  owner_->storyboard_.play("appear").then([machine] { machine->trigger(EntityEvent::Appeared); });
}

void Zombie::AppearingState::update(double dt) { owner_->storyboard_.tick(dt); }

void Zombie::WalkingState::enter(Machine*) {
  if (owner_->surface_->animation) owner_->surface_->animation->setTrack("walk", false, true, false);
  // Called without the distance test of update(), because nothing has given the zombie a walking
  // speed yet; with the player within a cell it would otherwise stand still.
  owner_->walkTowardPlayer();
}

// The vertical distance plays no part; within a cell across it keeps going as it was.
void Zombie::WalkingState::update(double) {
  // The dead zone stops it from turning at every update while it overlaps the player: having
  // passed by 0.5 cells it walks on, and beyond 1 cell it turns back.
  if (std::fabs(owner_->toPlayer().x) > TURN_BEYOND) owner_->walkTowardPlayer();
}

} // namespace Velkor
