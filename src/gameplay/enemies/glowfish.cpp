/*
 * Runs a drifting creature through a small state machine. The constructor prepares body and
 * lifetime, then triggers Begin, which enters DefaultState and sets the drift. A touch by a waking
 * body leads to MaterializeState, whose storyboard halts the fish, plays the sounds and finally
 * calls turnIntoBulbFish(). updateEntity() advances the lifetime first and the machine second.
 */
#include "gameplay/enemies/glowfish.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr int LIFETIME_TIMER = 1;
constexpr double LIFETIME_SECONDS = 20.0;
constexpr float CONTACT_DAMAGE = 10.0f;
constexpr float BOX_SCALE = 0.5f;
constexpr double MATERIALIZE_SECONDS = 1.0;
constexpr float BULB_DEPTH = 0.2f;
// The bulb fish a glow fish becomes.
constexpr double BULB_HIT_POINTS = 3.0;
constexpr double BULB_DAMAGE = 10.0;

} // namespace

GlowFish::GlowFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : SunkenCreature(surface, id, player, context, spawner, levelFile), defaultState_(this), materializeState_(this),
      machine_(createStateTable(), EntityState::Start) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  own->baseDamage = CONTACT_DAMAGE;
  BodyPreset::Harmless(own);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  spawnLoot(false);
  bindDirectionToSpeed(true);
  SetCustomSoundWhenDies(Sounds::BOUNCE);
  lifetime_.registerTimer(LIFETIME_TIMER, LIFETIME_SECONDS, [this] { removeEntity(); });
  lifetime_.restart(LIFETIME_TIMER);
  machine_.trigger(EntityEvent::Begin);
  listen();
}

// The table points at the state members, which the class declares before machine_ so that they are
// constructed first. Materialize lists no events, so further touches cannot queue its story a
// second time.
GlowFish::Machine::Table GlowFish::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Begin, EntityState::Default}}, nullptr}},
      {EntityState::Default, {{{EntityEvent::Touched, EntityState::Materialize}}, &defaultState_}},
      {EntityState::Materialize, {{}, &materializeState_}},
  };
}

void GlowFish::updateEntity(double dt) {
  // The lifetime goes on counting while the fish materialises: after a touch at 19.5 s it is
  // removed at 20 s, before the one-second wait is over.
  lifetime_.reduceTick(dt);
  // Gone with its lifetime: no bulb fish in that same frame.
  if (!removed) machine_.update(dt);
}

void GlowFish::onTouch(PhysicalProperties* other) {
  if (other->type == WAKING_TYPE) machine_.trigger(EntityEvent::Touched);
}

void GlowFish::onDeath() { splash(); }

void GlowFish::turnIntoBulbFish() {
  // The replacement is placed relative to this fish, at -1 in x and +1 in y: a fish at grid (10,
  // 4) gives a bulb fish at (9, 5).
  const Point g = entityGrid();
  using Scripting::CreateLuaNumber;
  // The unique_ptr owns the argument table until it is moved into Spawn, so an exception in
  // between does not leak it.
  std::unique_ptr<Scripting::LuaMember> args(Scripting::CreateLuaTable({{"loot", Scripting::CreateLuaBoolean(false)},
                                                                       {"damage", CreateLuaNumber(BULB_DAMAGE)},
                                                                       {"hp", CreateLuaNumber(BULB_HIT_POINTS)}}));
  Creature::Spawn(spawner_, levelFile_, Res::Enemies::Sunken::BulbFish, Creature::At::GRID, g.x - 1.0f, g.y + 1.0f,
                  BULB_DEPTH, std::move(args));
  removeEntity();
}

void GlowFish::DefaultState::enter(Machine*) {
  // The "vx" and "vy" arguments set the drift, with 1 as the fallback on either axis.
  owner_->setVelocityX(owner_->getArg("vx", 1.0f));
  owner_->setVelocityY(owner_->getArg("vy", 1.0f));
}

GlowFish::MaterializeState::MaterializeState(GlowFish* owner) : OwnedState(owner), story_(owner->surface_) {}

void GlowFish::MaterializeState::enter(Machine*) {
  GlowFish* owner = owner_;
  // The steps hold a plain pointer to the fish, which stays valid because the storyboard is part
  // of the fish itself. turnIntoBulbFish() has to come last, since it removes the entity.
  story_.then([owner] {
          owner->setVelocityX(0.0f);
          owner->setVelocityY(0.0f);
        })
      .then([owner] {
        Creature::Play(owner->context_->audio, Sounds::GROWL);
        Creature::Play(owner->context_->audio, Sounds::DARK_MAGIC);
      })
      .track("materialize")
      .waitFor(MATERIALIZE_SECONDS)
      .then([owner] { owner->turnIntoBulbFish(); });
}

void GlowFish::MaterializeState::update(double dt) { story_.tick(dt); }

} // namespace Velkor
