/*
 * Crawls left and right until death, then writhes and bursts into a splatter. The two MovingState
 * objects differ in direction and in the event they raise when stopped, and they share the owner's
 * lastSpeed_. onDeath() halts the body and triggers Die, which leads from either of them to
 * Writhe; that state's update() runs the timer that calls burst().
 */
#include "gameplay/enemies/larva.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int HIT_POINTS = 6;
constexpr float CONTACT_DAMAGE = 8.0f;
constexpr int WRITHE_TIMER = 1;
// 0.6 s as a float, widened.
constexpr double WRITHE_SECONDS = static_cast<double>(0.6f);
constexpr float CRAWL_SPEED = 0.05f;
constexpr float STOPPED = 0.0001f;
constexpr float BOX_SCALE_X = 0.9f;
constexpr float BOX_SCALE_Y = 0.4f;
// The sprite is drawn this many cells above where the box would place it.
constexpr float DRAW_RAISE_CELLS = 0.6f;
constexpr float CELL_HEIGHT = 0.13333334f;
constexpr double SPLATTER_SCALE = 0.25;

void SetTrack(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

Larva::Larva(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile),
      movingLeftState_(this, -1.0f, EntityEvent::TurnRight), movingRightState_(this, 1.0f, EntityEvent::TurnLeft),
      writheState_(this), machine_(createStateTable(), EntityState::Start) {
  writheTimer_.registerTimer(WRITHE_TIMER, WRITHE_SECONDS, [this] { burst(); });
  PhysicalProperties* own = surface->body;
  own->baseDamage = CONTACT_DAMAGE;
  BodyPreset::Walker(own);
  // The offset is -0.6 * 0.13333334, about -0.08.
  own->bbOffsetY = -DRAW_RAISE_CELLS * CELL_HEIGHT;
  setMaxHitPoints(HIT_POINTS);
  setIgnoreKnockback(true);
  bbScaleX(BOX_SCALE_X);
  bbScaleY(BOX_SCALE_Y);
  setOverrideDeath(true);
  bindDirectionToSpeed(false);
  SetTrack(surface, "moving");
  // Enters MovingLeft at once, so the larva leaves its constructor with a speed of -0.05.
  machine_.trigger(EntityEvent::Start);
}

// Writhe lists no events, so a repeated Die cannot restart its timer and no turn can set the larva
// crawling again.
Larva::Machine::Table Larva::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Start, EntityState::MovingLeft}}, nullptr}},
      {EntityState::MovingLeft,
       {{{EntityEvent::TurnRight, EntityState::MovingRight}, {EntityEvent::Die, EntityState::Writhe}},
        &movingLeftState_}},
      {EntityState::MovingRight,
       {{{EntityEvent::TurnLeft, EntityState::MovingLeft}, {EntityEvent::Die, EntityState::Writhe}},
        &movingRightState_}},
      {EntityState::Writhe, {{}, &writheState_}},
  };
}

void Larva::updateEntity(double dt) { machine_.update(dt); }

// Its own death: the body stays active, and harmful, while it writhes.
void Larva::onDeath() {
  // The writhing state does not touch the speed, so the crawl has to be stopped here.
  setVelocityX(0.0f);
  machine_.trigger(EntityEvent::Die);
}

void Larva::burst() {
  const Point g = entityGrid();
  using Scripting::CreateLuaNumber;
  std::unique_ptr<Scripting::LuaMember> scale(Scripting::CreateLuaTable(
      {{"scaleX", CreateLuaNumber(SPLATTER_SCALE)}, {"scaleY", CreateLuaNumber(SPLATTER_SCALE)}}));
  // The splatter goes to a fixed offset from the larva's grid position: from (10, 4) it lands at
  // (7, 7.6), at a quarter of its scale on both axes.
  Creature::Spawn(spawner_, levelFile_, Res::Enemies::Graveyard::Splatter, Creature::At::GRID, g.x - 3.0f, g.y + 3.6f,
                  entityZValue(), std::move(scale));
  removeEntity();
}

void Larva::MovingState::enter(Machine* machine) {
  // Kept because update() receives no machine but has to trigger the turn.
  machine_ = machine;
  owner_->surface_->flip(FLIP_HORIZONTAL, direction_ > 0.0f);
  owner_->setVelocityX(CRAWL_SPEED * direction_);
  // After a turn lastSpeed_ still holds the near-zero value that caused it. Without this reset the
  // first update() of the new state would turn straight back.
  owner_->lastSpeed_ = CRAWL_SPEED * direction_;
}

// The speed the physics left after its last step: 0 when a wall or a body stopped the crawl.
void Larva::MovingState::update(double) {
  if (std::fabs(owner_->lastSpeed_) < STOPPED) {
    machine_->trigger(turn_);
    // The trigger has already entered the opposite state and set its speed. Going on from here
    // would overwrite that with the old direction.
    return;
  }
  // The speed has to be read before the next line sets it again, or a blocked larva would read
  // back its own crawl speed. A stop is stored in one update and acted on in the next.
  owner_->lastSpeed_ = owner_->getVelocity().x;
  owner_->setVelocityX(CRAWL_SPEED * direction_);
}

void Larva::WritheState::enter(Machine*) {
  SetTrack(owner_->surface_, "writhe");
  owner_->writheTimer_.restart(WRITHE_TIMER);
  Creature::Play(owner_->context_->audio, Sounds::LARVA_WIGGLE);
}

// The writhe timer advances only here, so burst() is called from within this state's update, about
// 0.6 s after it was entered.
void Larva::WritheState::update(double dt) { owner_->writheTimer_.reduceTick(dt); }

} // namespace Velkor
