/*
 * Draws a health bar by moving three shared surfaces from slot to slot and drawing them once per
 * heart. The constructor stores the layout and derives the spacing; render places the surfaces
 * again, turns points into counts of full, half and empty hearts, and draws them in that order
 * with one running slot index.
 */
#include "ui/hud/hudbar.h"

#include "render/surface.h"
#include "render/surfacerenderer.h"

#include <algorithm>
#include <cstdint>

namespace Velkor {

namespace {

// Whatever numbers a bar is handed, a frame draws no more hearts than this.
constexpr int64_t MOST_HEARTS = 100;

} // namespace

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
  // scaling() gives half extents, so 1.5 times one is three quarters of the whole size and
  // neighbouring hearts overlap.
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
  const int64_t fulls = std::min<int64_t>(points / 2, MOST_HEARTS);
  const int64_t halves = points % 2;
  // With points 5 and maxPoints 8 this is 4 - 1 - 2 = 1 empty heart, after two full and one half.
  // A negative result draws none.
  const int64_t empties = std::min<int64_t>(int64_t{maxPoints} / 2 - halves - points / 2, MOST_HEARTS);
  // A bar without a positive row length would divide by zero: one long row then.
  const int perRow = bar.perRow > 0 ? bar.perRow : 1 << 30;

  int64_t slot = 0;
  const auto drawAt = [&](Surface* surface) {
    // With perRow 10, slot 12 lands in column 2 of row 1.
    surface->translate(ox + static_cast<float>(slot % perRow) * bar.stepX,
                       oy - static_cast<float>(slot / perRow) * bar.stepY);
    bar.renderer->draw(surface, 0.0);
    ++slot;
  };
  for (int64_t i = 0; i < fulls; ++i) drawAt(bar.full);
  if (halves > 0 && slot < MOST_HEARTS) drawAt(bar.half);
  for (int64_t i = 0; i < empties && slot < MOST_HEARTS; ++i) drawAt(bar.empty);

  // Leaves the shared surfaces at the bar's origin, not at the last heart drawn.
  for (Surface* surface : {bar.empty, bar.half, bar.full}) surface->translate(ox, oy);
}

} // namespace Velkor
