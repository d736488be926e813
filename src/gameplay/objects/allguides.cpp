/*
 * Steers a body along guide pieces by rewriting its velocity. Straight pieces start a body that is
 * at rest along their axis, angled ones turn it once its centre reaches the given point, and
 * stoppers send it back. Nothing is remembered between calls: the velocity itself tells which way
 * the body came.
 */
#include "gameplay/objects/allguides.h"

#include <cmath>

namespace Velkor::GuideRules {

namespace {

constexpr float S = Guide::SPEED;

// A tolerance in place of a test for exact zero, so a tiny leftover speed does not hide a straight
// motion.
bool Still(float v) { return std::fabs(v) < Guide::STILL; }
bool MovingDown(const Vector2& v) { return Still(v.x) && v.y < 0.0f; }
bool MovingUp(const Vector2& v) { return Still(v.x) && v.y > 0.0f; }
bool MovingLeft(const Vector2& v) { return Still(v.y) && v.x < 0.0f; }
bool MovingRight(const Vector2& v) { return Still(v.y) && v.x > 0.0f; }

Point CentreOf(const PhysicalProperties* body) { return GetCenterPointOfBB(body->bb); }

// The first condition wins even while its turn is not reached yet.
void Corner(PhysicalProperties* body, bool vertical, bool verticalReached, const Vector2& afterVertical,
            bool horizontal, bool horizontalReached, const Vector2& afterHorizontal) {
  if (vertical) {
    if (verticalReached) body->velocity = afterVertical;
  } else if (horizontal && horizontalReached) {
    body->velocity = afterHorizontal;
  }
}

} // namespace

void Vertical(const Point&, PhysicalProperties* body) {
  if (Still(body->velocity.y)) body->velocity = Vector2(0.0f, -S);
}

void Horizontal(const Point&, PhysicalProperties* body) {
  if (Still(body->velocity.x)) body->velocity = Vector2(S, 0.0f);
}

// A body falling at (0, -S) keeps falling while its centre is above g.y, then leaves at (S, 0).
// That is neither down nor left, so the next call does not turn it again.
void AngledSW(const Point& g, PhysicalProperties* body) {
  const Point c = CentreOf(body);
  Corner(body, MovingDown(body->velocity), c.y <= g.y, Vector2(S, 0.0f), MovingLeft(body->velocity), c.x <= g.x,
         Vector2(0.0f, S));
}

void AngledSE(const Point& g, PhysicalProperties* body) {
  const Point c = CentreOf(body);
  Corner(body, MovingDown(body->velocity), c.y <= g.y, Vector2(-S, 0.0f), MovingRight(body->velocity), c.x >= g.x,
         Vector2(0.0f, S));
}

void AngledNW(const Point& g, PhysicalProperties* body) {
  const Point c = CentreOf(body);
  Corner(body, MovingUp(body->velocity), c.y >= g.y, Vector2(S, 0.0f), MovingLeft(body->velocity), c.x <= g.x,
         Vector2(0.0f, -S));
}

void AngledNE(const Point& g, PhysicalProperties* body) {
  const Point c = CentreOf(body);
  Corner(body, MovingUp(body->velocity), c.y >= g.y, Vector2(-S, 0.0f), MovingRight(body->velocity), c.x >= g.x,
         Vector2(0.0f, -S));
}

// The stoppers set one component and keep the other.
void StopperLeft(const Point&, PhysicalProperties* body) { body->velocity.x = S; }
void StopperRight(const Point&, PhysicalProperties* body) { body->velocity.x = -S; }
void StopperUp(const Point&, PhysicalProperties* body) { body->velocity.y = -S; }
void StopperDown(const Point&, PhysicalProperties* body) { body->velocity.y = S; }
void Intersection(const Point&, PhysicalProperties*) {}

} // namespace Velkor::GuideRules
