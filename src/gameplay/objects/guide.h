#pragma once

#include "core/vec.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/culling.h"
#include "physics/phys.h"

#include <cstdint>

namespace Velkor {

class Surface;

// An invisible tile of a platform's track. Whenever the centre of a guided body (a moving
// platform: object type 20 or script type 1000) lies inside it, its kind rewrites the
// body's velocity. It acts only through the physics' contact calls.
class Guide : public Collider, public InteractiveObject {
public:
  static constexpr float SPEED = 0.3f;
  // Slower than this on an axis counts as not moving on it.
  static constexpr float STILL = 0.000001f;
  static constexpr InteractionType GUIDED_TYPE = 20;
  static constexpr int32_t GUIDED_SCRIPT_TYPE = 1000;

  // A surface without a body gives a guide that never acts.
  Guide(Surface* surface, int id);

  void update(double) override {}
  void onCollide(PhysicalProperties* own, PhysicalProperties* other) override;

  // Frees the body from the scenery and answers whether its centre lies strictly inside.
  bool caughtByThisGuide(PhysicalProperties* body) const;
  const Point& centre() const { return centre_; }

  static bool IsGuided(const PhysicalProperties* body) {
    return body->interactionType == GUIDED_TYPE || body->type == GUIDED_SCRIPT_TYPE;
  }

protected:
  virtual void guidePlatform(const Point& centre, PhysicalProperties* body) = 0;

private:
  Surface* surface_;
  Point centre_;
  Culling culling_;
};

} // namespace Velkor
