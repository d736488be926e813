#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor::Map {

inline const std::string MAP_FILE = "data/map.json";

struct PortalData {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  std::string id;
  bool hide = false;
};

struct RoomData {
  // The map screens show one layer at a time.
  using Layer = int;

  Layer placement = 0;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  std::vector<std::string> icons;
  std::vector<PortalData> portals;
  std::vector<PortalData> doors;
  std::unordered_map<std::string, std::vector<std::string>> consumables;
};

using World = std::unordered_map<std::string, RoomData>;

// Reads "data/map.json"; errors of the JSON reader propagate (they name the file).
std::vector<World> DeserializeWorlds(const std::string& path);

class MapReader {
public:
  explicit MapReader(const std::string& path);

  std::size_t worldCount() const;
  // A world number outside 0..worldCount()-1 raises std::out_of_range.
  World rooms(int world) const;
  // Rooms per area as the discovery percentage counts them.
  std::unordered_map<std::string, unsigned long> roomCount(int world) const;

private:
  const World& world(int index) const;

  std::vector<World> worlds_;
};

} // namespace Velkor::Map
