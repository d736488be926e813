#include "ui/guisurface.h"

#include "core/gamecontext.h"
#include "render/fontcache.h"
#include "render/surface.h"

namespace Velkor::UI {

// A glyph sheet is made exactly like a widget sprite: one frame's size, placed at the origin.
std::unique_ptr<Surface> MakeGuiSurface(GameContext* context, const std::string& resource) {
  return Font::MakeGlyphSheet(context->composer, context->resources.at(resource));
}

} // namespace Velkor::UI
