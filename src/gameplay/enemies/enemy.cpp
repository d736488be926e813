/*
 * Runs an enemy's frame: update advances the countdowns, then either continues the death sequence
 * of an inactive body or measures the way to the player, turns the surface and calls the kind's
 * updateEnemy. Hits come in through onCollide and tryDamage to damage, which takes the points and
 * calls killed once none are left. killed deactivates the body, and that flag sends the next
 * update into the death sequence, which drops the loot and at last sets removed. Both paths share
 * sinceHit: damage resets it, update adds to it, and new hits and facing wait for it.
 */
#include "gameplay/enemies/enemy.h"

#include "core/aggregatetimer.h"
#include "core/timer.h"
#include "sound/audioplayer.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <limits>

namespace Velkor {

namespace {

// The colours a damage flash steps through.
const glm::vec4 COLORS[3] = {
    {1.0f, 0.25f, 0.25f, 1.0f},
    {0.25f, 1.0f, 0.25f, 1.0f},
    {0.25f, 0.25f, 1.0f, 1.0f},
};
// Written back when a flash ends, whatever colour the surface had before.
const glm::vec4 OPAQUE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Handed to updateEnemy as the distance while the player cannot be seen.
const Point INFINITE_DISTANCE{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

// The vector scaled to length 1; a vector of no length (or none at all) has no direction: (0, 0).
Vector2 Direction(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  // (3, 4) gives (0.6, 0.8). A NaN length fails the comparison and ends here too.
  if (!(length > 0.0f) || !std::isfinite(length)) return Vector2();
  return Vector2(x / length, y / length);
}

} // namespace

// sinceHit and dyingTime count up; timers holds the countdowns, keyed by the ids in the header.
struct Enemy::Clocks {
  Timer sinceHit;
  Timer dyingTime;
  AggregateTimer timers;
};

Enemy::Enemy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
             ItemSpawner* spawner, int hitPoints, float knockbackX, float knockbackY, bool invertFacing,
             bool damagedByBlocks, bool immuneToMassDestruction)
    : InteractiveObject(id),
      clocks_(std::make_unique<Clocks>()),
      surface_(surface),
      player_(player),
      entity_(hitPoints, hitPoints),
      audio_(audio),
      knockbackX_(knockbackX),
      knockbackY_(knockbackY),
      damagedByBlocks_(damagedByBlocks),
      immuneToMassDestruction_(immuneToMassDestruction),
      invertFacing_(invertFacing),
      events_(events),
      spawner_(spawner) {
  PhysicalProperties* own = surface_->body;
  // Collision shapes are given for the body at this position; placed needs it to work out how far
  // they have moved.
  spawnBox_ = own->bb;
  own->damagesPlayer = true;
  own->owner = this;
  own->signal = Physics::SIGNAL_ON;
  own->activated = true;

  // Controllable, and open to a hit, from the first frame.
  clocks_->sinceHit.reset();
  // 0.15 just meets the default hitStunTime_. A kind that sets a longer stun starts out waiting
  // for the difference.
  clocks_->sinceHit.add(HIT_STUN_SECONDS);

  // Without an animation the length stays 0, and the first frame of the death sequence removes the
  // enemy.
  if (surface_->animation) deathLength_ = surface_->animation->trackLength("dies");

  // The step timer has to stop with the flash, or its next step would tint the surface again after
  // white is restored.
  clocks_->timers.registerTimer(FLASH_TIMER, FLASH_SECONDS, [this] {
    clocks_->timers.disable(FLASH_STEP_TIMER);
    surface_->color() = OPAQUE_WHITE;
  });
  // Restarts itself, so it goes on until disabled: about ten steps of 0.03 s in a flash of 0.3 s.
  clocks_->timers.registerTimer(FLASH_STEP_TIMER, FLASH_STEP_SECONDS, [this] {
    surface_->color() = COLORS[flashColorIndex_];
    // Not reset between flashes: a new flash goes on with the colour after the last one shown.
    flashColorIndex_ = (flashColorIndex_ + 1) % 3;
    clocks_->timers.restart(FLASH_STEP_TIMER);
  });
  clocks_->timers.registerTimer(COOLDOWN_TIMER, COOLDOWN_SECONDS);

  events_->subscribe<Event::EnemyMassDestruction>(this);
}

// Defined here because the unique_ptr needs the complete Clocks to delete it. Unsubscribing keeps
// the hub from calling an enemy that is gone.
Enemy::~Enemy() { events_->unsubscribe<Event::EnemyMassDestruction>(this); }

// Read from the surface at each call, so users must allow for null later on, although construction
// requires a body.
PhysicalProperties* Enemy::body() const { return surface_->body; }

void Enemy::update(double dt) {
  // Ahead of the activated test, so that a flash still running at death counts down while the
  // enemy dies.
  clocks_->timers.reduceTick(dt);
  PhysicalProperties* own = body();
  if (own == nullptr) return;
  if (!own->activated) {
    runDeathSequence(dt);
    return;
  }

  bool playerVisible = false;
  PhysicalProperties* playerBody = player_ != nullptr ? player_->getProperty() : nullptr;
  // Measured for an inactive player body too, since playerNear and the side of the loot rely on
  // these members. With no body at all the last values stand.
  if (playerBody != nullptr) {
    const Point theirs = GetCenterPointOfBB(playerBody->bb);
    const Point mine = GetCenterPointOfBB(own->bb);
    toPlayer_ = Point{theirs.x - mine.x, theirs.y - mine.y};
    direction_ = Direction(toPlayer_.x, toPlayer_.y);
    playerVisible = playerBody->activated;
  }

  clocks_->sinceHit.add(dt);

  const float vx = own->velocity.x;
  // Hit stun holds the facing, so knockback does not turn the enemy round, and below the minimum
  // speed the last facing stays. With invertFacing_ off, vx = 2 passes true and vx = -2 false;
  // with it on, the reverse.
  if (clocks_->sinceHit.value() >= hitStunTime_ && bindDirection_ && std::fabs(vx) > minFacingSpeed_)
    surface_->flip(FLIP_HORIZONTAL, (vx >= 0.0f) != invertFacing_);

  // Infinity makes a kind's "closer than" test fail for an inactive player, while direction_ still
  // holds the measured direction.
  const Point* distance = playerVisible ? &toPlayer_ : &INFINITE_DISTANCE;
  updateEnemy(surface_, player_ != nullptr ? player_->surface() : nullptr, distance, &direction_, dt);
}

void Enemy::runDeathSequence(double dt) {
  if (removed) return;
  PhysicalProperties* own = body();
  if (!lootDropped_) {
    const Point at = GetCenterPointOfBB(own->bb);
    // Away from the player: a player to the left of or level with the enemy sends it right.
    const ItemSpawner::Direction side =
        (direction_.x <= 0.0f || std::isnan(direction_.x)) ? ItemSpawner::RIGHT : ItemSpawner::LEFT;
    // A fatal hit leaves damage before its own notification, so listeners hear of the death here,
    // with 0.
    notifyDamageOccured(0);
    dropLoot(spawner_, at, side);
    lootDropped_ = true;
  }
  clocks_->dyingTime.add(dt);
  setAnimation("dies");
  // Cleared in every frame of dying: tryDamage applies knockback even after a fatal hit, and the
  // body would drift off with it.
  own->velocity = Vector2();
  own->gravity = false;
  // The kill is credited when "dies" has run its length, not at the fatal hit. The removed test at
  // the top keeps it from being counted twice.
  if (clocks_->dyingTime.value() >= deathLength_) {
    if (player_ != nullptr && player_->getProfile() != nullptr) player_->getProfile()->enemyKilled();
    surface_->visible = false;
    removed = true;
  }
}

void Enemy::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  PhysicalProperties* own = body();
  if (own == nullptr || !own->activated || other == nullptr) return;
  if (other->behaviour == PLAYER_SHIELD) blockedByPlayer(surface_, other);

  // One reason is enough: with magnusDamage_ off, a projectile still hurts if its damagesEnemy is
  // set.
  const bool mayHurt = (other->interactionType == PLAYER_PROJECTILE && magnusDamage_) ||
                       (other->type == HURTS_ENEMIES && own->typeWhitelist.count(HURTS_ENEMIES) == 0) ||
                       other->interactionType == PLAYER_WEAPON || other->damagesEnemy;
  // tryDamage deactivates a projectile that hits, so the activated test keeps a spent one from
  // hurting a second enemy.
  if (own->interactsWithPlayerSword && mayHurt && other->activated && acceptDamageType(other->type))
    tryDamage(other, true);

  // Passes the distance from the last update; it is not measured again for the contact.
  if (player_ != nullptr && other == player_->getProperty()) collidedWithPlayer(surface_, &toPlayer_);
}

bool Enemy::insideActionArea(const BoundingBox& box) {
  const PhysicalProperties* own = body();
  if (own == nullptr || !own->activated) return false;
  // The body box comes first, so a track's shapes can only narrow it: a part sticking out of the
  // box does not count by itself. A track without bound shapes uses the box alone, but one bound
  // to an empty list is never touched.
  if (!culling_.hasPartialOverlap(box, own->bb)) return false;
  if (currentShapes_ == nullptr) return true;
  return anyPlacedOverlaps(box, *currentShapes_);
}

void Enemy::blockedByPlayer(Surface*, PhysicalProperties*) {}

void Enemy::collidedWithPlayer(Surface*, Point*) {}

bool Enemy::canDamageEnemy(const BoundingBox& attacker, bool useShapes) {
  const PhysicalProperties* own = body();
  if (own == nullptr || !culling_.hasPartialOverlap(attacker, own->bb)) return false;
  // These shapes hold for every track, and here an empty list leaves the whole box open to hits.
  if (!useShapes || damageShapes_.empty()) return true;
  return anyPlacedOverlaps(attacker, damageShapes_);
}

bool Enemy::acceptDamageType(int) const { return true; }

void Enemy::tryDamage(PhysicalProperties* attacker, bool useShapes) {
  if (clocks_->sinceHit.value() < hitStunTime_) return;
  if (!canDamageEnemy(attacker->bb, useShapes)) return;
  // Called for an invincible enemy as well, and before any points are taken.
  if (hitListener_) hitListener_();
  // This branch never reaches damage, which resets sinceHit, so a blocked hit starts no stun and
  // the next contact may sound again.
  if (invincible_) {
    if (audio_ != nullptr) audio_->playSoundFx(invincibleSound_, 1.0f, false);
  } else {
    const float amount = static_cast<float>(attacker->damageMultiplier) * attacker->baseDamage;
    // A multiplier of 3 and a base of 2.5 make 7.5, which counts as 7.
    damage(Scripting::ToInt(amount));
    if (!ignoreKnockback_) applyKnockback(attacker);
  }
  // Outside the branch above, so the weapon's recoil and the loss of the projectile also follow a
  // hit on an invincible enemy.
  if (attacker->interactionType == PLAYER_WEAPON) {
    PhysicalProperties* playerBody = player_ != nullptr ? player_->getProperty() : nullptr;
    if (playerBody != nullptr && playerBody->owner != nullptr && body() != nullptr) playerBody->owner->recoil(body());
  } else if (attacker->interactionType == PLAYER_PROJECTILE) {
    attacker->activated = false;
  }
}

bool Enemy::damage(int n) {
  // By default the stun of 0.15 s checked in tryDamage outlasts this cooldown of 0.14 s; the test
  // matters to callers that come straight to damage.
  if (clocks_->timers.isRunning(COOLDOWN_TIMER)) return false;
  // With damageMode_ off the hit costs nothing but still flashes, sounds and stuns. With it on,
  // even n = 0 costs a point, the minimum in Entity::hit.
  if (damageMode_) entity_.hit(n);
  if (entity_.getHitPoints() <= 0) {
    killed();
    return false;
  }
  // The cooldown starts only together with the flash, so setDamageFlash(false) turns off both.
  if (damageFlash_) {
    clocks_->timers.restart(FLASH_STEP_TIMER);
    clocks_->timers.restart(FLASH_TIMER);
    clocks_->timers.restart(COOLDOWN_TIMER);
  }
  if (audio_ != nullptr) audio_->playSoundFx(hurtSound_, 1.0f, true);
  notifyDamageOccured(n);
  clocks_->sinceHit.reset();
  return true;
}

void Enemy::damage(PhysicalProperties* source, float amount) {
  if (damage(Scripting::ToInt(amount)) && source != nullptr && !ignoreKnockback_) applyKnockback(source);
}

Vector2 Enemy::calculateDirectionTo(PhysicalProperties* other) const {
  const PhysicalProperties* own = body();
  if (other == nullptr || own == nullptr) return Vector2();
  const Point theirs = GetCenterPointOfBB(other->bb);
  const Point mine = GetCenterPointOfBB(own->bb);
  return Direction(theirs.x - mine.x, theirs.y - mine.y);
}

Vector2 Enemy::applyKnockback(PhysicalProperties* other) {
  PhysicalProperties* own = body();
  if (other == nullptr || ignoreKnockback_ || own == nullptr) return Vector2();
  const Vector2 d = calculateDirectionTo(other);
  // Points away from the other body and replaces the velocity instead of adding to it. With d =
  // (0.6, 0.8) and knockback 2 and 1 the push is (-1.2, -0.8); equal centres give (0, 0), which
  // stops the enemy.
  const Vector2 push(-d.x * knockbackX_, -d.y * knockbackY_);
  own->velocity = push;
  return push;
}

void Enemy::killed() {
  PhysicalProperties* own = body();
  if (own == nullptr) return;
  // The one switch into the death sequence: an override of killed that leaves it set keeps the
  // enemy alive, whatever its hit points.
  own->activated = false;
  if (playerNear() && audio_ != nullptr) audio_->playSoundFx(deathSound_, 1.0f, true);
  clocks_->sinceHit.reset();
}

void Enemy::dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction side) {
  if (spawner == nullptr) return;
  for (int i = 0; i < LOOT_DROPS; ++i) spawner->createMinorLootDrop(at.x, at.y, side);
}

void Enemy::handle(const Event::EnemyMassDestruction&) {
  // Past this test neither invincibility, cooldown nor damage mode counts, as damage is not
  // involved.
  if (immuneToMassDestruction_) return;
  entity_.kill();
  killed();
}

// A rectangle, not a circle: (1.6, 1.9) is near, (1.8, 0) is not.
bool Enemy::playerNear() const { return std::fabs(toPlayer_.x) < NEAR_X && std::fabs(toPlayer_.y) < NEAR_Y; }

void Enemy::playSound(AudioType::Type type) const {
  if (playerNear() && audio_ != nullptr) audio_->playSoundFx(type, 1.0f, true);
}

void Enemy::notifyDamageOccured(int n) const {
  if (damageListener_) damageListener_(n);
}

void Enemy::startFlash() {
  // Both are needed: the step timer changes the colours and the flash timer puts an end to it.
  clocks_->timers.restart(FLASH_STEP_TIMER);
  clocks_->timers.restart(FLASH_TIMER);
}

double Enemy::sinceHit() const { return clocks_->sinceHit.value(); }

bool Enemy::isFlashing() const { return clocks_->timers.isRunning(FLASH_TIMER); }

void Enemy::setAnimation(const std::string& track) {
  const auto found = collisionShapes_.find(track);
  // Points into the map. Adding tracks leaves the address valid, but erasing this entry would not.
  // A track without shapes clears those of the track before.
  currentShapes_ = found != collisionShapes_.end() ? &found->second : nullptr;
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

void Enemy::bindCollisionShape(const std::vector<BoundingBox>& shapes, const std::string& track) {
  // emplace keeps an existing entry, so a second binding for the same track has no effect.
  collisionShapes_.emplace(track, shapes);
  // Selects the current track again, so that shapes just bound to it count at once.
  if (surface_->animation) setAnimation(surface_->animation->currentTrack());
}

void Enemy::registerDamageShape(const std::vector<BoundingBox>& shapes) {
  damageShapes_.insert(damageShapes_.end(), shapes.begin(), shapes.end());
}

bool Enemy::insideDefaultBox(const BoundingBox& box) const {
  const PhysicalProperties* own = body();
  return own != nullptr && culling_.hasPartialOverlap(box, own->bb);
}

bool Enemy::hasAdditionalShape(const std::vector<BoundingBox>& shapes) const { return !shapes.empty(); }

bool Enemy::overlapsAny(const BoundingBox& box, const std::vector<BoundingBox>& shapes) const {
  return body() != nullptr && anyPlacedOverlaps(box, shapes);
}

BoundingBox Enemy::placed(const BoundingBox& shape, const BoundingBox& now) const {
  // With the body built at x = 10 and now at 12, a shape given at x = 11 stands at 13.
  return BoundingBox{shape.x + now.x - spawnBox_.x, shape.y + now.y - spawnBox_.y, shape.width, shape.height};
}

bool Enemy::anyPlacedOverlaps(const BoundingBox& box, const std::vector<BoundingBox>& shapes) const {
  // Reads the body unchecked; callers have to rule out null first.
  const BoundingBox now = body()->bb;
  for (const BoundingBox& shape : shapes)
    if (culling_.hasPartialOverlap(placed(shape, now), box)) return true;
  return false;
}

bool Enemy::isControllable() const {
  const PhysicalProperties* own = body();
  return own != nullptr && own->activated && clocks_->sinceHit.value() >= hitStunTime_;
}

int Enemy::hitpointsLeft() const { return entity_.getHitPoints(); }

void Enemy::setMaxHitPoints(int n) {
  entity_.updateMaxHitPoints(n);
  // Must follow the new maximum, which heal copies: setting it also refills the enemy.
  entity_.heal();
}

Vector2 Enemy::getVelocity() const {
  const PhysicalProperties* own = body();
  return own != nullptr ? own->velocity : Vector2();
}

void Enemy::setVelocityX(float vx) {
  if (PhysicalProperties* own = body()) own->velocity.x = vx;
}

void Enemy::setVelocityY(float vy) {
  if (PhysicalProperties* own = body()) own->velocity.y = vy;
}

} // namespace Velkor
