/*
 * Runs a pannable, zoomable map page with a fixed crosshair, a title, button hints and a legend.
 * Key presses set held-arrow bits or act on the map at once; update() turns the bits into
 * movement, draws the map, asks it for the picked room and then decides which texts and brackets
 * that room may show. show() has to run before the page is used, as it takes the discovery shares
 * that the titles read. Closing resets the map view but keeps the object for the next opening.
 */
#include "ui/map/bigmapelement.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/map/hovercorner.h"
#include "ui/map/legendwindow.h"
#include "ui/map/mapcomponent.h"
#include "worlddata/mapkeys.h"
#include "ui/map/mapplayer.h"
#include "ui/map/renderablemap.h"
#include "ui/map/utils.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"
#include "worlddata/areainfoconfiguration.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Velkor::UI {

namespace {

const std::string AREA_FILE = "data/config.json";
// The actions serve as bit masks, so several held arrows fit into one integer and each can be
// cleared by itself.
constexpr uint32_t UP = static_cast<uint32_t>(GuiAction::Up);
constexpr uint32_t DOWN = static_cast<uint32_t>(GuiAction::Down);
constexpr uint32_t LEFT = static_cast<uint32_t>(GuiAction::Left);
constexpr uint32_t RIGHT = static_cast<uint32_t>(GuiAction::Right);
constexpr uint32_t ARROWS = UP | DOWN | LEFT | RIGHT;
// Pan steps per second are the view's pan velocity times this.
constexpr float PAN_FACTOR = 50.0f;
// A pan speed below this counts as standing still, which lets the hints and the room details show.
constexpr float PANNING = 0.0001f;
// Zoom levels at which the picked room gets its corner brackets.
constexpr int FIRST_CORNER_ZOOM = 2;
constexpr float HINT_DEPTH = 1.0f;
constexpr int HINT_ALIGN = 33;
constexpr float TITLE_Y = 5.25f;

Text MakeText(GameContext* context) { return Text(context, Keys::Glyph::DEFAULT_FONT); }

} // namespace

struct BigMapElementImpl {
  // In the initialisers, context and player name the parameters, not the members. That matters
  // because map and legend are declared, and so built, before the members of those names.
  BigMapElementImpl(GameContext* context, MapPlayer* player)
      : map(context, player, 400.0f, 300.0f, -5.0f, 6.0f, true),
        legend(context),
        context(context),
        frame(context, -11.0f, 6.0f, 0.9997f, 23, 14, BORDER),
        player(player),
        profile(player->getProfile()),
        corner(context, player, -5.0f, 6.0f),
        title(MakeText(context)),
        zoomHint(MakeText(context)),
        layerHint(MakeText(context)),
        markHint(MakeText(context)),
        iconsHint(MakeText(context)),
        legendHint(MakeText(context)),
        closeHint(MakeText(context)),
        offMapText(MakeText(context)),
        areas(AREA_FILE) {
    crosshair = util::MapSurface(context, Keys::Map::CROSSHAIR);
    crosshair->translateGrid(0.0f, 0.0f, 1.1f);
  }

  // "~ Area (45%) ~" with the discovery share of the area as taken when the page opened.
  std::string titleOf(const AreaInfo& area) {
    // An area without an entry gets a share of 0 from operator[] and shows 0%. The cast below cuts
    // rather than rounds, so 0.456 shows as 45%.
    const float share = percentages[area.areaKey];
    return "~ " + context->i18n->t(area.name) + " (" + std::to_string(static_cast<int>(share * 100.0f)) + "%) ~";
  }

  void writeTitle(const AreaInfo& area) {
    title.write(titleOf(area), 0.0f, TITLE_Y, 1.0f);
    title.align(5);
  }

  void writeHint(Text& hint, const std::string& key, const I18n::Values& values, float x, float y) {
    hint.write(context->i18n->t(key, values), x, y, HINT_DEPTH);
    hint.align(HINT_ALIGN);
  }

  void close() {
    Log::Write(Log::trace, "Map closed");
    map.reset();
    open = false;
  }

  void update(double dt) {
    legend.update(dt);

    // The time runs on while at least one arrow is held and falls back to 0 when the last is
    // released, so the pan speed can depend on how long the arrows have been down.
    holdTime = (heldArrows & ARROWS) != 0 ? holdTime + dt : 0.0;
    const float v = map.panVelocity(holdTime) * PAN_FACTOR;
    // Right wins over left and up over down.
    const float stepX = (heldArrows & RIGHT) ? -v : (heldArrows & LEFT) ? v : 0.0f;
    const float stepY = (heldArrows & UP) ? -v : (heldArrows & DOWN) ? v : 0.0f;
    map.move(stepX * static_cast<float>(dt), stepY * static_cast<float>(dt));

    frame.update(dt);
    // The brackets below are placed from the rectangle a room was last drawn with, so the map has
    // to be drawn before them or they would trail behind a pan.
    map.render(dt, RenderableMap::PAGE);
    Map::Component* picked = map.focusedMap();

    const AreaInfo playerArea = areas.resolveFromPath(player->currentlyIn());
    // One of three reasons is enough: the player's area is disconnected, the current room is not
    // mapped, or the player's world is not on the map.
    const bool offMap = playerArea.disconnected || !map.currentRoomIsMapped() || !map.playerWorldOnMap();
    const bool panning = !offMap && v >= PANNING;
    if (!panning)
      for (Text* hint : {&zoomHint, &layerHint, &iconsHint, &legendHint, &closeHint}) hint->update(dt);
    // Off the map there is nothing to pick, so the title names the player's own area, and the
    // crosshair, brackets and mark hint are left out.
    if (offMap) {
      writeTitle(playerArea);
      title.update(dt);
      offMapText.update(dt);
      return;
    }

    context->renderer->draw(crosshair.get(), dt);
    if (picked == nullptr) return;
    writeTitle(picked->area());
    // The title has been written but is not drawn while the map moves, and the room details wait
    // too.
    if (panning) return;

    const std::string level = picked->levelFile();
    // An unvisited hidden room is not drawn on the map, so the page must not give it away by a
    // title, brackets or a mark hint.
    if (!profile->roomVisited(level) && picked->hidden()) return;
    if (areas.resolveFromPath(level).disconnected) return;
    if (map.zoomLevel() >= FIRST_CORNER_ZOOM) corner.draw(dt, picked);
    // The mark hint below does not depend on this test: a room that is not visible can lack a
    // title and still offer marking.
    if (profile->roomVisible(level)) title.update(dt);
    markHint.update(dt);
    writeHint(markHint, picked->isMarked() ? "ui.big_map.unmark" : "ui.big_map.mark", {{"button", "{gui:ok}"}},
              17.0f, -5.85f);
  }

  void pressed(GuiAction action) {
    const uint32_t bit = static_cast<uint32_t>(action);
    // An open legend swallows every press. Ok, for example, closes it without marking a room, and
    // cancel closes it but leaves the map open; arrows do nothing.
    if (legend.opened()) {
      if ((bit & ARROWS) == 0) legend.close();
      return;
    }
    switch (action) {
    case GuiAction::Up:
    case GuiAction::Down:
    case GuiAction::Left:
    case GuiAction::Right: heldArrows |= bit; break;
    case GuiAction::Ok:
      // One button works as a toggle, so the mark of the focused room decides which way it goes.
      if (map.focusedMapMarked()) map.clearFocusedMapMark();
      else map.markFocusedMap(Keys::Map::USER_MARK);
      break;
    case GuiAction::Cancel:
    case GuiAction::Back:
      // Icons that were switched off come back, so the next opening starts with them shown.
      map.setRenderIcons(true);
      // A release that comes after closing may not reach this page; a bit left set would make the
      // map pan by itself when it opens again.
      heldArrows = 0;
      close();
      break;
    case GuiAction::Generic1: map.toggleLayer(); break;
    case GuiAction::L1: map.zoomOut(); break;
    case GuiAction::R1: map.zoomIn(); break;
    case GuiAction::Generic3: map.toggleIcons(); break;
    case GuiAction::Generic4:
      legend.open();
      // update() goes on moving the map under the legend, so an arrow still held would keep
      // panning it.
      heldArrows = 0;
      break;
    default: break;
    }
  }

  void updateTexts() {
    writeHint(zoomHint, "ui.big_map.zoom", {{"button1", "{gui:l1}"}, {"button2", "{gui:r1}"}}, 2.0f, -5.85f);
    writeHint(layerHint, "ui.big_map.layer", {{"button", "{gui:generic_1}"}}, 9.5f, -5.85f);
    writeHint(iconsHint, "ui.big_map.icons", {{"button", "{gui:generic_3}"}}, 2.0f, -6.85f);
    writeHint(legendHint, "ui.big_map.legend", {{"button", "{gui:generic_4}"}}, 9.5f, -6.85f);
    writeHint(closeHint, "ui.big_map.close", {{"button", "{gui:cancel}"}}, 17.0f, -6.85f);
    // The words of this hint depend on the picked room, so update() writes them and just the
    // alignment is set here.
    markHint.align(HINT_ALIGN);
    offMapText.write("~ ??? ~");
    offMapText.align(5);
    legend.updateTexts();
  }

  RenderableMap map;
  std::unique_ptr<Surface> crosshair;
  LegendWindow legend;
  GameContext* context;
  WinBgElement frame;
  MapPlayer* player;
  Profile* profile;
  HoverCorner corner;
  bool open = false;
  uint32_t heldArrows = 0;
  double holdTime = 0.0;
  Text title;
  Text zoomHint;
  Text layerHint;
  Text markHint;
  Text iconsHint;
  Text legendHint;
  Text closeHint;
  Text offMapText;
  AreaInfoConfiguration areas;
  // Discovery shares by area key, taken when the page opens.
  std::unordered_map<std::string, float> percentages;
};

BigMapElement::BigMapElement(GameContext* context, MapPlayer* player)
    : impl_(std::make_unique<BigMapElementImpl>(context, player)) {
  // The fixed hints are written here and on updateTexts(), not per frame, so without this call
  // they would start out empty.
  impl_->updateTexts();
}

BigMapElement::~BigMapElement() = default;

void BigMapElement::update(double dt) { impl_->update(dt); }
void BigMapElement::actionKeyPressed(GuiAction action) { impl_->pressed(action); }

void BigMapElement::actionKeyReleased(GuiAction action) {
  const uint32_t bit = static_cast<uint32_t>(action);
  // Clears just the released arrow. If another is still held, panning and its hold time carry on.
  if ((bit & ARROWS) != 0) impl_->heldArrows &= ~bit;
}

void BigMapElement::updateTexts() { impl_->updateTexts(); }

void BigMapElement::show() {
  Log::Write(Log::trace, "Map opened");
  // The shares stay as they were at opening, so the titles need no new count each frame.
  impl_->percentages = impl_->profile->mapPercentage();
  impl_->map.redrawAll();
  impl_->open = true;
}

void BigMapElement::hide() { impl_->close(); }

bool BigMapElement::isHidden() { return !impl_->open; }

} // namespace Velkor::UI
