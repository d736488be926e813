#pragma once

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Surface;

namespace UI {

// A widget's sprite: the named resource at its natural size (one frame, 16 pixels a
// grid cell) with its top-left corner at grid (0, 0), depth 0. std::out_of_range when
// the resource index lacks the name.
std::unique_ptr<Surface> MakeGuiSurface(GameContext* context, const std::string& resource);

} // namespace UI
} // namespace Velkor
