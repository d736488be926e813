/*
 * Keeps the block's damage and hit box in step with the player's current state. The constructor
 * only sets two body flags; updateEntity works out the rest afresh on each call, so a change of
 * armour or invincibility shows at the next update.
 */
#include "gameplay/objects/spikeblock.h"

#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"

namespace Velkor {

SpikeBlock::SpikeBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  surface_->body->resolveOptOut = true;
  surface_->body->needsUpdate = false;
}

void SpikeBlock::updateEntity(double) {
  const bool invincible = player_ != nullptr && player_->isInvincible();
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  const int armour = profile != nullptr ? profile->armor() : 0;
  PhysicalProperties* body = surface_->body;
  body->damagesPlayer = !invincible;
  body->interactsWithPlayerSword = false;
  // Armour 3 gives 2 * 3 + 4 = 10; without a player or profile, armour counts as 0 and the damage
  // is 4.
  body->baseDamage = static_cast<float>(ARMOUR_FACTOR * armour + TOLL);
  const float scale = invincible ? 1.0f : HURTING_SCALE;
  bbScaleX(scale);
  bbScaleY(scale);
}

} // namespace Velkor
