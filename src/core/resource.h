#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

// A named stretch of frames on a sprite sheet; end is inclusive.
struct Track {
  std::string name;
  int32_t start = 0;
  int32_t end = 0;
  int32_t fps = 1;
};

struct TrackCollection {
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  std::vector<Track> tracks; // in document order
};

// Game properties of a resource; the defaults apply to every key the index leaves out.
struct SurfaceProperty {
  int32_t physics = 0;
  int32_t signal = 0;
  int32_t type = 0;
  int32_t behaviour = 0;
  float baseDamage = 0.0f;
  bool activated = false;
  bool resolve = true;
  bool gravity = false;
  bool visible = true;
  std::string script;
  bool treatAsCollider = false;
  bool smoothed = false;
};

// One entry of the resource index: a name bound to an atlas entry, its animation
// tracks and its properties.
struct Resource {
  std::string atlasKey;
  std::string name;
  bool animated = false;
  TrackCollection trackCollection;
  SurfaceProperty property;
};

// Resource name to resource.
using ResourceIndex = std::unordered_map<std::string, Resource>;

} // namespace Velkor
