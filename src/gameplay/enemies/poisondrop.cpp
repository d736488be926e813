/*
 * Sets up a one-hit-point drop that hurts on contact, then watches its vertical speed at each
 * update and destroys it when that is almost zero. The test reads speed rather than contact, so
 * whatever halts the fall ends the drop, and sideways motion plays no part.
 */
#include "gameplay/enemies/poisondrop.h"

#include "gameplay/enemies/bodypreset.h"
#include "sound/sounds.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr float CONTACT_DAMAGE = 4.0f;
// Slower than this vertically, the drop has landed.
constexpr float AT_REST = 0.001f;

} // namespace

PoisonDrop::PoisonDrop(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  surface->visible = true;
  PhysicalProperties* own = surface->body;
  BodyPreset::Walker(own);
  own->interactsWithPlayerSword = false;
  own->baseDamage = CONTACT_DAMAGE;
  setMaxHitPoints(1);
  spawnLoot(false);
  SetCustomSoundWhenDies(Sounds::TEXT);
}

void PoisonDrop::updateEntity(double) {
  if (std::fabs(getVelocity().y) < AT_REST) destroyEntity();
}

} // namespace Velkor
