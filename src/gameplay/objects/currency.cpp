#include "gameplay/objects/currency.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr float RESTING_SPEED = 0.0001f;
constexpr float BOUNCE_SPEED = 0.75f;

} // namespace

Currency::Currency(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
                   const std::string& levelFile, int value)
    : Consumable(surface, id, audio, profile, player, levelFile, true), value_(value) {
  PhysicalProperties* body = surface_->body;
  body->resolveOptOut = !surface_->spawned;
  // The step still moves an opt-out body: a placed coin stays where the level put it only
  // without gravity, whatever its resource says (the loot magnet may still pull it).
  if (!surface_->spawned) body->gravity = false;
}

void Currency::update(double dt) {
  Consumable::update(dt);
  if (!surface_->spawned || bouncesLeft_ <= 0) return;
  PhysicalProperties* body = surface_->body;
  if (std::fabs(body->velocity.y) < RESTING_SPEED) {
    --bouncesLeft_;
    body->velocity.y = BOUNCE_SPEED * static_cast<float>(bouncesLeft_);
  }
}

void Currency::onConsumed() {
  if (profile_ != nullptr) profile_->increaseGold(static_cast<unsigned>(value_));
  if (player_ != nullptr) player_->notifyGold(value_);
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::GOLD_LOOT, 1.0f, true);
}

} // namespace Velkor
