#pragma once

namespace Velkor {

// Converts between grid cells (the screen is 25 x 15 cells, y upwards) and the
// normalised device coordinates surfaces are drawn in.
class GridCoordSystem {
public:
  // Position in cells, depth, and full size in cells.
  struct GridElement {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f, h = 0.0f;
  };
  // Position in NDC, surface depth, and half extents.
  struct NdcElement {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f, h = 0.0f;
  };

  // w and h hold the full size of one cell in NDC.
  static const NdcElement Unit;

  static NdcElement TranslateGridToNdc(const GridElement& grid);
  static GridElement TranslateNdcToGrid(const NdcElement& ndc);
  NdcElement translateGridToNdc(const GridElement& grid) const { return TranslateGridToNdc(grid); }
  GridElement translateNdcToGrid(const NdcElement& ndc) const { return TranslateNdcToGrid(ndc); }
};

} // namespace Velkor
