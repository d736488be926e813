/*
 * Builds a fixed table of icon and caption rows and draws it over a window background while it is
 * open. Each row places its icon once, at construction, and keeps its translation key, so a
 * language change only has to write the captions again. Opening and closing merely flip a flag;
 * rows and texts stay loaded in between.
 */
#include "ui/map/legendwindow.h"

#include "core/gamecontext.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "worlddata/mapkeys.h"
#include "ui/map/utils.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

constexpr float ROW_DEPTH = 1.3f;
constexpr float FIRST_ROW_Y = 4.65f;
constexpr float ICON_X = -5.5f;
constexpr float CAPTION_X = -3.5f;

// Lives only while the table is read in the constructor; the icon is a reference to a key string,
// not a copy.
struct Row {
  const std::string& icon;
  const char* key;
  float dx, dy;
  const char* track;
};

} // namespace

LegendEntry::LegendEntry(GameContext* context, const std::string& icon, const std::string& key, int row, float dx,
                         float dy, const std::string& track)
    : context_(context),
      icon_(util::MapSurface(context, icon)),
      key_(key),
      caption_(context, Keys::Glyph::DEFAULT_FONT),
      captionY_(FIRST_ROW_Y - static_cast<float>(row)) {
  // Rows are one cell apart. Row 7 with a shift of (-0.25, 0.25) has its caption at y -2.35 and
  // its icon at x -5.75, y -2.05.
  icon_->translateGrid(dx + ICON_X, captionY_ + dy + 0.05f, ROW_DEPTH);
  // An icon without an animation has no track to choose, so the pointer is tested first.
  if (icon_->animation) icon_->animation->setTrack(track, false, true, false);
  updateText();
}

LegendEntry::~LegendEntry() = default;
LegendEntry::LegendEntry(LegendEntry&&) noexcept = default;
LegendEntry& LegendEntry::operator=(LegendEntry&&) noexcept = default;

void LegendEntry::update(double dt) {
  context_->renderer->draw(icon_.get(), dt);
  caption_.update(dt);
}

void LegendEntry::updateText() { caption_.write(context_->i18n->t(key_), CAPTION_X, captionY_, ROW_DEPTH); }

LegendWindow::LegendWindow(GameContext* context)
    : context_(context), window_(context, -6.5f, 5.5f, 1.2f, 14, 12, BORDER) {
  using namespace Keys::Map;
  // The order here is the order on screen. Both door rows use one icon and differ by track, with
  // the same track names that the map rooms set on their doors.
  const Row table[] = {
      {CHECKPOINT, "ui.big_map.legend.checkpoint", 0.0f, 0.0f, "default"},
      {MAP_PIECE, "ui.big_map.legend.map_piece", 0.0f, 0.0f, "default"},
      {CHARM_STATION, "ui.big_map.legend.charm_shrine", 0.0f, 0.0f, "default"},
      {ITEM, "ui.big_map.legend.item", 0.0f, 0.0f, "default"},
      {PORTAL, "ui.big_map.legend.fast_travel_portal", 0.0f, 0.0f, "default"},
      {RECHARGE_AMMO, "ui.big_map.legend.ammo_recharger", 0.0f, 0.0f, "default"},
      {RECHARGE_HEALTH, "ui.big_map.legend.health_recharger", 0.0f, 0.0f, "default"},
      {SKULL, "ui.big_map.legend.last_place_of_death", -0.25f, 0.25f, "default"},
      {DOOR, "ui.big_map.legend.untraversed_door", -0.25f, 0.55f, "closed"},
      {DOOR, "ui.big_map.legend.traversed_door", -0.25f, 0.55f, "opened"},
      {USER_MARK, "ui.big_map.legend.user_placed_marker", 0.0f, 0.0f, "default"},
  };
  int index = 0;
  // Growing the vector moves the entries already in it, which LegendEntry's move constructor
  // allows although its icon cannot be copied.
  for (const Row& row : table) rows_.emplace_back(context, row.icon, row.key, index++, row.dx, row.dy, row.track);
}

void LegendWindow::update(double dt) {
  if (!opened_) return;
  for (LegendEntry& row : rows_) row.update(dt);
  window_.update(dt);
}

void LegendWindow::updateTexts() {
  // Runs while closed as well, so the next opening already has the captions in the current
  // language.
  for (LegendEntry& row : rows_) row.updateText();
}

} // namespace Velkor::UI
