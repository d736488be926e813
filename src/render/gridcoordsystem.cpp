/*
 * Maps grid positions and sizes to device coordinates and back by a linear scale on each axis; the
 * two functions invert each other up to float rounding.
 */
#include "render/gridcoordsystem.h"

namespace Velkor {

namespace {
constexpr float HALF_CELL_WIDTH = 0.04f;
constexpr float HALF_CELL_HEIGHT = 0.06666667f;
constexpr float CELL_WIDTH = 0.08f;
constexpr float CELL_HEIGHT = 0.13333334f;
constexpr float DEPTH_FACTOR = 100.0f;
} // namespace

const GridCoordSystem::NdcElement GridCoordSystem::Unit{0.0f, 0.0f, 0.0f, CELL_WIDTH, CELL_HEIGHT};

GridCoordSystem::NdcElement GridCoordSystem::TranslateGridToNdc(const GridElement& grid) {
  // Cell x 1 gives 0.04 + 0.08 = 0.12, and w 25 gives a half extent of 1, the full screen width.
  return {HALF_CELL_WIDTH + 2.0f * (grid.x * HALF_CELL_WIDTH), 2.0f * (grid.y * HALF_CELL_HEIGHT) - HALF_CELL_HEIGHT,
          grid.z / DEPTH_FACTOR, grid.w * HALF_CELL_WIDTH, grid.h * HALF_CELL_HEIGHT};
}

GridCoordSystem::GridElement GridCoordSystem::TranslateNdcToGrid(const NdcElement& ndc) {
  return {(ndc.x - HALF_CELL_WIDTH) / CELL_WIDTH, (HALF_CELL_HEIGHT + ndc.y) / CELL_HEIGHT, DEPTH_FACTOR * ndc.z,
          ndc.w / HALF_CELL_WIDTH, ndc.h / HALF_CELL_HEIGHT};
}

} // namespace Velkor
