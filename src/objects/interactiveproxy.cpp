/*
 * Needs a surface whose body already exists, because the constructor writes to it.
 */
#include "objects/interactiveproxy.h"

#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

DynStopper::DynStopper(Surface* surface, int id) : InteractiveObject(id) {
  surface->body->type = 22;
  surface->visible = false;
}

} // namespace Velkor
