#include "gameplay/objects/softcollider.h"

#include "render/surface.h"

namespace Velkor {

SoftCollider::SoftCollider(Surface* surface, int id) : InteractiveObject(id), surface_(surface) {
  surface_->visible = false;
  PhysicalProperties* body = surface_->body;
  body->collisionMode = Physics::TOP_FACE;
  body->owner = this;
  body->signal = Physics::SIGNAL_ON;
  body->type = SCRIPT_TYPE;
  // The top edge stays where it is.
  body->bb.height /= 4.0f;
}

} // namespace Velkor
