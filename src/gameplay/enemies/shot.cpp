/*
 * Prepares a harmful projectile but leaves it at rest: the constructor reads the velocity, and a
 * derived kind calls launch() to put it on the body.
 */
#include "gameplay/enemies/shot.h"

#include "gameplay/enemies/creatureargs.h"
#include "render/surface.h"

namespace Velkor {

Shot::Shot(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile, int damage)
    : NativeEntity(surface, id, player, context, spawner, levelFile), damage_(damage) {
  ReadArgs(*this, {{"vx", &vx_, 0.0f}, {"vy", &vy_, 0.0f}, {"damage", &damage_, damage}});
  PhysicalProperties* own = surface->body;
  own->interactsWithPlayerSword = false;
  // Follows ReadArgs, which may have replaced the kind's default damage.
  own->baseDamage = static_cast<float>(damage_);
  blockable(true);
  spawnLoot(false);
  SetCustomSoundWhenDies(0);
}

void Shot::launch() {
  setVelocityX(vx_);
  setVelocityY(vy_);
}

} // namespace Velkor
