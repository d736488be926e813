/*
 * Handles a pickup's life from placement or spawning to removal. The constructor splits on
 * surface_->spawned: loot gets a delay and, if it expires, timers for blinking and its end, while
 * a placed one gets a cell key and vanishes at once if the profile already holds it. onCollide
 * decides whether a touch takes it, runs the derived class's onConsumed, then consume, then
 * records the key. update drives the timers and steers an attracted pickup toward the player.
 */
#include "gameplay/objects/consumable.h"

#include "physics/culling.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velkor {

namespace {

const std::string LOOT_MAGNET = "loot_magnet";
constexpr float MAGNET_DEPTH = 0.99f;
// Closer than this the direction to the player is undefined: the pickup holds still.
constexpr float MAGNET_DEAD_ZONE = 1e-6f;

} // namespace

// A surface at cell (12.7, -3.4) gets a key ending in "12_-3". Two things with the same prefix in
// one cell of a level share a key, and so share their flag.
std::string CellKey(const std::string& prefix, const std::string& levelFile, const Surface& surface) {
  const Vector3& at = surface.translation();
  const auto cell = GridCoordSystem::TranslateNdcToGrid({at.x, at.y, 0.0f, 0.0f, 0.0f});
  char digits[32];
  // Far outside any room, a cell has no int; the key takes the nearest.
  std::snprintf(digits, sizeof(digits), "%d_%d", Scripting::ToInt(cell.x), Scripting::ToInt(cell.y));
  return prefix + levelFile + "_" + digits;
}

// With a maximum of 10, a count of 8 plus 5 is stored as 10; with the maximum down to 6, 8 plus 1
// is stored as 6.
void AddAmmunition(Profile* profile, const std::string& key, const std::string& maxKey, double amount) {
  if (profile == nullptr) return;
  // A lowered maximum pulls the count down to it.
  profile->setNumber(key, std::min(profile->getNumber(maxKey), profile->getNumber(key) + amount), false);
}

Consumable::Consumable(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
                       const std::string& levelFile, bool expires)
    : InteractiveObject(id), levelFile_(levelFile), surface_(surface), audio_(audio), profile_(profile),
      player_(player) {
  PhysicalProperties* body = surface_->body;
  body->owner = this;
  body->affectedByDynamicStoppers = false;
  body->friction = 0.1f;
  body->mass = 1.0f;

  if (surface_->spawned) {
    body->gravity = true;
    collectable_ = false;
    timers_.registerAndStart(DELAY_TIMER, 0.3, [this] { collectable_ = true; });
    if (!expires) return;
    // The first toggle comes at 3.0 + 0.25 = 3.25 s; from then on the callback restarts its own
    // timer, so visibility flips every 0.1 s.
    timers_.registerAndStart(BLINK_START_TIMER, 3.0, [this] {
      timers_.registerAndStart(BLINK_TIMER, 0.25, [this] {
        surface_->visible = !surface_->visible;
        timers_.restart(BLINK_TIMER, 0.1);
      });
    });
    // Expiry goes straight to consume without onConsumed, so loot that runs out grants nothing.
    timers_.registerAndStart(EXPIRE_TIMER, 5.0, [this] { consume(); });
    return;
  }
  generateId();
  disposeIfAlreadyConsumed();
}

void Consumable::generateId() { persistentId_ = CellKey("CO_", levelFile_, *surface_); }

void Consumable::consume() {
  surface_->visible = false;
  consumed_ = true;
  removed = true;
}

void Consumable::disposeIfAlreadyConsumed() {
  // Presence counts, whatever the value.
  if (!persistentId_.empty() && profile_ != nullptr && profile_->hasBoolean(persistentId_)) consume();
}

void Consumable::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  // consumed_ turns away contacts after the first, so the effect is not granted twice.
  if (!collectable_ || !other->activated || consumed_) return;
  bool taken = false;
  // For the player a body contact is not enough: the interaction box must overlap as well. A body
  // with consumesLoot takes the pickup without that test.
  if (player_ != nullptr && other == player_->getProperty())
    taken = Culling().hasPartialOverlap(player_->getInteractionBox(), self->bb);
  if (!taken) taken = other->consumesLoot;
  if (!taken) return;

  onConsumed();
  consume();
  if (profile_ != nullptr) profile_->setBoolean(persistentId_, true, false);
}

void Consumable::update(double dt) {
  // Ticked before the test below, so the update that ends the delay can already start the pull.
  timers_.reduceTick(dt);
  if (!collectable_ || player_ == nullptr) return;

  const Point target = player_->center();
  const Vector3& at = surface_->translation();
  const float dx = target.x - at.x;
  const float dy = target.y - at.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Once set, attracted_ stays set, so a player who gets beyond MAGNET_REACH is still followed.
  if (!attracted_ && profile_ != nullptr && profile_->getBoolean(LOOT_MAGNET) && distance < MAGNET_REACH)
    attracted_ = true;
  if (!attracted_) return;

  PhysicalProperties* body = surface_->body;
  body->resolveStatic = false;
  surface_->translate(AXIS_Z, MAGNET_DEPTH);
  if (distance < MAGNET_DEAD_ZONE) {
    body->velocity = Vector2(0.0f, 0.0f);
    return;
  }
  // Dividing by the distance leaves only the direction: dx 0.03 and dy 0.04 are 0.05 apart, which
  // gives 0.6 and 0.8 times MAGNET_SPEED, about (1.2, 1.6).
  body->velocity = Vector2(dx / distance * MAGNET_SPEED, dy / distance * MAGNET_SPEED);
}

} // namespace Velkor
