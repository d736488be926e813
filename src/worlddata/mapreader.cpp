/*
 * The map file is read once, when the reader is constructed, into one table of rooms per world;
 * later calls answer from memory. Required values throw when they are absent, while lists and the
 * hide flag may be left out. Both public queries go through the same range check on the world
 * number.
 */
#include "worlddata/mapreader.h"

#include "core/jsonio.h"

#include <stdexcept>

namespace Velkor::Map {

namespace {

using boost::property_tree::ptree;

// Doors are read with sized false and keep a width and height of 0; portals must have both.
PortalData ReadPortal(const ptree& node, bool sized) {
  PortalData portal;
  portal.x = node.get<float>("x");
  portal.y = node.get<float>("y");
  if (sized) {
    portal.width = node.get<float>("width");
    portal.height = node.get<float>("height");
  }
  portal.id = node.get<std::string>("id");
  portal.hide = node.get_optional<bool>("hide").value_or(false);
  return portal;
}

RoomData ReadRoom(const ptree& node) {
  RoomData room;
  room.placement = node.get<int>("placement");
  room.x = node.get<float>("x");
  room.y = node.get<float>("y");
  room.width = node.get<float>("width");
  room.height = node.get<float>("height");
  // An absent list leaves the room's list empty. Array elements have empty keys in a property
  // tree, so only the values are used.
  if (const auto icons = node.get_child_optional("icons"))
    for (const auto& icon : *icons) room.icons.push_back(icon.second.data());
  if (const auto consumables = node.get_child_optional("consumables"))
    for (const auto& [name, list] : *consumables)
      for (const auto& item : list) room.consumables[name].push_back(item.second.data());
  if (const auto portals = node.get_child_optional("portals"))
    for (const auto& portal : *portals) room.portals.push_back(ReadPortal(portal.second, true));
  if (const auto doors = node.get_child_optional("doors"))
    for (const auto& door : *doors) room.doors.push_back(ReadPortal(door.second, false));
  return room;
}

} // namespace

std::vector<World> DeserializeWorlds(const std::string& path) {
  const ptree tree = Json::ReadFile(path);
  std::vector<World> worlds;
  // Room keys such as "town-1/ending.level" hold dots, so children are walked, never looked up by path.
  for (const auto& entry : tree.get_child("worlds")) {
    World world;
    for (const auto& [key, room] : entry.second) world[key] = ReadRoom(room);
    worlds.push_back(std::move(world));
  }
  return worlds;
}

MapReader::MapReader(const std::string& path) : worlds_(DeserializeWorlds(path)) {}

std::size_t MapReader::worldCount() const { return worlds_.size(); }

// Negative numbers are refused before the cast to an unsigned type. The reference stays valid as
// long as the reader does.
const World& MapReader::world(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= worlds_.size())
    throw std::out_of_range("No world " + std::to_string(index) + " in the map");
  return worlds_[static_cast<std::size_t>(index)];
}

World MapReader::rooms(int index) const { return world(index); }

std::unordered_map<std::string, unsigned long> MapReader::roomCount(int index) const {
  const World& rooms = world(index);
  // Rooms the map does not list but the discovery percentage counts.
  std::unordered_map<std::string, unsigned long> counts;
  if (index == 0) counts = {{"the-void", 7}, {"deep-jungle", 5}, {"magnus-space", 6}, {"dark-mine", 33}};
  else if (index == 1) counts = {{"ardur", 10}};
  // The area is the part of the key before the slash, so "town-1/ending.level" counts for
  // "town-1". A key without a slash counts as a whole. Rooms of an area preset above are added to
  // its starting number.
  for (const auto& room : rooms) ++counts[room.first.substr(0, room.first.find('/'))];
  return counts;
}

} // namespace Velkor::Map
