#pragma once

#include "core/boundingbox.h"
#include "physics/quadtree.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapreader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Velkor {

class AreaInfoConfiguration;
class Profile;
struct GameContext;

namespace UI {

// The drawable rooms of one world of the map, by level path, with a quadtree over them
// in map units so that a view touches only the rooms near it. Built once, never changed.
class WorldMap {
public:
  // Every room becomes a component of its area; a mark the profile holds is put on it.
  WorldMap(GameContext* context, Profile* profile, const Map::World& rooms, AreaInfoConfiguration* areas,
           bool blinking);
  ~WorldMap();
  WorldMap(WorldMap&& other) noexcept;
  WorldMap& operator=(WorldMap&& other) noexcept;
  WorldMap(const WorldMap&) = delete;
  WorldMap& operator=(const WorldMap&) = delete;

  bool has(const std::string& level) const;
  // std::out_of_range for a room of another world.
  Map::Component* mapComponent(const std::string& level) const;
  // Empties out, then adds every room whose box overlaps the box. A room outside the
  // tree's bounds is never found here.
  void query(const BoundingBox& box, std::unordered_set<Map::Component*>* out) const;
  const BoundingBox& bounds() const { return bounds_; }

private:
  BoundingBox bounds_;
  std::unique_ptr<QuadTree<Map::Component*>> tree_;
  std::unordered_map<std::string, std::unique_ptr<Map::Component>> components_;
};

} // namespace UI
} // namespace Velkor
