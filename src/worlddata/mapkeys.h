#pragma once

#include <string>

// The pictures of the map screens (the palette tiles are named by colorKey).
namespace Velkor::Keys::Map {

inline const std::string CROSSHAIR = "RESOURCES\\SPECIAL\\MAP-CROSSHAIR-16X16";
// Tracks "ul", "ur", "ll" and "lr", one corner bracket each.
inline const std::string HOVER_CORNER = "RESOURCES\\SPECIAL\\MAP-HOVER-CORNER-16X16";
// The position marker's track on the HUD icon sheet.
inline const std::string POSITION_TRACK = "map_position";

// Map icons, track "default"; the door has "closed" and "opened" instead.
inline const std::string CHECKPOINT = "RESOURCES\\ICONS\\CHECKPOINT";
inline const std::string MAP_PIECE = "RESOURCES\\ICONS\\MAP";
inline const std::string CHARM_STATION = "RESOURCES\\ICONS\\CHARM-STATION";
inline const std::string ITEM = "RESOURCES\\ICONS\\ITEM";
inline const std::string PORTAL = "RESOURCES\\ICONS\\PORTAL";
inline const std::string RECHARGE_AMMO = "RESOURCES\\ICONS\\RECHARGE-AMMO";
inline const std::string RECHARGE_HEALTH = "RESOURCES\\ICONS\\RECHARGE-HEALTH";
inline const std::string SKULL = "RESOURCES\\ICONS\\SKULL";
inline const std::string DOOR = "RESOURCES\\ICONS\\DOOR";
// The mark the player puts on a room.
inline const std::string USER_MARK = "RESOURCES\\ICONS\\USER_1";

} // namespace Velkor::Keys::Map
