/*
 * Collects the texts, icon track and stats last handed to the setters and lays them out again on
 * every update. Header, labels and values are written first, the lore is then placed by the
 * measured height of the label column, and the icon and texts are drawn last. Key actions go to
 * the lore alone.
 */
#include "ui/hud/infopane.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "profile/profilenumbers.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"
#include "ui/hud/inventoryplayer.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.1f;
constexpr int LORE_LINES = 10;
} // namespace

InfoPane::InfoPane(InventoryPlayer* player, GameContext* context, float x, float y, float width)
    : player_(player), context_(context),
      headerText_(context, ProfileNumbersOf(player->getProfile()), Keys::Glyph::SMALL_GUI_FONT),
      statNames_(context, ProfileNumbersOf(player->getProfile()), Keys::Glyph::SMALL_GUI_FONT),
      statValues_(context, ProfileNumbersOf(player->getProfile()), Keys::Glyph::SMALL_GUI_FONT),
      lore_(context, player->getProfile(), LORE_LINES), icon_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)),
      x_(x), y_(y), width_(width) {}

InfoPane::~InfoPane() = default;

void InfoPane::setHeader(std::string key) { header_.swap(key); }
void InfoPane::setIcon(std::string track) { iconTrack_.swap(track); }
void InfoPane::setLore(std::string key) { lore_.setLore(std::move(key)); }

// The map keeps the rows sorted by label key, not in the order they were set.
void InfoPane::setStat(const std::string& label, std::string value) { stats_[label].swap(value); }

void InfoPane::actionKeyPressed(GuiAction action) { lore_.actionKeyPressed(action); }
void InfoPane::actionKeyReleased(GuiAction action) { lore_.actionKeyReleased(action); }

void InfoPane::update(double dt) {
  if (icon_->animation) icon_->animation->setTrack(iconTrack_, false, true, false);
  headerText_.write(context_->i18n->t(header_), x_ + 1.0f, y_ - 1.0f, DEPTH);

  statNames_.spacing(3.0f);
  statValues_.spacing(3.0f);
  statValues_.maxWidth(width_ - 2.0f);
  statValues_.align(Text::ALIGN_RIGHT);
  std::string names, values;
  // Both columns get one line per stat from the same pass; a value with its own line break would
  // push later values out of step with their labels. Labels are translated, values are shown as
  // given.
  for (const auto& stat : stats_) {
    names += context_->i18n->t(stat.first) + "\n";
    values += stat.second + "\n";
  }
  statNames_.write(names, x_ + 1.0f, y_ - 4.0f, DEPTH);
  statValues_.write(values, x_ + 1.0f, y_ - 4.0f, DEPTH);

  // Needs the labels written first: their height decides where the lore starts, half a unit below
  // the column.
  lore_.update(x_ + 1.0f, y_ - 4.0f - statNames_.height() - 0.5f, DEPTH, width_ - 2.0f, dt);

  icon_->translateGrid(x_ + 1.0f, y_ - 2.0f, DEPTH);
  context_->renderer->draw(icon_.get(), dt);
  headerText_.update(dt);
  statNames_.update(dt);
  statValues_.update(dt);
}

} // namespace Velkor::UI
