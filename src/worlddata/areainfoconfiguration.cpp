/*
 * Reads the area records from a JSON file and answers which area a level path belongs to.
 * ParseAreaConfig checks the file and its sections, then converts each area into a Details record,
 * with colours falling back to the default section. AreaInfoConfiguration runs it once in its
 * constructor and keeps the result. After that resolveFromPath only looks up the first path
 * component and copies the record, so it needs no further file access.
 */
#include "worlddata/areainfoconfiguration.h"

#include "core/exceptions.h"
#include "core/jsonio.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <vector>

namespace Velkor {

namespace {

using boost::property_tree::ptree;

// Reads the value as an int so that 256 or -1 is still visible to the range check; a direct cast
// would wrap them to 0 and 255. A missing key raises the property tree's own error.
uint8_t ColorComponent(const ptree& color, const char* key) {
  const int value = color.get<int>(key);
  if (value < 0 || value > 255)
    throw boost::property_tree::ptree_bad_data(
        std::string("Colour component '") + key + "' out of range 0..255: " + std::to_string(value), value);
  return static_cast<uint8_t>(value);
}

Color ReadColor(const ptree& color) {
  return Color(ColorComponent(color, "r"), ColorComponent(color, "g"), ColorComponent(color, "b"));
}

// An area without its own colour takes the default section's, which must then exist.
Color AreaColor(const ptree& area, const ptree& defaults, const char* key) {
  if (const auto own = area.get_child_optional(key)) return ReadColor(*own);
  return ReadColor(defaults.get_child(key));
}

// Name and banner are required and throw when absent. Town, world and disconnected fall back to
// false, 0 and false, also when their value cannot be converted.
Details ReadDetails(const ptree& area, const ptree& defaults) {
  Details details;
  details.name = area.get<std::string>("name");
  details.banner = area.get<std::string>("banner");
  details.town = area.get_optional<bool>("town").value_or(false);
  details.world = area.get_optional<int>("world").value_or(0);
  details.disconnected = area.get_optional<bool>("disconnected").value_or(false);
  details.mapColor = AreaColor(area, defaults, "map_color");
  details.mapHighlight = AreaColor(area, defaults, "map_highlight");
  // The elements of a JSON array are children with empty keys, so the room name is the child's
  // data.
  if (const auto transitions = area.get_child_optional("transitions"))
    for (const auto& room : *transitions) details.transitions.insert(room.second.data());
  return details;
}

// Cuts at each slash: "cave/room1.level" gives "cave" and "room1.level". An empty path gives no
// components, a leading slash gives an empty first one, and a trailing slash adds nothing.
std::vector<std::string> SplitPath(const std::string& levelPath) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start < levelPath.size()) {
    const std::size_t slash = levelPath.find('/', start);
    const std::size_t end = slash == std::string::npos ? levelPath.size() : slash;
    components.push_back(levelPath.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

} // namespace

void AreaConfig::ParseAreaConfig(const std::string& path, AreaInfo& defaultInfo,
                           std::unordered_map<std::string, Details>& details) {
  if (!boost::filesystem::is_regular_file(path))
    throw AreaConfigurationException("Could not find file (" + path + ")");
  ptree tree;
  try {
    tree = Json::ReadFile(path);
  } catch (const boost::property_tree::json_parser_error& e) {
    throw AreaConfigurationException("Invalid json. The full parser error message was: " +
                                     std::string(e.what()));
  }
  const auto areas = tree.get_child_optional("areas");
  if (!areas) throw AreaConfigurationException("Missing section [areas]");
  const auto config = tree.get_child_optional("config");
  if (!config) throw AreaConfigurationException("Missing section [config]");
  const auto defaults = config->get_child_optional("default");
  if (!defaults) throw AreaConfigurationException("Missing section [config.default]");

  // Only these two fields are written; the rest of defaultInfo keeps what the caller passed in.
  defaultInfo.name = defaults->get<std::string>("name");
  defaultInfo.banner = defaults->get<std::string>("banner");
  // The first record for a key wins, including one that was already in details before the call.
  for (const auto& [key, area] : *areas)
    if (details.find(key) == details.end()) details.emplace(key, ReadDetails(area, *defaults));
}

AreaInfoConfiguration::AreaInfoConfiguration(const std::string& path) {
  AreaConfig::ParseAreaConfig(path, defaultInfo_, details_);
}

AreaInfo AreaInfoConfiguration::resolveFromPath(const std::string& levelPath) const {
  const std::vector<std::string> components = SplitPath(levelPath);
  if (components.empty()) return defaultInfo_;
  const auto found = details_.find(components[0]);
  if (found == details_.end()) return defaultInfo_;
  const Details& area = found->second;
  AreaInfo info;
  info.name = area.name;
  info.banner = area.banner;
  info.areaKey = components[0];
  info.world = area.world;
  info.town = area.town;
  info.disconnected = area.disconnected;
  // The second component must equal a listed transition exactly, extension included. A path with
  // only an area name is not a transition room.
  info.transitionRoom = components.size() > 1 && area.transitions.count(components[1]) != 0;
  info.mapColor = area.mapColor;
  info.mapHighlight = area.mapHighlight;
  return info;
}

} // namespace Velkor
