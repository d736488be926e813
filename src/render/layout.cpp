/*
 * Frees a layout's surfaces; as both fields end empty, a second call deletes nothing.
 */
#include "render/layout.h"

#include "render/surface.h"

namespace Velkor {

void FreeSurfaces(SurfaceLayout& layout) {
  for (Surface* surface : layout.surfaces) delete surface;
  layout.surfaces.clear();
  delete layout.backdrop;
  layout.backdrop = nullptr;
}

} // namespace Velkor
