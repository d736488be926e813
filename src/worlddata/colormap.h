#pragma once

#include "render/color.h"

#include <string>
#include <vector>

namespace Velkor {

// The name of the map palette's tile that shows the colour. The palette is closed: for a
// colour it lacks, logs "Color not found: (r, g, b)" and throws EngineException, which
// fails building the map (and so the in-game stage).
std::string colorKey(int r, int g, int b);

namespace Map {

struct PaletteTile {
  std::string resource;
  Color color;
};

// Every colour the palette knows with its tile, in tile order; tile 00 stands for two.
const std::vector<PaletteTile>& PaletteTiles();

// A used portal's colour: the area's map colour, each channel 15 brighter, at most 255.
Color PortalColor(const Color& mapColor);

} // namespace Map
} // namespace Velkor
