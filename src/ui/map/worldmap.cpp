/*
 * Builds a room component for each level of one world, measures the extent they cover and indexes
 * them in a quadtree sized from it. The component table owns the rooms while the tree holds bare
 * pointers to them, so both are filled together in the constructor and move together.
 */
#include "ui/map/worldmap.h"

#include "profile/profile.h"
#include "worlddata/areainfoconfiguration.h"

#include <algorithm>

namespace Velkor::UI {

namespace {

// A box is anchored at its left and top edges with y growing upwards: a room at y 10 of height 4
// gets box y 14.
BoundingBox BoxOf(Map::Component* room) {
  return BoundingBox{room->x(), room->y() + room->height(), room->width(), room->height()};
}

} // namespace

WorldMap::WorldMap(GameContext* context, Profile* profile, const Map::World& rooms, AreaInfoConfiguration* areas,
                   bool blinking) {
  // The bounds always take in the map origin.
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  // The tree needs its bounds first, and those are known only after the last room is measured, so
  // insertion waits for a second pass.
  std::vector<Map::Component*> order;
  for (const auto& [level, room] : rooms) {
    auto component =
        std::make_unique<Map::Component>(level, profile, context, room, areas->resolveFromPath(level), blinking);
    std::string icon;
    if (profile->roomIcon(level, &icon)) component->setMark(icon);
    maxX = std::max(maxX, component->x() + component->width());
    minX = std::min(minX, component->x());
    maxY = std::max(maxY, component->y() + component->height());
    minY = std::min(minY, component->y());
    order.push_back(component.get());
    components_.emplace(level, std::move(component));
  }
  // From the left and top edges the box reaches one and a half times the rooms' extent.
  bounds_ = BoundingBox{minX - 1.0f, maxY + 1.0f, 1.5f * (maxX - minX), 1.5f * (maxY - minY)};
  tree_ = std::make_unique<QuadTree<Map::Component*>>(bounds_, BoxOf, 0);
  for (Map::Component* component : order) tree_->insert(component);
}

WorldMap::~WorldMap() = default;
WorldMap::WorldMap(WorldMap&& other) noexcept = default;
WorldMap& WorldMap::operator=(WorldMap&& other) noexcept = default;

bool WorldMap::has(const std::string& level) const { return components_.count(level) != 0; }

Map::Component* WorldMap::mapComponent(const std::string& level) const { return components_.at(level).get(); }

void WorldMap::query(const BoundingBox& box, std::unordered_set<Map::Component*>* out) const {
  tree_->query(box, out, true);
}

} // namespace Velkor::UI
