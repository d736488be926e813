/*
 * Hides the surface and marks its body with the stoppers' script type.
 */
#include "gameplay/objects/dynstopper.h"

#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

DynStopper::DynStopper(Surface* surface, int id) : InteractiveObject(id) {
  surface->body->type = SCRIPT_TYPE;
  surface->visible = false;
}

} // namespace Velkor
