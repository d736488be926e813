/*
 * Lets the chain link's constructor run first and then replaces its body settings.
 */
#include "gameplay/objects/endlink.h"

#include "render/surface.h"

namespace Velkor {

EndLink::EndLink(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                 const std::string& levelFile)
    : ChainLink(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = true;
  body->interactsWithPlayer = true;
  body->damagesPlayer = true;
  // DAMAGE is the fallback when no "damage" argument is given.
  body->baseDamage = static_cast<float>(getArg("damage", DAMAGE));
  surface_->visible = true;
  setInvincibility(true);
  // Halving both axes leaves a quarter of the box's area.
  bbScaleX(CORE);
  bbScaleY(CORE);
}

} // namespace Velkor
