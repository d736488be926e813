/*
 * Builds the discovery page's rows from the profile's shares per area and keeps their numbers
 * current. updateTexts makes one PercentageItem for each area of the map, sorts pointers to them
 * and hands these to the scrolling list; update then reads the shares again, writes them into the
 * rows and draws window, title, list and total. The public class forwards to
 * MapDiscoveryElementImpl, which owns these parts. The constructor runs updateTexts, so the rows
 * exist before the first update.
 */
#include "ui/map/mapdiscoveryelement.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/map/percentageitem.h"
#include "ui/map/utils.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"
#include "ui/selector.h"
#include "ui/verticalscrollbar.h"
#include "ui/winbgelement.h"
#include "worlddata/areainfoconfiguration.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Velkor::UI {

namespace {

const std::string AREA_FILE = "data/config.json";
constexpr float DEPTH = 1.1f;
constexpr int VISIBLE_ROWS = 8;

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<std::string>& DiscoveryAreaOrder() {
  static const std::vector<std::string> order = {
      "duskspire", "town-1",         "shade",    "poison",       "necromancer",  "sewers", "graveyard",     "bone-church",
      "djungle",   "deep-jungle",    "blue-haven", "sunken",     "icepeak",      "vozadider", "dark-mine",
      "icepeak-castle", "the-void",  "magnus-space", "blood-garden", "shrine",  "inner-sanctum", "ardur"};
  return order;
}

struct MapDiscoveryElementImpl {
  MapDiscoveryElementImpl(GameContext* context, Profile* profile)
      : context(context),
        scrollBar(context, 7),
        profile(profile),
        selector(context),
        window(context, -10.0f, 6.0f, 1.0f, 21, 13, BORDER),
        headerText(context, Keys::Glyph::DEFAULT_FONT),
        totalLabel(context, Keys::Glyph::DEFAULT_FONT),
        totalText(context, Keys::Glyph::DEFAULT_FONT),
        list(-7.5f, 3.0f, VISIBLE_ROWS, &scrollBar, 1.0f),
        configuration(AREA_FILE) {}

  // The fixed order without the areas the map lacks: those are left out, each reported once.
  std::vector<std::string> areaOrder(const std::unordered_map<std::string, float>& percentages) {
    std::vector<std::string> keys;
    for (const std::string& key : DiscoveryAreaOrder()) {
      if (percentages.count(key) != 0) keys.push_back(key);
      else if (reported.insert(key).second)
        Log::Write(Log::warn, "The map has no room of area " + key + ": the discovery page leaves it out");
    }
    return keys;
  }

  void updateTexts() {
    headerText.write(context->i18n->t("ui.world_discovery.header"), 0.0f, 4.5f, DEPTH);
    headerText.align(5);
    const std::unordered_map<std::string, float> percentages = profile->mapPercentage();
    scrollBar.setGridPosition(-9.0f, 3.0f);
    // The list holds plain pointers into items, so it is emptied before the rows behind them are
    // destroyed.
    list.clear();
    items.clear();
    items.reserve(percentages.size());
    for (const auto& entry : percentages) {
      const AreaInfo area = configuration.resolveFromPath(entry.first);
      items.emplace_back(context, &selector, entry.first, area.name, DEPTH);
    }
    // Pointers are taken only once items is complete, since growing the vector could move the
    // rows. Nothing may be added to items until the next rebuild.
    std::vector<KeyedListItemElement*> rows;
    for (PercentageItem& item : items) rows.push_back(&item);
    for (KeyedListItemElement* row : util::order(rows, areaOrder(percentages))) list.add(row);
    totalLabel.write(context->i18n->t("ui.world_discovery.total"), -7.0f, -5.5f, DEPTH);
  }

  void update(double dt) {
    const std::unordered_map<std::string, float> percentages = profile->mapPercentage();
    float sum = 0.0f;
    for (PercentageItem& item : items) {
      // at throws for a key the profile does not report, so the areas must still be those of the
      // last updateTexts. The cast drops the fraction: a share of 0.996 gives 99, and 100 needs a
      // full share.
      const int percent = static_cast<int>(percentages.at(item.key()) * 100.0f);
      item.setPercentage(percent);
      sum += static_cast<float>(percent);
    }
    // The mean of the rows' whole percentages, in which an area counts the same however many rooms
    // it has: 100, 50 and 34 give 184 / 3, cut to 61. Without rows the total is 0, which avoids
    // dividing by zero.
    const int total = items.empty() ? 0 : static_cast<int>(sum / static_cast<float>(items.size()));
    totalText.write(std::to_string(total) + "%", -7.5f, -5.5f, DEPTH);
    window.update(dt);
    headerText.update(dt);
    list.update(dt);
    totalLabel.update(dt);
    totalText.update(dt);
    // Seen from the next frame on.
    totalText.maxWidth(15.5f);
    totalText.align(Text::ALIGN_RIGHT);
    const Color colour = total == 100 ? Color::LightGreen : Color::White;
    totalLabel.style().color = colour;
    totalText.style().color = colour;
  }

  GameContext* context;
  // Must stay declared before list, which is given its address while the members are built in this
  // order.
  VerticalScrollBar scrollBar;
  Profile* profile;
  Selector selector;
  WinBgElement window;
  Text headerText;
  Text totalLabel;
  Text totalText;
  ScrollableListElement list;
  AreaInfoConfiguration configuration;
  std::vector<PercentageItem> items;
  // Lives as long as the page, so a later updateTexts does not log the same area again.
  std::unordered_set<std::string> reported;
};

MapDiscoveryElement::MapDiscoveryElement(GameContext* context, Profile* profile)
    : impl_(std::make_unique<MapDiscoveryElementImpl>(context, profile)) {
  updateTexts();
}

MapDiscoveryElement::~MapDiscoveryElement() = default;

void MapDiscoveryElement::update(double dt) { impl_->update(dt); }
void MapDiscoveryElement::actionKeyPressed(GuiAction action) { impl_->list.actionKeyPressed(action); }
void MapDiscoveryElement::updateTexts() { impl_->updateTexts(); }
void MapDiscoveryElement::updateStatic(double dt) { impl_->window.update(dt); }
// The sign is turned: a v of (3, 0) reaches the window as (-3, 0).
void MapDiscoveryElement::setTransformation(const Vector2& v) { impl_->window.translate(-v.x, -v.y); }
void MapDiscoveryElement::setTransformationOffset(const Vector2& v) { impl_->window.translateOffset(-v.x, -v.y); }

} // namespace Velkor::UI
