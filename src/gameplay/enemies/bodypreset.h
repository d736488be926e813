#pragma once

#include "physics/phys.h"

namespace Velkor {

// The body flag sets the creature kinds share. Each sets only its own flags, so a kind may
// combine them and still set the rest by hand.
namespace BodyPreset {

// Falls and stands on the tiles; other bodies pass through it.
inline void Walker(PhysicalProperties* body) {
  body->resolveStatic = true;
  body->resolveDynamic = false;
  body->gravity = true;
}

// Moved by its velocity alone: no gravity, through tiles and other bodies.
inline void Drifter(PhysicalProperties* body) {
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->gravity = false;
}

// A drifter the dynamic stoppers do not turn either.
inline void Flier(PhysicalProperties* body) {
  Drifter(body);
  body->affectedByDynamicStoppers = false;
}

// Neither hurts the player nor is touched or hit by them.
inline void Harmless(PhysicalProperties* body) {
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
}

} // namespace BodyPreset
} // namespace Velkor
