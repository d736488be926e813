/*
 * Steers a fish straight at the player, or away from them for a time after they are hurt close by.
 * The constructor prepares the body and starts the machine before it subscribes to the hurt event,
 * so handle() finds it in Swimming. Both states work out the velocity anew on each update through
 * towardPlayer(), and the storyboard of Chilling leads back to Swimming.
 */
#include "gameplay/enemies/bulbfish.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr float BOX_SCALE_X = 0.4f;
constexpr float BOX_SCALE_Y = 0.6f;
constexpr float DEPTH = 0.5f;
constexpr float SWIM_SPEED = 0.4f;
constexpr float CHILL_SPEED = 0.3f;
constexpr double CHILL_SECONDS = 1.3;
constexpr float FACE_LIMIT = 0.1f;
// The player hurt closer than 0.2 (squared) frightens it.
constexpr float FRIGHT_SQUARED = 0.04f;

} // namespace

BulbFish::BulbFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : SunkenCreature(surface, id, player, context, spawner, levelFile), ai_(surface, player), chillStory_(surface),
      swimmingState_(this), chillingState_(this), machine_(createStateTable(), EntityState::Start) {
  float damage = 6.0f;
  int hitPoints = 2;
  bool loot = true;
  // The fallbacks in this table apply when an argument is absent; the locals only carry the
  // results to the body and the setters below.
  ReadArgs(*this, {{"damage", &damage, 6.0f}, {"hp", &hitPoints, 2}, {"loot", &loot, true}});
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  bindDirectionToSpeed(false);
  own->baseDamage = damage;
  setMaxHitPoints(hitPoints);
  bbScaleX(BOX_SCALE_X);
  bbScaleY(BOX_SCALE_Y);
  own->affectedByLiquids = false;
  spawnLoot(loot);
  setIgnoreKnockback(false);
  surface->translate(AXIS_Z, DEPTH);
  // Start has no state object; this trigger runs SwimmingState::enter(), which completes the body
  // setup.
  machine_.trigger(EntityEvent::Begin);
  context_->events->subscribe<Event::PlayerHurt>(this);
  listen();
}

BulbFish::~BulbFish() { context_->events->unsubscribe<Event::PlayerHurt>(this); }

// The table points at the two state members, so machine_ is declared after them.
BulbFish::Machine::Table BulbFish::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Begin, EntityState::Swimming}}, nullptr}},
      {EntityState::Swimming, {{{EntityEvent::PlayerHurtClose, EntityState::Chilling}}, &swimmingState_}},
      {EntityState::Chilling, {{{EntityEvent::ChillOver, EntityState::Swimming}}, &chillingState_}},
  };
}

void BulbFish::handle(const Event::PlayerHurt&) {
  // Compares squares: a player 0.15 away gives 0.0225 and frightens the fish, one 0.25 away gives
  // 0.0625 and does not. Chilling has no transition for this event, so a further hurt does not
  // lengthen the retreat.
  if (ai_.sqDistToPlayer() < FRIGHT_SQUARED) machine_.trigger(EntityEvent::PlayerHurtClose);
}

void BulbFish::updateEntity(double dt) { machine_.update(dt); }

void BulbFish::onDeath() { splash(); }

Vector2 BulbFish::towardPlayer(float speed) { return Creature::Toward(ai_.vectorDistToPlayer(), speed); }

void BulbFish::SwimmingState::enter(Machine*) {
  // Overrides the setting of BodyPreset::Flier(), so tiles stop the fish from here on; Chilling
  // leaves it as it is.
  owner_->surface_->body->resolveStatic = true;
  owner_->bbScaleX(BOX_SCALE_X);
  owner_->bbScaleY(BOX_SCALE_Y);
}

void BulbFish::SwimmingState::update(double) {
  if (owner_->surface_->animation) owner_->surface_->animation->setTrack("swimming", false, true, false);
  owner_->ai_.tryFacePlayer(FACE_LIMIT, false);
  const Vector2 v = owner_->towardPlayer(SWIM_SPEED);
  owner_->setVelocityX(v.x);
  owner_->setVelocityY(v.y);
}

void BulbFish::ChillingState::enter(Machine* machine) {
  owner_->chillStory_.track("swimming").waitFor(CHILL_SECONDS).then([machine] {
    machine->trigger(EntityEvent::ChillOver);
  });
}

void BulbFish::ChillingState::update(double dt) {
  // The negative speed reverses the direction. The flip below goes by this velocity and not by the
  // player's side, as it does while swimming.
  const Vector2 v = owner_->towardPlayer(-CHILL_SPEED);
  owner_->setVelocityX(v.x);
  owner_->setVelocityY(v.y);
  owner_->surface_->flip(FLIP_HORIZONTAL, v.x < 0.0f);
  owner_->chillStory_.tick(dt);
}

} // namespace Velkor
