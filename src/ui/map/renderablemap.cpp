#include "ui/map/renderablemap.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "physics/culling.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/drawrecording.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapkeys.h"
#include "ui/map/mapplayer.h"
#include "ui/map/utils.h"
#include "ui/map/worldmap.h"
#include "worlddata/areainfoconfiguration.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace Velkor::UI {

namespace {

const std::string AREA_FILE = "data/config.json";
constexpr std::array<float, 6> ZOOM_FACTORS = {0.125f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f};
constexpr int DEFAULT_ZOOM = 3;
constexpr int MAX_ZOOM = 5;
// The focus search looks for rooms in this square around the view's centre (map units).
constexpr float FOCUS_BOX = 300.0f;

struct Clip {
  float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
};

Clip ClipOf(const GridCoordSystem::GridElement& element) {
  const auto ndc = GridCoordSystem::TranslateGridToNdc(element);
  return {ndc.y, ndc.x + ndc.w, ndc.y - ndc.h, ndc.x};
}

} // namespace

// The rooms of a world in a box, kept while the box stays: the rooms never move, and
// between pans and zooms every frame asks for the same box. A fresh set per box, so the
// rooms come in the order a fresh query gives.
struct RoomsInBox {
  const std::unordered_set<Map::Component*>& around(const WorldMap* world, const BoundingBox& box) {
    if (world != world_ || box.x != box_.x || box.y != box_.y || box.width != box_.width ||
        box.height != box_.height) {
      rooms_ = std::unordered_set<Map::Component*>();
      world->query(box, &rooms_);
      world_ = world;
      box_ = box;
    }
    return rooms_;
  }

private:
  const WorldMap* world_ = nullptr;
  BoundingBox box_{};
  std::unordered_set<Map::Component*> rooms_;
};

// What the page's rooms looked like when last drawn: the quads they gave and the rooms
// whose clocks the draw advanced, with everything the look depends on. While that stays
// and the player's room keeps its blink phase, the renderer is handed the same quads
// again instead of every surface. The exploration record only changes while the page
// is open through the page's own marks, which forget the picture, as does opening.
struct DrawnRooms {
  struct View {
    const WorldMap* world = nullptr;
    Map::Component* current = nullptr;
    Profile* profile = nullptr;
    float at[2] = {};
    float zoom = 0.0f, panX = 0.0f, panY = 0.0f, translationX = 0.0f, translationY = 0.0f, opacity = 0.0f;
    int shown = 0;
    bool icons = false;

    bool operator==(const View& o) const {
      return world == o.world && current == o.current && profile == o.profile && at[0] == o.at[0] &&
             at[1] == o.at[1] && zoom == o.zoom && panX == o.panX && panY == o.panY &&
             translationX == o.translationX && translationY == o.translationY && opacity == o.opacity &&
             shown == o.shown && icons == o.icons;
    }
  };

  bool valid = false;
  View view;
  // The view of the frame before: quads are only kept once the view holds still for two
  // frames, so that panning does not pay for keeping what the next frame throws away.
  View lastView;
  int blinkPhase = 0;
  DrawRecording quads;
  // The rooms a draw advances, in its order. While the quads are replayed only the
  // player's room, whose blink shows, advances at once; the others are given the same
  // steps a slice a frame (owed and paid), and all of them before the next fresh draw.
  std::vector<Map::Component*> ticked;
  std::vector<double> owed;
  std::vector<size_t> paid;
  size_t nextToPay = 0;

  void startOwing() {
    owed.clear();
    paid.assign(ticked.size(), 0);
    nextToPay = 0;
  }

  void owe(Map::Component* current, double dt) {
    owed.push_back(dt);
    current->tick(dt);
    const size_t slice = std::max<size_t>(64, ticked.size() / 16);
    for (size_t n = 0; n < slice && nextToPay < ticked.size(); ++n, ++nextToPay) payRoom(nextToPay, current);
    if (nextToPay < ticked.size()) return;
    // A round is over: every room has had the steps owed before it began.
    nextToPay = 0;
    const size_t settled = paid.empty() ? owed.size() : *std::min_element(paid.begin(), paid.end());
    owed.erase(owed.begin(), owed.begin() + static_cast<std::ptrdiff_t>(settled));
    for (size_t& p : paid) p -= settled;
  }

  void payAll(Map::Component* current) {
    for (size_t i = 0; i < ticked.size(); ++i) payRoom(i, current);
    startOwing();
  }

private:
  void payRoom(size_t i, Map::Component* current) {
    if (ticked[i] != current)
      for (size_t step = paid[i]; step < owed.size(); ++step) ticked[i]->tick(owed[step]);
    paid[i] = owed.size();
  }
};

struct RenderableMapImpl {
  RenderableMapImpl(GameContext* context, MapPlayer* player, float halfWidth, float halfHeight, float anchorX,
                    float anchorY, bool blinking)
      : queryHalfWidth(halfWidth),
        queryHalfHeight(halfHeight),
        context(context),
        player(player),
        anchorX(anchorX),
        anchorY(anchorY),
        areas(AREA_FILE) {
    marker = util::MapSurface(context, Keys::Hud::HUD_ELEMS);
    marker->enableClipping();
    if (marker->animation) marker->animation->setTrack(Keys::Map::POSITION_TRACK, false, true, false);
    const Map::MapReader reader(Map::MAP_FILE);
    for (size_t world = 0; world < reader.worldCount(); ++world)
      worlds.emplace_back(context, player->getProfile(), reader.rooms(static_cast<int>(world)), &areas, blinking);
  }

  float zoom() const { return ZOOM_FACTORS[static_cast<size_t>(zoomLevel)]; }
  Profile* profile() const { return player->getProfile(); }

  // The world of an area, null (reported once) when the map has no such world.
  WorldMap* worldOf(const AreaInfo& area) {
    if (area.world >= 0 && static_cast<size_t>(area.world) < worlds.size())
      return &worlds[static_cast<size_t>(area.world)];
    if (reportedWorlds.insert(area.areaKey).second)
      Log::Write(Log::warn, "Area " + area.areaKey + " lies in world " + std::to_string(area.world) +
                                ", which the map does not have (" + std::to_string(worlds.size()) +
                                " worlds): it is off the map");
    return nullptr;
  }

  void refresh() {
    currentRoom = player->currentlyIn();
    currentArea = areas.resolveFromPath(currentRoom);
    currentWorld = worldOf(currentArea);
  }

  bool roomOnMap() const { return currentWorld != nullptr && currentWorld->has(currentRoom); }

  int shownLayer(int playerLayer) const { return layerMode == 1 ? 1 : layerMode == 2 ? 0 : playerLayer; }

  Clip clipFor(RenderableMap::Mode mode) const {
    if (mode == RenderableMap::PAGE)
      return ClipOf({translationX + anchorX - 6.0f, translationY + anchorY - 0.5f, 0.0f, 42.0f, 20.0f});
    if (mode == RenderableMap::MINIMAP)
      return ClipOf({translationX - 3.25f, translationY + 3.5f, 0.0f, 6.0f, 6.0f});
    return Clip{};
  }

  void renderInternally(Map::Component* current, RenderableMap::Mode mode, Point at, double dt) {
    if (current == nullptr) return;
    const int playerLayer = current->placement();
    const float z = zoom();
    const int shown = shownLayer(playerLayer);
    Profile* slot = profile();
    SurfaceRenderer* renderer = context->renderer;
    const bool page = mode == RenderableMap::PAGE;
    bool keep = false;
    DrawnRooms::View view;
    if (page) {
      view = DrawnRooms::View{currentWorld, current, slot, {at.x, at.y}, z, panX, panY, translationX,
                              translationY, opacity, shown, renderIcons};
      if (drawn.valid && drawn.view == view) {
        drawn.owe(current, dt);
        if (current->blinkPhase() == drawn.blinkPhase && renderer->replay(drawn.quads)) {
          renderMarker(current, playerLayer, dt);
          return;
        }
        // Drawn afresh below; the clocks have moved on already.
        dt = 0.0;
      }
      drawn.payAll(drawn.view.current);
      drawn.valid = false;
      drawn.ticked.clear();
      keep = drawn.lastView == view;
      drawn.lastView = view;
      if (keep) renderer->record(&drawn.quads);
    }

    const std::unordered_set<Map::Component*>& rooms =
        inView.around(currentWorld, CreateCenteredBB(current->x() + current->width() / 2.0f - 16.0f * panX,
                                                     current->y() - 16.0f * panY, 2.0f * queryHalfWidth / z,
                                                     2.0f * queryHalfHeight / z));
    const Clip clip = clipFor(mode);
    marker->clipBounds(clip.top, clip.right, clip.bottom, clip.left);
    std::string icon;
    for (Map::Component* room : rooms) {
      room->alpha(opacity);
      room->translateGrid(translationX + 0.5f, translationY - 0.5f);
      room->setClipBounds(clip.top, clip.right, clip.bottom, clip.left);
      room->setZoomLevel(z);
      const std::string& level = room->levelFile();
      if (room->area().disconnected) continue;
      if (slot->roomVisited(level)) {
        if (slot->roomIcon(level, &icon)) room->setMark(icon);
        else room->clearMark();
        room->render(dt, level == currentRoom, at.x, at.y, panX, panY, shown, renderIcons);
        if (keep) drawn.ticked.push_back(room);
      } else if (slot->roomVisible(level)) {
        room->renderNotVisited(dt, at.x, at.y, panX, panY, shown);
        if (keep && !room->hidden()) drawn.ticked.push_back(room);
      }
    }
    if (keep) {
      renderer->record(nullptr);
      drawn.valid = drawn.quads.still;
      drawn.startOwing();
      drawn.view = view;
      drawn.blinkPhase = current->blinkPhase();
    }
    renderMarker(current, playerLayer, dt);
  }

  void renderMarker(Map::Component* current, int playerLayer, double dt) {
    // Off the player's layer the marker shows at half strength.
    float factor = 1.0f;
    if (layerMode == 1 && playerLayer != 1) factor = 0.5f;
    if (layerMode == 2 && playerLayer != 0) factor = 0.5f;
    marker->alpha(factor * opacity);
    current->renderPlacement(marker.get(), dt, panX, panY);
  }

  // The room under the view's centre on the shown layer: the candidates whose box holds
  // that point strictly, in the set's order, the first on the layer wins.
  Map::Component* focus() {
    refresh();
    if (!roomOnMap()) return nullptr;
    Map::Component* c = currentWorld->mapComponent(currentRoom);
    const float px = c->x() + player->levelTraversalInX() * c->width();
    const float py = c->y() + player->levelTraversalInY() * c->height();
    const Point focus{px - 16.0f * panX, py - 16.0f * panY};
    const std::unordered_set<Map::Component*>& candidates =
        nearFocus.around(currentWorld, CreateCenteredBB(focus.x, focus.y, FOCUS_BOX, FOCUS_BOX));
    const int wanted = shownLayer(c->placement());
    const Culling culling;
    for (Map::Component* room : candidates) {
      const BoundingBox box{room->x(), room->y() + room->height(), room->width(), room->height()};
      if (culling.containsPoint(box, focus) && room->placement() == wanted) return room;
    }
    return nullptr;
  }

  float translationX = 0.0f;
  float translationY = 0.0f;
  float queryHalfWidth;
  float queryHalfHeight;
  GameContext* context;
  MapPlayer* player;
  float anchorX;
  float anchorY;
  AreaInfoConfiguration areas;
  float panX = 0.0f;
  float panY = 0.0f;
  std::unique_ptr<Surface> marker;
  int zoomLevel = DEFAULT_ZOOM;
  int layerMode = 0;
  std::string currentRoom;
  AreaInfo currentArea;
  WorldMap* currentWorld = nullptr;
  Map::Component* currentComponent = nullptr;
  Point playerAt;
  float opacity = 1.0f;
  bool renderIcons = true;
  std::vector<WorldMap> worlds;
  std::unordered_set<std::string> reportedWorlds;
  RoomsInBox inView;
  RoomsInBox nearFocus;
  DrawnRooms drawn;
};

RenderableMap::RenderableMap(GameContext* context, MapPlayer* player, float queryHalfWidth, float queryHalfHeight,
                             float anchorX, float anchorY, bool blinking)
    : impl_(std::make_unique<RenderableMapImpl>(context, player, queryHalfWidth, queryHalfHeight, anchorX, anchorY,
                                                blinking)) {}

RenderableMap::~RenderableMap() = default;

void RenderableMap::reset() {
  impl_->zoomLevel = DEFAULT_ZOOM;
  impl_->layerMode = 0;
  impl_->panX = 0.0f;
  impl_->panY = 0.0f;
}

void RenderableMap::move(float dx, float dy) {
  impl_->panX += dx;
  impl_->panY += dy;
}

void RenderableMap::translateGrid(float x, float y) {
  impl_->translationX = x;
  impl_->translationY = y;
}

void RenderableMap::zoomIn() { impl_->zoomLevel = std::min(MAX_ZOOM, impl_->zoomLevel + 1); }
void RenderableMap::zoomOut() { impl_->zoomLevel = std::max(0, impl_->zoomLevel - 1); }
int RenderableMap::zoomLevel() const { return impl_->zoomLevel; }

// A smootherstep ramp to full speed over the first half second.
float RenderableMap::panVelocity(double heldSeconds) const {
  float v = 0.25f;
  if (heldSeconds < 0.5) {
    const float u = static_cast<float>(2.0 * heldSeconds);
    v = 0.25f * u * u * u * (u * (6.0f * u - 15.0f) + 10.0f);
  }
  return v / impl_->zoom();
}

void RenderableMap::toggleLayer() {
  int& mode = impl_->layerMode;
  if (mode == 1) {
    mode = 2;
  } else if (mode == 2) {
    mode = 1;
  } else {
    impl_->refresh();
    if (!impl_->roomOnMap()) return;
    const int layer = impl_->currentWorld->mapComponent(impl_->currentRoom)->placement();
    if (layer == 0) mode = 1;
    else if (layer == 1) mode = 2;
  }
}

void RenderableMap::alpha(float opacity) { impl_->opacity = opacity; }
void RenderableMap::toggleIcons() { impl_->renderIcons = !impl_->renderIcons; }
void RenderableMap::setRenderIcons(bool on) { impl_->renderIcons = on; }
Point RenderableMap::playerMapCoordinates() const { return impl_->playerAt; }
bool RenderableMap::currentRoomIsMapped() const { return impl_->currentComponent != nullptr; }

bool RenderableMap::playerWorldOnMap() const {
  impl_->refresh();
  return impl_->currentWorld != nullptr;
}

void RenderableMap::render(double dt, Mode mode) {
  RenderableMapImpl& m = *impl_;
  m.refresh();
  if (!m.roomOnMap()) return;
  Map::Component* c = m.currentWorld->mapComponent(m.currentRoom);
  m.currentComponent = c;
  if (m.currentArea.disconnected) return;
  // Above the room's top the player stays at its edge; sideways the fraction is kept.
  const float tx = m.player->levelTraversalInX();
  const float ty = std::min(m.player->levelTraversalInY(), 1.0f);
  m.playerAt = Point{-(c->x() + tx * c->width()), c->y() + ty * c->height()};
  m.renderInternally(c, mode, m.playerAt, dt);
}

void RenderableMap::renderStatic(Mode mode) {
  RenderableMapImpl& m = *impl_;
  m.refresh();
  if (m.currentArea.disconnected || m.currentWorld == nullptr) return;
  m.renderInternally(m.currentComponent, mode, m.playerAt, 0.0);
}

void RenderableMap::redrawAll() { impl_->drawn.valid = false; }

Map::Component* RenderableMap::focusedMap() { return impl_->focus(); }

void RenderableMap::markFocusedMap(const std::string& icon) {
  Map::Component* room = impl_->focus();
  if (room == nullptr) return;
  impl_->profile()->registerIcon(room->levelFile(), icon);
  room->setMark(icon);
  impl_->drawn.valid = false;
}

bool RenderableMap::focusedMapMarked() const {
  Map::Component* room = impl_->focus();
  return room != nullptr && impl_->profile()->roomIcon(room->levelFile(), nullptr);
}

void RenderableMap::clearFocusedMapMark() {
  Map::Component* room = impl_->focus();
  if (room == nullptr) return;
  impl_->profile()->deregisterIcon(room->levelFile());
  room->clearMark();
  impl_->drawn.valid = false;
}

} // namespace Velkor::UI
