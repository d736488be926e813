#pragma once

#include <memory>

namespace Velkor {

struct GameContext;

namespace Map {
class Component;
}

namespace UI {

class MapPlayer;
struct HoverCornerImpl;

// Four corner brackets around a room of the map page, where the room was last drawn.
class HoverCorner {
public:
  // (x, y): the grid anchor of the page's clip rectangle.
  HoverCorner(GameContext* context, MapPlayer* player, float x, float y);
  ~HoverCorner();
  HoverCorner(const HoverCorner&) = delete;
  HoverCorner& operator=(const HoverCorner&) = delete;

  // Nothing for no room, or for one the map does not show.
  void draw(double dt, Map::Component* room);

private:
  std::unique_ptr<HoverCornerImpl> impl_;
};

} // namespace UI
} // namespace Velkor
