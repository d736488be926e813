/*
 * Draws four bracket images at the corners of a map room's rectangle. The constructor loads them,
 * picks each one's animation track and fixes their clip rectangle; draw() then moves them to
 * wherever the room was last placed. The room therefore has to be drawn earlier in the same frame.
 */
#include "ui/map/hovercorner.h"

#include "core/gamecontext.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapkeys.h"
#include "ui/map/mapplayer.h"
#include "ui/map/utils.h"

#include <array>

namespace Velkor::UI {

namespace {
// Half a grid cell in screen units: each 16-pixel bracket is centred on its corner.
constexpr float HALF_CELL_WIDTH = 0.04f;
constexpr float HALF_CELL_HEIGHT = 0.0667f;
} // namespace

struct HoverCornerImpl {
  GameContext* context;
  MapPlayer* player;
  // Upper left, upper right, lower left, lower right.
  std::array<std::unique_ptr<Surface>, 4> corners;
};

HoverCorner::HoverCorner(GameContext* context, MapPlayer* player, float x, float y)
    : impl_(std::make_unique<HoverCornerImpl>(HoverCornerImpl{context, player, {}})) {
  // Same order as the corners and as the places in draw(); the three are matched by index.
  const char* const tracks[] = {"ul", "ur", "ll", "lr"};
  const auto clip =
      GridCoordSystem::TranslateGridToNdc(GridCoordSystem::GridElement{x - 6.0f, y - 0.5f, 0.0f, 42.0f, 20.0f});
  for (size_t i = 0; i < impl_->corners.size(); ++i) {
    std::unique_ptr<Surface> corner = util::MapSurface(context, Keys::Map::HOVER_CORNER);
    if (corner->animation) corner->animation->setTrack(tracks[i], false, true, false);
    corner->enableClipping();
    // The order is top, right, bottom, left. Screen y grows upward, so the bottom is the top minus
    // the height.
    corner->clipBounds(clip.y, clip.x + clip.w, clip.y - clip.h, clip.x);
    impl_->corners[i] = std::move(corner);
  }
}

HoverCorner::~HoverCorner() = default;

void HoverCorner::draw(double dt, Map::Component* room) {
  if (room == nullptr || !impl_->player->getProfile()->roomVisible(room->levelFile())) return;
  // The rectangle's corner is its lower left; its height is negative (it grows upward).
  const auto [x, y, w, h] = room->lastSeenArea();
  // The sizes are half extents, hence the factor 2. With x 0.1, y -0.2, w 0.2 and h -0.15, the
  // upper right bracket goes to x 0.1 + 0.4 - 0.04 = 0.46 and y -0.2 + 0.3 + 0.0667 = 0.1667.
  const float places[4][2] = {{x - HALF_CELL_WIDTH, y - 2.0f * h + HALF_CELL_HEIGHT},
                              {x + 2.0f * w - HALF_CELL_WIDTH, y - 2.0f * h + HALF_CELL_HEIGHT},
                              {x - HALF_CELL_WIDTH, y + HALF_CELL_HEIGHT},
                              {x + 2.0f * w - HALF_CELL_WIDTH, y + HALF_CELL_HEIGHT}};
  for (size_t i = 0; i < impl_->corners.size(); ++i) {
    Surface* corner = impl_->corners[i].get();
    // Just the position changes, so the brackets keep their size while the room grows with the
    // zoom.
    corner->translate(places[i][0], places[i][1], 1.0f);
    impl_->context->renderer->draw(corner, dt);
  }
}

} // namespace Velkor::UI
