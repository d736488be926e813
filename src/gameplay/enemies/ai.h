#pragma once

#include "core/vec.h"

namespace Velkor {

class PhysicsQuery;
class PlayerPresence;
class Surface;

// Questions a creature asks about itself and the player: distance, direction, facing,
// ground and cover. Distances run between the top-left corners of the two body boxes, in
// screen units (the gridDist names included). A copyable value; it must not outlive the room.
class AI {
public:
  // Both surfaces must carry their bodies.
  AI(Surface* self, PlayerPresence* player);

  // (dx, dy): the player's box corner less the own one.
  Vector2 vectorDistToPlayer() const;
  float sqDistToPlayer() const;
  // (dx, dy) scaled to length 1; (0, 0) when the corners coincide.
  Vector2 dirToPlayer() const;
  Vector2 gridDistToPlayer();
  float gridDistXTooPlayer();
  float gridDistYTooPlayer();
  bool gridDistXTooSmall(float limit);
  // Turns the sprite toward the player when |dx| is above limit.
  void tryFacePlayer(float limit, bool inverted);
  // Turns the sprite by the body's own horizontal speed: flip at vx >= limit, unflip at vx <= -limit.
  void tryFaceDirection(float limit, bool flip);
  // At rest vertically with something below the body's centre.
  bool onGround() const;
  // No body of script type 10 covers the central half of the body.
  bool isRevealed() const;

private:
  Surface* surface_;
  Surface* playerSurface_;
  PhysicsQuery* query_;
};

} // namespace Velkor
