/*
 * Draws one room of the map: its rectangle, doors, portals, item icons, an optional mark and the
 * place of death. The constructor loads a surface for each part, and the render calls place them
 * anew each frame from the map offset, pan, zoom and translation. Zoom, opacity, translation and
 * clip bounds are shared state and have to be set before drawing. Visited and unvisited rooms take
 * separate render paths, and lastSeenArea() reports the rectangle from the path in use.
 */
#include "ui/map/mapcomponent.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "worlddata/mapkeys.h"
#include "worlddata/colormap.h"

#include <cmath>

namespace Velkor::Map {

namespace {

constexpr int BLINK_TIMER = 1;
constexpr double BLINK_SECONDS = 0.5;
const Color UNVISITED_GREY(100, 100, 100);
// Drawn with no portal markers.
const char* const NO_PORTAL_ROOMS[] = {"necromancer/out-trident-top-02.level",
                                       "necromancer/out-trident-left-01.level"};

// The gaps are tiny but ordered: dimmed room, dimmed icon, room, door or used portal, icon,
// marker. The skull adds its lift to the room's depth, which gives 0.99992, between doors and
// icons. A changed value has to keep this order.
constexpr float ROOM_DEPTH = 0.9999f;
constexpr float DIMMED_ROOM_DEPTH = 0.9998f;
constexpr float DOOR_DEPTH = 0.99991f;
constexpr float USED_PORTAL_DEPTH = 0.99991f;
constexpr float ICON_DEPTH = 0.99993f;
constexpr float DIMMED_ICON_DEPTH = 0.99981f;
constexpr float SKULL_LIFT = 0.00002f;
constexpr float MARKER_DEPTH = 0.99998f;
constexpr float DIMMED = 0.25f;
constexpr float ICON_CELLS = 0.5f;

// Compares whole path parts, so "a/_hidden/b.level" matches while "a/_hidden2/b.level" and
// "a/_hidden.level" do not.
bool HasHiddenComponent(const std::string& level) {
  size_t start = 0;
  while (start <= level.size()) {
    const size_t slash = level.find('/', start);
    const size_t end = slash == std::string::npos ? level.size() : slash;
    if (level.compare(start, end - start, "_hidden") == 0) return true;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

// A surface without an animation is left as it is.
void SetTrack(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

Component::Component(const std::string& level, Profile* profile, GameContext* context, const RoomData& room,
                     const AreaInfo& area, bool blinking)
    : blinking_(blinking),
      areaInfo_(area),
      level_(level),
      isHidden_(HasHiddenComponent(level)),
      profile_(profile),
      context_(context),
      room_(room) {
  // These calls use context_, level_ and areaInfo_, also for their error messages, so they stand
  // in the body, where the members are already set.
  areaSurface_ = paletteSurface(area.mapColor);
  highlightSurface_ = paletteSurface(area.mapHighlight);
  unvisitedSurface_ = paletteSurface(UNVISITED_GREY);
  // The callback holds this, so the component must stay at its address while the timer can fire.
  timers_.registerAndStart(BLINK_TIMER, BLINK_SECONDS, [this] { flipBlink(); });
  // Inside this loop room is a path from the list and hides the RoomData parameter of the same
  // name.
  for (const char* room : NO_PORTAL_ROOMS)
    if (level_ == room) drawPortals_ = false;

  for (const std::string& icon : room.icons) {
    std::unique_ptr<Surface> surface = guiSurface(icon);
    surface->translate(AXIS_Z, 1.0f);
    surface->scaleGrid(ICON_CELLS, ICON_CELLS);
    iconSurfaces_.push_back(std::move(surface));
  }
  // Decided once, here: a component built before a death does not gain a skull later.
  if (profile->getRoomOfDeath() == level) skullSurface_ = guiSurface(Keys::Map::SKULL);
  for (const PortalData& portal : room.portals) {
    if (portal.hide) continue;
    // Set only when there is a portal to show; render() reads it just for markers, which exist
    // only in that case.
    portalColor_ = PortalColor(area.mapColor);
    std::unique_ptr<Surface> marker = paletteSurface(portalColor_);
    marker->translate(AXIS_Z, 1.0f);
    // Room data counts 16 units to a grid cell, so a portal 32 wide covers 2 cells before zoom.
    marker->scaleGrid(portal.width / 16.0f, portal.height / 16.0f);
    portalMarkers_.emplace_back(portal, std::move(marker));
  }
  for (const PortalData& door : room.doors) {
    if (door.hide) continue;
    std::unique_ptr<Surface> icon = guiSurface(Keys::Map::DOOR);
    icon->translate(AXIS_Z, DOOR_DEPTH);
    doorIcons_.emplace_back(door, std::move(icon));
  }
}

Component::~Component() = default;

// The map names its resources itself, so a missing one is a content error of this room.
std::unique_ptr<Surface> Component::guiSurface(const std::string& resource) {
  if (context_->resources.count(resource) == 0)
    throw EngineException("Map room " + level_ + ": the resource pack has no " + resource);
  std::unique_ptr<Surface> surface = UI::MakeGuiSurface(context_, resource);
  // Clipping is switched on for every surface made here, but the bounds arrive later through
  // setClipBounds().
  surface->enableClipping();
  return surface;
}

std::unique_ptr<Surface> Component::paletteSurface(const Color& color) {
  std::string tile;
  try {
    tile = colorKey(color.red, color.green, color.blue);
  } catch (const EngineException& e) {
    // The colour lookup knows neither room nor area, so both are added to its message to make a
    // bad map colour easy to find.
    throw EngineException("Map room " + level_ + " of area " + areaInfo_.areaKey + ": " + e.what());
  }
  return guiSurface(tile);
}

// The callback restarts its own timer, so the phase keeps flipping. Two flips of half a second
// make one full cycle. Time runs only through the render calls.
void Component::flipBlink() {
  blinkPhase_ = blinkPhase_ == 0 ? 1 : 0;
  timers_.restart(BLINK_TIMER);
}

// Returns the lower left corner and the half extents; the height is negative, as placeRoom()
// scales it that way. HoverCorner doubles both to reach the far corners.
std::array<float, 4> Component::lastSeenArea() const {
  const Surface* surface = drawnVisited_ ? areaSurface_.get() : unvisitedSurface_.get();
  const Vector3& corner = surface->translation();
  const auto [halfWidth, halfHeight] = surface->scaling();
  return {corner.x, corner.y, halfWidth, halfHeight};
}

void Component::translateGrid(float x, float y) {
  translationX_ = x;
  translationY_ = y;
}

void Component::updateClipBounds(Surface* surface, float top, float right, float bottom, float left) {
  if (surface) surface->clipBounds(top, right, bottom, left);
}

void Component::setClipBounds(float top, float right, float bottom, float left) {
  // Equal bounds are skipped to save the walk over all surfaces. clipKnown_ is false until the
  // first call and after a new mark, which forces a full pass.
  if (clipKnown_ && clip_[0] == top && clip_[1] == right && clip_[2] == bottom && clip_[3] == left) return;
  clipKnown_ = true;
  clip_[0] = top;
  clip_[1] = right;
  clip_[2] = bottom;
  clip_[3] = left;
  // The mark and the skull may be null; updateClipBounds() passes over those.
  for (Surface* surface : {areaSurface_.get(), highlightSurface_.get(), unvisitedSurface_.get(),
                           markSurface_.get(), skullSurface_.get()})
    updateClipBounds(surface, top, right, bottom, left);
  for (auto& icon : iconSurfaces_) updateClipBounds(icon.get(), top, right, bottom, left);
  for (auto& marker : portalMarkers_) updateClipBounds(marker.second.get(), top, right, bottom, left);
  for (auto& door : doorIcons_) updateClipBounds(door.second.get(), top, right, bottom, left);
}

void Component::setMark(const std::string& icon) {
  // A mark already set stays, even for another icon; clearMark() has to come first to change it.
  if (markSurface_) return;
  if (context_->resources.count(icon) == 0) {
    // Warns once per missing icon, as the same request may come again and again. Unlike the room's
    // own resources, a missing mark does not stop the map.
    if (missingMark_ != icon)
      Log::Write(Log::warn, "The mark on map room " + level_ + " is not drawn: the resource pack has no " + icon);
    missingMark_ = icon;
    return;
  }
  markSurface_ = guiSurface(icon);
  // The new surface has no bounds yet. Without this, a call with unchanged bounds would return
  // early and the mark would stay unclipped.
  clipKnown_ = false;
  markSurface_->translate(AXIS_Z, 1.0f);
  markSurface_->scaleGrid(ICON_CELLS, ICON_CELLS);
}

void Component::clearMark() { markSurface_.reset(); }

std::unique_ptr<Surface> Component::colorClipSurface(unsigned char red, unsigned char green, unsigned char blue) {
  return paletteSurface(Color(red, green, blue));
}

void Component::placeRoom(Surface* surface, float mapX, float mapY, float panX, float panY) const {
  // Units become cells, then pan and zoom apply, and the translation comes last, unzoomed. With
  // zoom 2, mapX 0, room x 32, panX 1 and translation -5, x is 2 * (2 + 1) - 5 = 1. The old z is
  // passed back in, so the depth survives.
  surface->translateGrid(zoom_ * ((mapX + room_.x) / 16.0f + panX) + translationX_,
                         zoom_ * ((room_.y - mapY) / 16.0f + panY) + translationY_, surface->translation(AXIS_Z));
  // Map y grows upward, so the rectangle extends up from the room's lower edge.
  surface->scaleGrid(zoom_ * room_.width / 16.0f, -zoom_ * room_.height / 16.0f);
}

void Component::scaleSurfaceToRoom(Surface* surface, float mapX, float mapY, float panX, float panY) {
  placeRoom(surface, mapX, mapY, panX, panY);
  // Replaces the depth that placeRoom() kept with one that depends on the room's layer alone, not
  // on the layer being viewed.
  surface->translate(AXIS_Z, room_.placement != 0 ? 0.998f : 0.999f);
}

// (x, y) is the rectangle's upper-left corner, unlike a room's.
void Component::setupSurface(Surface* surface, float x, float y, float w, float h, float mapX, float mapY, float panX,
                             float panY) const {
  // Subtracting h turns the upper edge into the lower one: y 40 with height 16 starts at 24 and
  // grows up from there.
  surface->translateGrid(zoom_ * ((x + mapX) / 16.0f + panX) + translationX_,
                         zoom_ * ((y - h - mapY) / 16.0f + panY) + translationY_, surface->translation(AXIS_Z));
  surface->scaleGrid(zoom_ * w / 16.0f, -zoom_ * h / 16.0f);
}

// The row is centred over the room; its spacing and the icons' size stay the same at any zoom.
void Component::placeIcon(Surface* surface, float mapX, float mapY, float panX, float panY, size_t index,
                          size_t count) const {
  const float n = static_cast<float>(count);
  const float k = static_cast<float>(index);
  // The terms for the row stand outside the zoom factor, which keeps them constant. A lone icon
  // starts 0.25 cells left of the room's middle; three start at -0.5, -0.1 and 0.3. Dividing the
  // height by 32 gives half the room's height in cells.
  surface->translateGrid(
      zoom_ * ((room_.x + room_.width / 2.0f + mapX) / 16.0f + panX) - (n + 1.0f) * 0.125f + k * 0.4f + translationX_,
      zoom_ * ((room_.y - mapY) / 16.0f + panY + room_.height / 32.0f) + 0.25f + translationY_,
      surface->translation(AXIS_Z));
}

void Component::renderIcon(double dt, Surface* surface, float mapX, float mapY, float panX, float panY, bool dimmed,
                           size_t index, size_t count) {
  placeIcon(surface, mapX, mapY, panX, panY, index, count);
  // Has to follow placeIcon(), which carries over whatever depth the surface had on the last
  // frame.
  surface->translate(AXIS_Z, dimmed ? DIMMED_ICON_DEPTH : ICON_DEPTH);
  surface->alpha(dimmed ? DIMMED * opacity_ : opacity_);
  context_->renderer->draw(surface, dt);
}

// An icon is taken when every flag listed for it is set; an empty list means always.
bool Component::taken(const std::string& icon) const {
  // An icon that is not listed as a consumable can never be taken, so it is always shown.
  const auto found = room_.consumables.find(icon);
  if (found == room_.consumables.end()) return false;
  for (const std::string& flag : found->second)
    if (!profile_->getBoolean(flag)) return false;
  return true;
}

void Component::render(double dt, bool current, float mapX, float mapY, float panX, float panY,
                       RoomData::Layer layer, bool showIcons) {
  timers_.reduceTick(dt);
  drawnVisited_ = true;
  // Placed even when the highlight or nothing but the dimmed form is drawn, because lastSeenArea()
  // reads this surface for a visited room.
  placeRoom(areaSurface_.get(), mapX, mapY, panX, panY);
  placeRoom(highlightSurface_.get(), mapX, mapY, panX, panY);
  const bool otherLayer = layer != room_.placement;

  if (!otherLayer) {
    for (Surface* rectangle : {areaSurface_.get(), highlightSurface_.get()}) {
      rectangle->alpha(opacity_);
      rectangle->translate(AXIS_Z, ROOM_DEPTH);
    }
    // The player's room shows its highlight; blinking, it alternates with the area colour.
    const bool showArea = !current || (blinking_ && blinkPhase_ != 0);
    context_->renderer->draw(showArea ? areaSurface_.get() : highlightSurface_.get(), dt);

    for (auto& [door, icon] : doorIcons_) {
      icon->alpha(opacity_);
      // Read from the profile on every frame, so a door opened since the last one changes its
      // picture without a rebuild.
      SetTrack(icon.get(), profile_->doorOpened(level_, door.id) ? "opened" : "closed");
      // The offsets are inside the zoom factor because the door icon grows with the map: at zoom 2
      // it shifts one cell left and two up.
      icon->translateGrid(zoom_ * ((mapX + door.x) / 16.0f + panX - 0.5f) + translationX_,
                          zoom_ * ((door.y - mapY) / 16.0f + panY + 1.0f) + translationY_, DOOR_DEPTH);
      icon->scaleGrid(zoom_, zoom_);
      context_->renderer->draw(icon.get(), dt);
    }

    if (drawPortals_) {
      for (auto& [portal, marker] : portalMarkers_) {
        const bool used = profile_->mapPortalUsed(level_, portal.id);
        marker->color(used ? portalColor_ : UNVISITED_GREY);
        // Local copies, so the widening below does not pile up in the stored portal from frame to
        // frame.
        float w = portal.width;
        float h = portal.height;
        float px = portal.x;
        // A one-unit portal would hardly show: three units wide, centred on it.
        if (std::fabs(w - 1.0f) < 0.001f && std::fabs(h - 1.0f) < 0.001f) {
          // A portal at x 10 with width 1 becomes 9 with width 3, covering 9 to 12 around the old
          // 10 to 11. The height stays 1.
          px -= 1.0f;
          w *= 3.0f;
        }
        marker->alpha(opacity_);
        setupSurface(marker.get(), px, portal.y, w, h, mapX, mapY, panX, panY);
        // An unused portal shares the room's depth and relies on being drawn after it; a used one
        // lies at the door depth.
        marker->translate(AXIS_Z, used ? USED_PORTAL_DEPTH : ROOM_DEPTH);
        context_->renderer->draw(marker.get(), dt);
      }
    }
  } else {
    // On the other layer the room is a faint rectangle without highlight, doors or portals. At
    // opacity 0.8 its alpha is 0.2.
    areaSurface_->alpha(DIMMED * opacity_);
    areaSurface_->translate(AXIS_Z, DIMMED_ROOM_DEPTH);
    context_->renderer->draw(areaSurface_.get(), dt);
  }

  // Taken icons keep their slots in the count, so the row stays where it was.
  const size_t count = iconSurfaces_.size() + (markSurface_ ? 1 : 0);
  size_t slot = 0;
  if (showIcons) {
    for (auto& icon : iconSurfaces_) {
      // The slot does not advance for a taken icon, so later ones close the gap. With three icons
      // and a mark, count is 4; if the second is taken, the others use slots 0 and 1, the mark
      // slot 2, and slot 3 stays empty.
      if (taken(icon->resourceName)) continue;
      renderIcon(dt, icon.get(), mapX, mapY, panX, panY, otherLayer, slot++, count);
    }
  }
  // The mark is drawn even with icons switched off. It then takes slot 0, though the count still
  // includes the icons.
  if (markSurface_) renderIcon(dt, markSurface_.get(), mapX, mapY, panX, panY, otherLayer, slot, count);

  if (skullSurface_) {
    const Vector2 death = profile_->deathPosition();
    skullSurface_->alpha(otherLayer ? DIMMED * opacity_ : opacity_);
    // The half cell left and up is outside the zoom factor, so this shift stays the same at any
    // zoom. The skull does not depend on showIcons.
    skullSurface_->translateGrid(zoom_ * ((mapX - death.x) / 16.0f + panX) - 0.5f + translationX_,
                                 zoom_ * ((death.y - mapY) / 16.0f + panY) + 0.5f + translationY_,
                                 (otherLayer ? DIMMED_ROOM_DEPTH : ROOM_DEPTH) + SKULL_LIFT);
    context_->renderer->draw(skullSurface_.get(), dt);
  }
}

void Component::renderNotVisited(double dt, float mapX, float mapY, float panX, float panY, RoomData::Layer layer) {
  // Leaves before anything is placed, so a hidden room gives no sign of itself until it is drawn
  // as visited.
  if (isHidden_) return;
  // Keeps the blink time running in this path too, although nothing here blinks.
  timers_.reduceTick(dt);
  placeRoom(unvisitedSurface_.get(), mapX, mapY, panX, panY);
  const bool sameLayer = layer == room_.placement;
  // Both the alpha and the depth follow the layer, as in render(), so rooms of the other layer
  // look alike in strength whether visited or not.
  unvisitedSurface_->alpha(sameLayer ? opacity_ : DIMMED * opacity_);
  unvisitedSurface_->translate(AXIS_Z, sameLayer ? ROOM_DEPTH : DIMMED_ROOM_DEPTH);
  context_->renderer->draw(unvisitedSurface_.get(), dt);
}

void Component::renderPlacement(Surface* marker, double dt, float panX, float panY) {
  // Uses no room or map offset: the marker stands at the pan origin, half a cell left and up at
  // any zoom. With zoom 3, panX 2 and translation -5, x is 6 - 5 - 0.5 = 0.5.
  marker->translateGrid(zoom_ * panX + translationX_ - 0.5f, zoom_ * panY + translationY_ + 0.5f, MARKER_DEPTH);
  context_->renderer->draw(marker, dt);
}

} // namespace Velkor::Map
