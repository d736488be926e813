/*
 * Sets up a hidden, weightless body whose flags and baseDamage are settled once, in the
 * constructor.
 */
#include "gameplay/objects/damageblock.h"

#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"

namespace Velkor {

namespace {

int ArmourOf(const PlayerPresence* player) {
  const Profile* profile = player != nullptr ? player->getProfile() : nullptr;
  return profile != nullptr ? profile->armor() : 0;
}

} // namespace

DamageBlock::DamageBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  const bool collide = getArg("collide", false);
  // Armour 4 gives a default of 2 * 4 + 3 = 11; without a player or profile the armour counts as 0
  // and the default is 3. Armour gained later does not change it.
  const int damage = getArg("damage", ARMOUR_FACTOR * ArmourOf(player_) + TOLL);
  PhysicalProperties* body = surface_->body;
  surface_->visible = false;
  body->gravity = false;
  body->interactsWithPlayerSword = false;
  body->resolveOptOut = true;
  body->needsUpdate = false;
  body->resolveDynamic = collide;
  body->baseDamage = static_cast<float>(damage);
}

} // namespace Velkor
