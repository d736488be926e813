/*
 * Lists the player's held keys with icon and translated name, leaving out those whose lock is
 * already open. The pane's refresh() reads the lock ids from the profile and builds one row for
 * each, and the row looks its id up in a fixed table. The pane owns the rows, while the scrolling
 * list only points at them, so the two must be filled and emptied in step. Between refreshes the
 * rows do not change, even if the profile does.
 */
#include "ui/hud/keylistpane.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "profile/profile.h"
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
constexpr int VISIBLE_ROWS = 8;
constexpr float ROW_STEP = 1.5f;
// Must stay above MetaData, which copies it during static initialisation; within one source file
// that runs from top to bottom.
const std::string JUNGLE_KEY = "RESOURCES\\DJUNGLE\\DEEP_JUNGLE_KEY1_16X16";
} // namespace

// The flag names follow no single pattern (some end in "-unlocked", others in "_unlocked"), so
// each entry spells its flag out instead of deriving it from the lock id.
const std::map<std::string, KeyMeta> KeyListItem::MetaData = {
    {"bone_church",
     {"RESOURCES\\BONE-CHURCH\\BONE-KEY-16X16", "default", "inventory.keys.bone-church", "bone_church-unlocked"}},
    {"gargoyle_key_1",
     {"RESOURCES\\GUI\\SHOP-ITEMS-16X16", "gargoyle_key", "inventory.keys.gargoyle-key",
      "gargoyle_gargoyle_key_1_unlocked"}},
    {"graveyard",
     {"RESOURCES\\GRAVEYARD\\GRAVEYARD-KEY-16X16", "default", "inventory.keys.graveyard-key", "graveyard-unlocked"}},
    {"library", {"RESOURCES\\TOWN\\KEY-16X16", "default", "inventory.keys.library-cellar", "library-unlocked"}},
    {"d63c58ea-4137-43a0-a460-e1d83b4839e8",
     {"RESOURCES\\DUSKSPIRE\\DUSKSPIRE-GATE-KEY-16X16", "default", "inventory.keys.duskspire-gate-key",
      "d63c58ea-4137-43a0-a460-e1d83b4839e8-unlocked"}},
    {"gargoyle_key_2",
     {"RESOURCES\\VOZADIDER\\GARGOYLE-KEY-16X16", "hue_0", "inventory.keys.dark-gargoyle-key",
      "gargoyle_gargoyle_key_2_unlocked"}},
    {"dark_mines_end",
     {"RESOURCES\\VOZADIDER\\DARK-MINE-KEY-16X16", "default", "inventory.keys.desolate-mines.exit",
      "dark_mines_end-unlocked"}},
    {"dark_mines",
     {"RESOURCES\\VOZADIDER\\MINE-KEY-16X16", "default", "inventory.keys.desolate-mines.entrance",
      "dark_mines-unlocked"}},
    {"deep_jungle_1", {JUNGLE_KEY, "default", "inventory.keys.jungle.ghostly", "deep_jungle_1_unlocked"}},
    {"deep_jungle_2", {JUNGLE_KEY, "default", "inventory.keys.jungle.ghostly", "deep_jungle_2_unlocked"}},
    {"deep_jungle_3", {JUNGLE_KEY, "default", "inventory.keys.jungle.ghostly", "deep_jungle_3_unlocked"}},
    {"water_key", {JUNGLE_KEY, "default", "inventory.keys.sunken.water-key", "water_key-unlocked"}},
};

// Writes to missing only when a known key's resource is absent, so the caller passes in an empty
// string and tests it afterwards. The pointer must not be null.
KeyListItem::KeyListItem(InventoryPlayer* player, GameContext* context, const std::string& lockId,
                         std::string* missing)
    : context_(context), label_(context, Keys::Glyph::SMALL_GUI_FONT) {
  // The raw lock id stands as the name until the table supplies a translated one.
  std::string name = lockId;
  const auto known = MetaData.find(lockId);
  if (known != MetaData.end()) {
    const KeyMeta& meta = known->second;
    if (context->resources.count(meta.resource) != 0) {
      icon_ = MakeGuiSurface(context, meta.resource);
      if (icon_->animation) icon_->animation->setTrack(meta.track, false, true, false);
    } else {
      *missing = meta.resource;
    }
    name = context->i18n->t(meta.textKey);
    const Profile* profile = player->getProfile();
    // A flag the profile does not hold counts as a lock still shut; its value is read only once it
    // is known to exist.
    hidden_ = profile->hasBoolean(meta.hideFlag) && profile->getBoolean(meta.hideFlag);
  }
  // The position is still (0, 0) here; update() moves the label to the row's place before drawing.
  label_.write(name, gridX_, gridY_, DEPTH, ROW_STEP);
  label_.maxWidth(6.0f);
}

// Defaulted here and not in the header, where Surface is only declared and the icon's unique_ptr
// could not destroy it.
KeyListItem::KeyListItem(KeyListItem&&) noexcept = default;
KeyListItem& KeyListItem::operator=(KeyListItem&&) noexcept = default;
KeyListItem::~KeyListItem() = default;

void KeyListItem::setGridPosition(float x, float y) {
  gridX_ = x;
  gridY_ = y;
}

void KeyListItem::update(double dt) {
  if (hidden_) return;
  // Leaves 1.5 units for the icon even when there is none, so names line up across rows.
  label_.translateGrid(gridX_ + 1.5f, gridY_);
  label_.align(Text::ALIGN_BLOCK_CENTER_Y);
  if (icon_) {
    icon_->translateGrid(gridX_, gridY_, DEPTH);
    context_->renderer->draw(icon_.get(), dt);
  }
  label_.update(dt);
}

KeyListPane::KeyListPane(InventoryPlayer* player, GameContext* context, float x, float y, float width)
    : player_(player), context_(context), x_(x), y_(y), width_(width),
      titleText_(context, Keys::Glyph::SMALL_GUI_FONT), list_(x + 1.0f, y - 2.0f, VISIBLE_ROWS, nullptr, ROW_STEP) {
  refresh();
}

// rows_ is declared after list_ and therefore destroyed first; clearing the list beforehand keeps
// it from holding pointers to dead rows.
KeyListPane::~KeyListPane() { list_.clear(); }

void KeyListPane::refresh() {
  titleText_.write(context_->i18n->t("inventory.menu.keys"), x_ + 1.0f, y_ - 1.0f, DEPTH);
  titleText_.maxWidth(width_ - 2.0f);
  titleText_.align(Text::ALIGN_LEFT);

  const std::vector<std::string> ids = player_->getProfile()->keys();
  // The list goes first because it points into rows_.
  list_.clear();
  rows_.clear();
  // Keeps push_back() from reallocating, which would leave the pointers already given to list_
  // dangling. The number of ids is enough, as each adds at most one row.
  rows_.reserve(ids.size());
  for (const std::string& id : ids) {
    std::string missing;
    KeyListItem row(player_, context_, id, &missing);
    // insert() reports whether the resource is new, so repeated refreshes, or three jungle keys
    // sharing one picture, log it once.
    if (!missing.empty() && reported_.insert(missing).second)
      Log::Write(Log::error, "The key list has no icon for the key [" + id + "]: resource [" + missing +
                                 "] is missing; the key is listed without it");
    // An opened lock's key takes none of the eight places.
    if (row.hidden()) continue;
    rows_.push_back(std::move(row));
    // Takes the address of the row inside the vector, not of the local one that was moved from.
    list_.add(&rows_.back());
  }
}

void KeyListPane::update(double dt) {
  titleText_.update(dt);
  list_.update(dt);
}

} // namespace Velkor::UI
