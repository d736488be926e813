/*
 * Draws a framed RenderableMap whose opacity follows the player's distance on screen from the
 * window. Two flags decide whether anything is drawn: visible is the player's saved choice and
 * available is the game's permission, and update needs both. The flags stay separate so that
 * withholding the minimap leaves the saved choice alone.
 */
#include "ui/map/minimap.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/gridcoordsystem.h"
#include "ui/map/mapplayer.h"
#include "ui/map/renderablemap.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"

namespace Velkor::UI {

namespace {
// Grid point inside the window from which the fade is measured, and the fade's reach.
constexpr float FADE_X = 11.0f;
constexpr float FADE_Y = 4.0f;
// In squared grid units, so full opacity is reached at a distance of about 8.4, the root of 70.
constexpr float FADE_REACH = 70.0f;
constexpr float FAINTEST = 0.25f;
} // namespace

struct MiniMapImpl {
  MiniMapImpl(GameContext* context, MapPlayer* player)
      : store(UserData::Path()),
        settings(store.createWritableSettings()),
        context(context),
        player(player),
        map(context, player, 80.0f, 90.0f, 0.0f, 0.0f, false),
        frame(context, 9.0f, 6.0f, 0.999f, 4, 4, BORDER_MINIMAP) {
    // Fixed for the minimap's life: the rooms placed inside the frame, at zoom 0.5.
    map.translateGrid(11.75f, 3.0f);
    map.move(-2.5f, 3.0f);
    visible = settings->gameplayParams().ShowMiniMap;
    // One step down from the default zoom of 1 gives 0.5; a second would give 0.25. The map
    // divides its query extents by the zoom, so rooms are sought in a box of 320 by 360 map units.
    map.zoomOut();
  }

  Config::Store store;
  std::unique_ptr<Config::Settings> settings;
  GameContext* context;
  MapPlayer* player;
  RenderableMap map;
  WinBgElement frame;
  bool visible = false;
  bool available = true;
};

MiniMap::MiniMap(GameContext* context, MapPlayer* player)
    : impl_(std::make_unique<MiniMapImpl>(context, player)) {}

MiniMap::~MiniMap() = default;

void MiniMap::update(double dt, bool staticOnly) {
  if (!impl_->visible || !impl_->available) return;
  const Point at = impl_->player->screenCoords();
  const auto grid = GridCoordSystem::TranslateNdcToGrid(GridCoordSystem::NdcElement{at.x, at.y, 0.0f, 0.0f, 0.0f});
  // Smootherstep of the squared distance from the window: faint while the player is near.
  const float b = ((grid.x - FADE_X) * (grid.x - FADE_X) + (grid.y - FADE_Y) * (grid.y - FADE_Y)) / FADE_REACH;
  // The curve never falls as b grows and is 1 at b = 1, so limiting a on the next line is enough.
  // At distance 6, b is 36 / 70 and a about 0.53; at 5, a is just under 0.25 and is raised to it.
  const float a = b * b * b * (b * (6.0f * b - 15.0f) + 10.0f);
  const float opacity = a >= 1.0f ? 1.0f : a <= FAINTEST ? FAINTEST : a;
  impl_->frame.alpha(opacity);
  impl_->map.alpha(opacity);
  impl_->frame.update(dt);
  if (staticOnly) impl_->map.renderStatic(RenderableMap::MINIMAP);
  else impl_->map.render(dt, RenderableMap::MINIMAP);
}

void MiniMap::toggleVisibility() {
  if (!impl_->available) return;
  impl_->context->audio->playSoundFx(Sounds::MINIMAP_TOGGLE, 1.0f, true);
  impl_->visible = !impl_->visible;
  // The whole set is read first, so saving it changes ShowMiniMap alone.
  Config::GameplayParams params = impl_->settings->gameplayParams();
  params.ShowMiniMap = impl_->visible;
  impl_->settings->saveGameplayParams(params);
}

void MiniMap::available(bool on) { impl_->available = on; }

// Only map.render moves this point, so it keeps its last value while the minimap is hidden,
// withheld or drawn with staticOnly.
Point MiniMap::playerMapCoordinates() const { return impl_->map.playerMapCoordinates(); }

} // namespace Velkor::UI
