#pragma once

#include <string>

namespace Velkor {

struct GameContext;
class Surface;

namespace FrontEnd {

// The smootherstep curve, unclamped: above 1 for t above 1.
inline double Smootherstep(double t) { return t * t * t * (t * (6.0 * t - 15.0) + 10.0); }
inline float SmootherstepF(float t) { return t * t * t * (6.0f * t * t - 15.0f * t + 10.0f); }
inline double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
// 1 below 0, 0 above 1, 1 - x between.
inline double Fade(double x) { return x > 1.0 ? 0.0 : (x < 0.0 ? 1.0 : 1.0 - x); }

// A new surface of the named resource; an unknown name throws std::out_of_range.
Surface* MakeSurface(GameContext* context, const std::string& resource);
// Sizes the surface to one frame of its sheet at 16 pixels a grid cell.
void ScaleToOneFrame(Surface* surface);

} // namespace FrontEnd
} // namespace Velkor
