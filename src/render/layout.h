#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/camera.h"
#include "core/resource.h"

namespace Velkor {

class Surface;

// The connection strings of one edge portal.
struct EdgePortalData {
  std::string sourceId;    // the portal's own id in its room
  std::string targetId;    // the portal in the target room at which the player arrives
  std::string sourceLevel; // the level holding the portal, as its file records it
  std::string targetLevel;
};

// One room as read from its level file. A plain value: it owns its strings, lists and
// maps but none of the surfaces it lists; the room built from it takes those over.
struct SurfaceLayout {
  std::unordered_map<std::string, SurfaceProperty> properties; // by atlas key
  std::vector<Surface*> surfaces;                               // in file order
  Surface* backdrop = nullptr;
  Bounds levelBounds;
  Bounds viewBounds;
  std::string levelName;
  bool hasRoomScript = false;
  std::string roomScript;
  std::string backdropName;
  int32_t backgroundTrack = 0; // sound type of the room's music
  std::vector<std::string> nameList;
  std::unordered_map<std::string, std::vector<std::string>> nameGroups;
  std::unordered_map<std::string, Surface*> portalsBySourceId; // door arrivals
  std::unordered_map<std::string, Surface*> edgePortals;
  std::unordered_map<Surface*, EdgePortalData> edgePortalData;
};

// Deletes the surfaces and the backdrop of a layout that is not handed on, and
// empties those two fields; the portal tables are left pointing at nothing.
void FreeSurfaces(SurfaceLayout& layout);

} // namespace Velkor
