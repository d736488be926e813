/*
 * Clears the player, sword, damage and collision flags of a body, which must not be null, and
 * leaves its box, velocity and gravity as they are.
 */
#include "gameplay/objects/particlebody.h"

#include "physics/phys.h"

namespace Velkor {

void MakeInertParticle(PhysicalProperties* body) {
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
}

} // namespace Velkor
