/*
 * Answers a creature's questions from live body data: boxes and speeds are read afresh on every
 * call. The distance and facing helpers build on vectorDistToPlayer, while onGround and isRevealed
 * query the player's physics engine.
 */
#include "gameplay/enemies/ai.h"

#include "physics/phys.h"
#include "physics/physicsquery.h"
#include "gameplay/player/playerpresence.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr float AT_REST = 0.0001f;
constexpr float GROUND_RAY_LENGTH = 1.25f;
const Vector2 GROUND_RAY_DIRECTION{0.01f, -1.0f};
constexpr float REVEAL_SCALE = 0.5f;
// Script type of a breakable block that may hide a creature.
constexpr int32_t HIDING_BLOCK = 10;

} // namespace

AI::AI(Surface* self, PlayerPresence* player)
    : surface_(self), playerSurface_(player->surface()), query_(player->physicsEngine()) {}

Vector2 AI::vectorDistToPlayer() const {
  const BoundingBox& mine = surface_->body->bb;
  const BoundingBox& theirs = playerSurface_->body->bb;
  return Vector2(theirs.x - mine.x, theirs.y - mine.y);
}

float AI::sqDistToPlayer() const { return vectorDistToPlayer().sqMagnitude(); }

Vector2 AI::dirToPlayer() const {
  const Vector2 d = vectorDistToPlayer();
  // Coinciding corners give no direction, and no NaN may reach a body.
  if (!(d.sqMagnitude() > 0.0f)) return Vector2();
  return d.normalize();
}

Vector2 AI::gridDistToPlayer() {
  const Vector2 d = vectorDistToPlayer();
  return Vector2(std::fabs(d.x), std::fabs(d.y));
}

float AI::gridDistXTooPlayer() { return std::fabs(vectorDistToPlayer().x); }

float AI::gridDistYTooPlayer() { return std::fabs(vectorDistToPlayer().y); }

bool AI::gridDistXTooSmall(float limit) { return gridDistXTooPlayer() <= limit; }

// Within the limit the facing stays as it was, so the sprite does not flicker while the boxes
// overlap. With limit 0.5, the player's corner at x 1 and the own one at 3, dx is -2 and the flip
// is set, or cleared when inverted.
void AI::tryFacePlayer(float limit, bool inverted) {
  if (gridDistXTooPlayer() <= limit) return;
  const bool left = dirToPlayer().x < 0.0f;
  surface_->flip(FLIP_HORIZONTAL, inverted ? !left : left);
}

// Speeds between -limit and limit keep the old facing. With limit 0.1 and flip false, 0.1 clears
// the flip and -0.1 sets it.
void AI::tryFaceDirection(float limit, bool flip) {
  const float vx = surface_->body->velocity.x;
  if (vx >= limit)
    surface_->flip(FLIP_HORIZONTAL, flip);
  else if (vx <= -limit)
    surface_->flip(FLIP_HORIZONTAL, !flip);
}

bool AI::onGround() const {
  const PhysicalProperties* own = surface_->body;
  // Vertical speed also passes zero at the top of a jump, and ground is also near during a fall,
  // so both this test and the ray are needed.
  if (!(std::fabs(own->velocity.y) < AT_REST)) return false;
  const BoundingBox& box = own->bb;
  const Vector2 centre(box.x + box.width / 2.0f, box.y - box.height / 2.0f);
  return !query_->rayCast(own, centre, GROUND_RAY_DIRECTION, GROUND_RAY_LENGTH).empty();
}

bool AI::isRevealed() const {
  const PhysicalProperties* own = surface_->body;
  for (const PhysicalProperties* other : query_->boxCast(own, ScaleUniformBB(own->bb, REVEAL_SCALE)))
    if (other->type == HIDING_BLOCK) return false;
  return true;
}

} // namespace Velkor
