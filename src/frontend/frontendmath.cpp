/*
 * Creates surfaces by resource name and sizes them for the grid; MakeSurface returns a raw pointer
 * that its callers put into a unique_ptr.
 */
#include "frontend/frontendmath.h"

#include "core/gamecontext.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"

namespace Velkor::FrontEnd {

Surface* MakeSurface(GameContext* context, const std::string& resource) {
  return context->composer->create(context->resources.at(resource), nullptr);
}

void ScaleToOneFrame(Surface* surface) {
  // 0.0625 is 1/16: a 64 by 32 pixel sheet with four frames in one row gives 4 by 2 cells, then 1
  // by 2 for a frame.
  float width = surface->pixelWidth * 0.0625f;
  float height = surface->pixelHeight * 0.0625f;
  if (surface->animation) {
    width /= static_cast<float>(surface->animation->framesPerRow());
    height /= static_cast<float>(surface->animation->framesPerColumn());
  }
  const GridCoordSystem::NdcElement ndc = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, width, height});
  surface->scale(ndc.w, ndc.h);
}

} // namespace Velkor::FrontEnd
