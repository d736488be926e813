#pragma once

#include "render/color.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Velkor {

// One area record of "data/config.json".
struct Details {
  std::string name;
  std::string banner;
  int world = 0;
  bool town = false;
  bool disconnected = false;
  std::unordered_set<std::string> transitions;
  Color mapColor;
  Color mapHighlight;
};

// What the rest of the game knows about the area of a level path.
struct AreaInfo {
  std::string name;
  std::string banner;
  std::string areaKey;
  int world = 0;
  bool town = false;
  bool disconnected = false;
  bool transitionRoom = false;
  Color mapColor;
  Color mapHighlight;
};

namespace AreaConfig {
// Throws AreaConfigurationException for a missing file, invalid JSON or a missing section.
void ParseAreaConfig(const std::string& path, AreaInfo& defaultInfo,
                     std::unordered_map<std::string, Details>& details);
} // namespace AreaConfig

class AreaInfoConfiguration {
public:
  explicit AreaInfoConfiguration(const std::string& path);

  // Never fails: a path of an unknown area gets the default record.
  AreaInfo resolveFromPath(const std::string& levelPath) const;

private:
  AreaInfo defaultInfo_;
  std::unordered_map<std::string, Details> details_;
};

} // namespace Velkor
