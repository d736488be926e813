#pragma once

#include <memory>

namespace Velkor {

class Surface;
class SurfaceRenderer;
struct HudBarImpl;

// A row of hearts, two points a heart: full hearts, a half heart for an odd last point,
// then empty containers up to the maximum. Rows of perRow hearts continue downwards.
// One surface per kind is moved from heart to heart; the surfaces stay the caller's.
// A frame draws at most 100 hearts, whatever the numbers.
class HudBar {
public:
  // Places the three surfaces at grid (x, y) with the depth; the spacing is three
  // quarters of full's size as it is now.
  HudBar(SurfaceRenderer* renderer, Surface* empty, Surface* half, Surface* full, float x, float y, int perRow,
         float depth);
  ~HudBar();
  HudBar(const HudBar&) = delete;
  HudBar& operator=(const HudBar&) = delete;

  void render(int points, int maxPoints);

private:
  std::unique_ptr<HudBarImpl> impl_;
};

} // namespace Velkor
