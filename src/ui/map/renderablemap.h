#pragma once

#include "core/vec.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace Map {
class Component;
}

namespace UI {

class MapPlayer;
struct RenderableMapImpl;

// The map view both map screens draw through: every world of "data/map.json" with the
// areas of "data/config.json", drawn around the player's room from the profile's
// exploration record, with the view state the map page changes (zoom, pan, shown layer,
// icons) and the marks the player puts on rooms (kept in the profile).
class RenderableMap {
public:
  // 0 the map page's clip rectangle, 1 the minimap's; any other clips everything.
  using Mode = int;
  static constexpr Mode PAGE = 0;
  static constexpr Mode MINIMAP = 1;

  // queryHalfWidth and queryHalfHeight: the box around the view's centre, map units at
  // zoom 1, in which rooms are looked up. (anchorX, anchorY) places the page's clip
  // rectangle. blinking: the player's room blinks.
  RenderableMap(GameContext* context, MapPlayer* player, float queryHalfWidth, float queryHalfHeight, float anchorX,
                float anchorY, bool blinking);
  ~RenderableMap();
  RenderableMap(const RenderableMap&) = delete;
  RenderableMap& operator=(const RenderableMap&) = delete;

  // Zoom level 3, the player's layer, no pan.
  void reset();
  // Pan units: one moves the point under the view's centre by 16 map units.
  void move(float dx, float dy);
  void translateGrid(float x, float y);
  void zoomIn();
  void zoomOut();
  int zoomLevel() const;
  // Pan units per frame-second (before the page's factor 50) for arrows held that long.
  float panVelocity(double heldSeconds) const;
  // From the player's layer to the other one, then back and forth between the two.
  void toggleLayer();
  void alpha(float opacity);
  void toggleIcons();
  void setRenderIcons(bool on);
  // Where the last render found the player, in the form the profile keeps a place of
  // death: map x negated, map y. (0, 0) before the first.
  Point playerMapCoordinates() const;
  bool currentRoomIsMapped() const;
  // Whether the area of the player's room lies in a world the map has.
  bool playerWorldOnMap() const;

  void render(double dt, Mode mode);
  // The last rendered room and player position again, frozen.
  void renderStatic(Mode mode);
  // The page keeps what its rooms drew and hands it to the renderer again while the view
  // stays; after a change to the exploration record from outside, call this so the next
  // render draws every room afresh.
  void redrawAll();

  // The room under the view's centre on the shown layer, or null.
  Map::Component* focusedMap();
  void markFocusedMap(const std::string& icon);
  bool focusedMapMarked() const;
  void clearFocusedMapMark();

private:
  std::unique_ptr<RenderableMapImpl> impl_;
};

} // namespace UI
} // namespace Velkor
