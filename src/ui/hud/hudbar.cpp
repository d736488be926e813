#include "ui/hud/hudbar.h"

#include "render/surface.h"
#include "render/surfacerenderer.h"

namespace Velkor {

struct HudBarImpl {
  SurfaceRenderer* renderer;
  Surface* empty;
  Surface* half;
  Surface* full;
  float x, y;
  int perRow;
  float depth;
  float stepX = 0.0f;
  float stepY = 0.0f;

  void placeAll() const {
    for (Surface* surface : {empty, half, full}) surface->translateGrid(x, y, depth);
  }
};

HudBar::HudBar(SurfaceRenderer* renderer, Surface* empty, Surface* half, Surface* full, float x, float y,
               int perRow, float depth)
    : impl_(new HudBarImpl{renderer, empty, half, full, x, y, perRow, depth}) {
  impl_->placeAll();
  const auto [halfWidth, halfHeight] = full->scaling();
  impl_->stepX = 1.5f * halfWidth;
  impl_->stepY = 1.5f * halfHeight;
}

HudBar::~HudBar() = default;

void HudBar::render(int points, int maxPoints) {
  HudBarImpl& bar = *impl_;
  bar.placeAll();
  const float ox = bar.full->translation(AXIS_X);
  const float oy = bar.full->translation(AXIS_Y);
  const int fulls = points / 2;
  const int halves = points % 2;
  const int empties = maxPoints / 2 - halves - fulls;
  // A bar without a positive row length would divide by zero: one long row then.
  const int perRow = bar.perRow > 0 ? bar.perRow : 1 << 30;

  int slot = 0;
  const auto drawAt = [&](Surface* surface) {
    surface->translate(ox + static_cast<float>(slot % perRow) * bar.stepX,
                       oy - static_cast<float>(slot / perRow) * bar.stepY);
    bar.renderer->draw(surface, 0.0);
    ++slot;
  };
  for (int i = 0; i < fulls; ++i) drawAt(bar.full);
  if (halves > 0) drawAt(bar.half);
  for (int i = 0; i < empties; ++i) drawAt(bar.empty);

  for (Surface* surface : {bar.empty, bar.half, bar.full}) surface->translate(ox, oy);
}

} // namespace Velkor
