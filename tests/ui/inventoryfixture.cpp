/*
 * Sets up the screens' harness for the items page and answers for the secondary items in the
 * player's place. The constructor registers made-up sheets, installs the English texts and then
 * makes the player and the adapter around it. CarriedItems combines its own held flags with the
 * unlock and cycle state in the profile, and the query helpers filter the draws that the harness's
 * screen has recorded.
 */
#include "ui/inventoryfixture.h"

#include "resources/playerkeys.h"
#include "render/inputoverlay.h"
#include "resources/lang.h"
#include "resources/screenkeys.h"

#include <cmath>

namespace Velkor::Tests {

namespace {

// The position in this list is the track's frame in the HUD sheet. The sheet's width follows from
// the length, so a new track only has to be added here.
const std::vector<std::string> ICON_TRACKS = {
    "default",  "equipped", "menu",       "map",        "sword_0",          "sword_1",    "sword_2",
    "armor_0",  "armor_1",  "armor_2",    "armor_3",    "ouroboros",        "eye",        "key",
    "compass",  "compass_disabled",       "arrow_down", "arrow_top",        "arrow_middle", "arrow_bottom",
    "bottle_full", "bottle_empty", "item_0", "item_1", "item_2", "item_3", "item_4", "item_5", "item_6", "item_7"};

// Tests rely on the wording. "Items" is counted as five glyphs, and "Bone key" has to sort before
// "Grave key". The parts between percent signs are placeholders that stay in the texts here.
Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"inventory.items", "Items"},
      {"inventory.equipment", "Equipment"},
      {"inventory.menu-map", "Menu and map"},
      {"inventory.open-menu", "%button% opens the menu"},
      {"inventory.open-map", "%button% opens the map"},
      {"inventory.equip-cycle", "Equip cycle"},
      {"inventory.switch-item", "switch"},
      {"inventory.equip", "%button% equips"},
      {"inventory.sword.sapphire", "Sapphire sword"},
      {"inventory.sword.tanzanite", "Tanzanite sword"},
      {"inventory.sword.jade", "Jade sword"},
      {"inventory.lore.sapphire", "Blue"},
      {"inventory.lore.tanzanite", "Violet"},
      {"inventory.lore.jade", "Green"},
      {"inventory.armor.ruby", "Ruby armour"},
      {"inventory.armor.emerald", "Emerald armour"},
      {"inventory.armor.tourmaline", "Tourmaline armour"},
      {"inventory.armor.onyx", "Onyx armour"},
      {"inventory.lore.ruby", "Red"},
      {"inventory.lore.emerald", "Bright"},
      {"inventory.lore.tourmaline", "Pink"},
      {"inventory.lore.onyx", "Black"},
      {"inventory.stat.sword.damage", "Damage"},
      {"inventory.stat.armor.defence", "Defence"},
      {"inventory.ouroboros", "Ouroboros"},
      {"inventory.lore.ouroboros", "Coiled"},
      {"inventory.stat.ouroboros.gold-lost", "Gold lost"},
      {"inventory.eye-of-truth", "Eye"},
      {"inventory.lore.eye-of-truth", "Sees"},
      {"inventory.stat.eye-of-truth", "Sight"},
      {"inventory.compass", "Compass"},
      {"inventory.lore.compass", "Points home"},
      {"inventory.stat.compass", "Warp"},
      {"inventory.potion.small", "Small"},
      {"inventory.potion.medium", "Medium"},
      {"inventory.potion.large", "Large"},
      {"inventory.potion.grand", "Grand"},
      {"inventory.press-to-heal", "%button% heals %hearts%"},
      {"inventory.cooldown", "Cooldown"},
      {"inventory.bottles", "Bottles"},
      {"inventory.seconds", "%max% s"},
      {"inventory.num-filled-bottles", "%current% of %max%"},
      {"inventory.lore.bottles", "Drink"},
      {"inventory.menu.keys", "Keys"},
      {"inventory.keys.graveyard-key", "Grave key"},
      {"inventory.keys.bone-church", "Bone key"},
      {"inventory.keys.sunken.water-key", "Water key"},
      {"inventory.keys.library-cellar", "Cellar key"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

std::vector<Track> Tracks(const std::vector<std::string>& names) {
  std::vector<Track> tracks;
  // Each name gets one frame of its own: the third name, at index 2, starts and ends on frame 2.
  for (size_t i = 0; i < names.size(); ++i) tracks.push_back({names[i], static_cast<int>(i), static_cast<int>(i), 1});
  return tracks;
}

} // namespace

void CarriedItems::toggleCycle(int slot) {
  // The range is tested first, because held has eight entries and slot 8 would read past its end.
  // An empty or locked slot leaves the profile as it was.
  if (slot < 0 || slot >= 8 || !held[slot] || !getProfile()->secondaryUnlocked(slot)) return;
  getProfile()->toggleEquipCycleFor(slot);
}

std::string CarriedItems::iconTrackFor(int slot) const {
  // Slot 3 gives "item_3"; an empty slot or one out of range gives an empty string.
  return slot >= 0 && slot < 8 && held[slot] ? "item_" + std::to_string(slot) : std::string();
}

std::vector<std::string> CarriedItems::cycleTracks() const {
  std::vector<std::string> tracks;
  // Goes by slot number, not by the order in which the slots were added: adding 3 and then 1 still
  // gives item_1, item_3.
  for (int slot = 0; slot < 8; ++slot)
    if (held[slot] && isAddedToCycle(slot)) tracks.push_back(iconTrackFor(slot));
  return tracks;
}

InventoryTest::InventoryTest() {
  // 30 tracks of 16 pixels make a sheet 480 wide, one cell for each track.
  harness.addResource(Keys::Hud::HUD_ELEMS, 16 * static_cast<int>(ICON_TRACKS.size()), 16, {}, Tracks(ICON_TRACKS),
                      16, 16);
  harness.addResource(GRAVEYARD_KEY, 16, 16, {}, Tracks({"default"}), 16, 16);
  harness.addResource(BONE_KEY, 16, 16, {}, Tracks({"default"}), 16, 16);
  harness.addResource(Keys::Hud::HUD_SELECTOR, 32, 32);
  harness.addResource(Keys::ProfileMenu::ARROW);
  harness.addResource(Keys::ProfileMenu::SELECTOR);
  harness.addResource(Keys::Gui::SELECT_ARROW);
  harness.addResource(Keys::Gui::SLIDER_VALUE);
  harness.addResource(Keys::Gui::SLIDER, 64, 16);
  // Four cells of 16 pixels fill the width of 64, one for each of the four tracks.
  harness.addResource(Keys::Gui::SCROLLBARS, 64, 16, {}, Tracks({"0", "1", "2", "3"}), 16, 16);
  harness.english = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
  // The context holds a plain pointer to the texts that the harness owns, so it must be set again
  // whenever the table is replaced. It is set before the player is made, so that nothing built
  // from here on sees the earlier table.
  harness.context.i18n = harness.english.get();
  player = &harness.makePlayer();
  items = std::make_unique<CarriedItems>(player);
}

std::vector<Draw> InventoryTest::icons(const std::string& track) const {
  std::vector<Draw> found;
  for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
    if (d.track == track) found.push_back(d);
  return found;
}

std::vector<Draw> InventoryTest::glyphsAt(float y) const {
  std::vector<Draw> found;
  for (const Draw& d : screen.glyphs())
    if (std::abs(d.y - y) < 1e-3f) found.push_back(d);
  return found;
}

std::vector<Draw> InventoryTest::buttonGlyphs() const { return screen.of(Keys::Glyph::OVERLAY_XBOX); }

} // namespace Velkor::Tests
