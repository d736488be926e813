#pragma once

#include "core/aggregatetimer.h"
#include "render/color.h"
#include "worlddata/areainfoconfiguration.h"
#include "worlddata/mapreader.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

class Profile;
class Surface;
struct GameContext;

namespace Map {

// One room of the world map as drawn: a rectangle in its area's colour with its doors,
// portal markers, item icons, the player's mark and the skull of the last death; or, seen
// but not visited, a grey rectangle. Positions are map units (16 to a grid cell at zoom
// 1, y up); mapX and mapY are the view's origin (the player's map x negated, its map y).
// Every surface is made here; drawing only places, tints and queues them.
class Component {
public:
  // Throws EngineException naming the room for a resource the pack lacks or an area
  // colour (or the brightened colour of a visible portal) the palette lacks.
  Component(const std::string& level, Profile* profile, GameContext* context, const RoomData& room,
            const AreaInfo& area, bool blinking);
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  float x() const { return room_.x; }
  float y() const { return room_.y; }
  float width() const { return room_.width; }
  float height() const { return room_.height; }
  int placement() const { return room_.placement; }
  const std::string& levelFile() const { return level_; }
  AreaInfo& area() { return areaInfo_; }
  // One component of the level path is "_hidden": never drawn as only seen.
  bool hidden() const { return isHidden_; }
  bool isMarked() { return markSurface_ != nullptr; }
  // Top-left corner and half extents, in screen units, of the rectangle as last placed:
  // the coloured one once the room has been drawn as visited, else the grey one.
  std::array<float, 4> lastSeenArea() const;

  void alpha(float opacity) { opacity_ = opacity; }
  void translateGrid(float x, float y);
  void setZoomLevel(float zoom) { zoom_ = zoom; }
  void setClipBounds(float top, float right, float bottom, float left);

  // Keeps an existing mark whatever the icon. An icon the pack lacks gives no mark and
  // one warning; the profile keeps it.
  void setMark(const std::string& icon);
  void clearMark();

  // Visited: the rectangle (the highlight colour for the player's room, blinking when
  // made so), doors, portals, icons, mark and skull. A room off the shown layer shows
  // its rectangle, icons, mark and skull at a quarter of the opacity.
  void render(double dt, bool current, float mapX, float mapY, float panX, float panY, RoomData::Layer layer,
              bool showIcons);
  // Seen, not visited: the grey rectangle; nothing for a hidden room.
  void renderNotVisited(double dt, float mapX, float mapY, float panX, float panY, RoomData::Layer layer);
  // Advances the room's clock as a draw does, without drawing.
  void tick(double dt) { timers_.reduceTick(dt); }
  // Which of its two looks the blinking player's room shows now.
  int blinkPhase() const { return blinkPhase_; }
  // The view's position marker at the view's centre.
  void renderPlacement(Surface* marker, double dt, float panX, float panY);

  // Placement helpers with the formulas the drawing uses.
  std::unique_ptr<Surface> colorClipSurface(unsigned char red, unsigned char green, unsigned char blue);
  void scaleSurfaceToRoom(Surface* surface, float mapX, float mapY, float panX, float panY);
  void setupSurface(Surface* surface, float x, float y, float w, float h, float mapX, float mapY, float panX,
                    float panY) const;
  void renderIcon(double dt, Surface* surface, float mapX, float mapY, float panX, float panY, bool dimmed,
                  size_t index, size_t count);
  static void updateClipBounds(Surface* surface, float top, float right, float bottom, float left);

private:
  using Marker = std::pair<PortalData, std::unique_ptr<Surface>>;

  std::unique_ptr<Surface> guiSurface(const std::string& resource);
  std::unique_ptr<Surface> paletteSurface(const Color& color);
  void placeRoom(Surface* surface, float mapX, float mapY, float panX, float panY) const;
  void placeIcon(Surface* surface, float mapX, float mapY, float panX, float panY, size_t index, size_t count) const;
  bool taken(const std::string& icon) const;
  void flipBlink();

  Color portalColor_;
  bool blinking_;
  int blinkPhase_ = 0;
  float opacity_ = 1.0f;
  float zoom_ = 1.0f;
  float translationX_ = 0.0f;
  float translationY_ = 0.0f;
  bool drawnVisited_ = false;
  bool drawPortals_ = true;
  // The clip bounds the surfaces were last given; a new surface clears clipKnown_.
  bool clipKnown_ = false;
  float clip_[4] = {};
  AreaInfo areaInfo_;
  AggregateTimer timers_;
  std::string level_;
  bool isHidden_ = false;
  Profile* profile_;
  GameContext* context_;
  std::vector<Marker> doorIcons_;
  std::vector<Marker> portalMarkers_;
  std::unique_ptr<Surface> areaSurface_;
  std::unique_ptr<Surface> highlightSurface_;
  std::unique_ptr<Surface> unvisitedSurface_;
  std::unique_ptr<Surface> markSurface_;
  std::unique_ptr<Surface> skullSurface_;
  std::vector<std::unique_ptr<Surface>> iconSurfaces_;
  RoomData room_;
  // A mark icon already reported missing.
  std::string missingMark_;
};

} // namespace Map
} // namespace Velkor
