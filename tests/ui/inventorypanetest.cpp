// The panes and cells of the items page over the real player: lore scrolling, the info
// and bottle panes, the equip cycle column, the key list, the equipment cells and the
// menu hints.
#include "ui/inventoryfixture.h"

#include "core/events.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profileapi.h"
#include "profile/serializer.h"
#include "render/text.h"
#include "support/logcapture.h"
#include "ui/hud/bottleequipment.h"
#include "ui/hud/bottlepane.h"
#include "ui/hud/compassequipment.h"
#include "ui/hud/equipcyclepane.h"
#include "ui/hud/eyeequipment.h"
#include "ui/hud/infopane.h"
#include "ui/hud/itemelement.h"
#include "ui/hud/jewelequipment.h"
#include "ui/hud/keyequipment.h"
#include "ui/hud/lorescroller.h"
#include "ui/hud/menupane.h"
#include "ui/hud/ouroborosequipment.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// Builds panes and cells over the fixture's profile, item holder and context, then checks what
// they draw and what their text objects hold. A test writes its profile values first, clears the
// recorded screen, runs update for a frame and compares tracks, positions and strings with fixed
// expectations. Rows of a case table share the profile and the screen, so the order of the rows
// and the resets between them matter, and without the clear the draws of an earlier frame would be
// counted too. Log captures are set up before the cells whose messages they count.
constexpr double FRAME = 1.0 / 60.0;
constexpr float EPS = 1e-3f;

class InventoryPaneTest : public Tests::InventoryTest {
protected:
  // How many glyphs of the button sheet were drawn at or above, and below, a row.
  std::pair<int, int> hintsAroundRow(float row) const {
    int above = 0, below = 0;
    // The strict comparison puts a glyph lying exactly on the row into the second count.
    for (const Draw& d : buttonGlyphs()) (d.y > row ? above : below)++;
    return {above, below};
  }
};

TEST_F(InventoryPaneTest, LoreScrollsWithTheShoulderButtonsWithinItsText) {
  // Ten one-word lines under a scroller of seven: three lines can scroll out.
  harness.english = std::make_unique<I18n>(
      Intl::LanguageTable{{Intl::DEFAULT_LANG,
                           {{"short", "one two"}, {"long", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj"}}}},
      Intl::DEFAULT_LANG);
  // Replacing harness.english destroys the I18n it held before, so the context's raw pointer has
  // to be set again before a scroller looks up its text.
  harness.context.i18n = harness.english.get();

  const struct {
    const char* name;
    std::string key;
    std::vector<std::pair<GuiAction, bool>> input;  // pressed (true) or released, then 10 s of frames
    float lines;                                    // expected offset in line heights
    bool upperHints, lowerHints;
  } cases[] = {
      {"short text", "short", {{GuiAction::R2, true}}, 0.0f, false, false},
      {"long text, r2 held", "long", {{GuiAction::R2, true}}, 3.0f, true, false},
      {"long text, l2 at the top", "long", {{GuiAction::L2, true}}, 0.0f, false, true},
      {"long text, untouched", "long", {}, 0.0f, false, true},
      {"l2 held, r2 pressed and released", "long",
       {{GuiAction::L2, true}, {GuiAction::R2, true}, {GuiAction::R2, false}}, 0.0f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scroller per case starts at offset 0 with no button held, so neither carries over from
    // the row before.
    LoreScroller lore(&harness.context, profile, 7);
    lore.setLore(c.key);
    // All input goes in before the first frame. In the last row r2 is therefore down for no frame
    // at all, and the expected offset of 0 shows that its release leaves no downward scroll
    // running.
    for (const auto& step : c.input)
      step.second ? lore.actionKeyPressed(step.first) : lore.actionKeyReleased(step.first);
    // The long run lets a held button reach its limit, so the offset is measured at rest and not
    // on the way.
    for (int i = 0; i < 600; ++i) lore.update(2.0f, 0.0f, 1.1f, 7.0f, FRAME);
    screen.clear();
    lore.update(2.0f, 0.0f, 1.1f, 7.0f, FRAME);
    // The height is taken from the laid-out text, which keeps the expected offset independent of
    // the font's size.
    const float lineHeight = lore.text().lineHeight();
    EXPECT_NEAR(c.lines * lineHeight, lore.offset(), EPS);
    const auto hints = hintsAroundRow(0.0f);
    // A visible hint counts as two button glyphs. At offset 0 the long text shows the lower pair,
    // at offset 3, its end, the upper pair.
    EXPECT_EQ(c.upperHints ? 2 : 0, hints.first);
    EXPECT_EQ(c.lowerHints ? 2 : 0, hints.second);
  }

  // The upper hints show from the first frame the offset leaves 0.
  LoreScroller lore(&harness.context, profile, 7);
  lore.setLore("long");
  // A frame with no button held leaves the offset at 0, so the frame after the press is the first
  // that moves the text.
  lore.update(2.0f, 0.0f, 1.1f, 7.0f, FRAME);
  lore.actionKeyPressed(GuiAction::R2);
  screen.clear();
  lore.update(2.0f, 0.0f, 1.1f, 7.0f, FRAME);
  EXPECT_GT(lore.offset(), 0.0f);
  EXPECT_EQ(2, hintsAroundRow(0.0f).first);
}

TEST_F(InventoryPaneTest, InfoPaneListsStatsInKeyOrderWithOneValueEach) {
  InfoPane pane(items.get(), &harness.context, 2.0f, 6.0f, 9.0f);
  pane.setHeader("inventory.compass");
  pane.setIcon("compass");
  // The same stat is set again two lines further down. The later value replaces this one, so "+3"
  // is expected and the pane keeps two rows.
  pane.setStat("inventory.stat.sword.damage", "+1");
  pane.setStat("inventory.stat.armor.defence", "+2");
  pane.setStat("inventory.stat.sword.damage", "+3");
  pane.update(FRAME);
  EXPECT_EQ("Compass", pane.headerText().toString());
  // "inventory.stat.armor.defence" sorts before "inventory.stat.sword.damage", so Defence leads
  // although it was set later. The value column has to follow the same order, or a number would
  // stand beside the wrong name.
  EXPECT_EQ("Defence\nDamage\n", pane.statNames().toString());
  EXPECT_EQ("+2\n+3\n", pane.statValues().toString());
  const std::vector<Draw> icon = icons("compass");
  ASSERT_EQ(1u, icon.size());
  // The pane was built at x 2 and y 6, so its icon sits one unit right and two down: 2 + 1 = 3 and
  // 6 - 2 = 4.
  EXPECT_FLOAT_EQ(3.0f, icon[0].x);
  EXPECT_FLOAT_EQ(4.0f, icon[0].y);
}

TEST_F(InventoryPaneTest, BottlePaneFollowsTheBottleLevelAndCounts) {
  profile->setNumber(FILLED_BOTTLES, 2, false);
  profile->setNumber(MAX_BOTTLES, 3, false);
  profile->setNumber(HEALTH_MAX_COOLDOWN, 8, false);
  BottlePane pane(items.get(), &harness.context, 2.0f, 6.0f, 9.0f);
  // Hearts are the level plus two up to level 3, which gives 5. Level 7 lies past the last title
  // and has to show the same as level 3.
  const struct {
    int level, hearts;
    const char* title;
  } cases[] = {{0, 2, "Small"}, {1, 3, "Medium"}, {2, 4, "Large"}, {3, 5, "Grand"}, {7, 5, "Grand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    profile->setNumber(BOTTLE_LEVEL, c.level, false);
    screen.clear();
    pane.update(FRAME);
    EXPECT_EQ(c.title, pane.titleText().toString());
    EXPECT_EQ("{input: heal} heals " + std::to_string(c.hearts), pane.pressToHealText().toString());
    const std::vector<Draw> hearts = icons("default");
    ASSERT_EQ(static_cast<size_t>(c.hearts), hearts.size());
    for (int i = 0; i < c.hearts; ++i) {
      // Hearts stand one unit apart from 2.825 on, so three hearts are at 2.825, 3.825 and 4.825.
      EXPECT_FLOAT_EQ(2.825f + static_cast<float>(i), hearts[i].x);
      EXPECT_FLOAT_EQ(4.0f, hearts[i].y);
    }
  }
  EXPECT_EQ("\nCooldown\nBottles\n", pane.labelsText().toString());
  // toString gives back the text with its live marks unresolved, so this proves the layout but not
  // the numbers. The leading line break matches the one in the labels, which keeps both columns on
  // the same rows.
  EXPECT_EQ("\n{%i: hc_max} s\n{%i: bottle-count-filled} of {%i: bottle-count-max}", pane.valuesText().toString());
  // The live numbers show as the profile holds them, right-aligned to x + width - 1.
  std::string shown;
  float right = -100.0f;
  // The screen still holds the last case's frame. Glyphs below row 6 - 5 = 1 and right of 6 belong
  // to the value column, and their tracks are joined into a string to be searched.
  for (const Draw& d : screen.glyphs())
    if (d.y < 6.0f - 5.0f - EPS && d.x > 6.0f) {
      shown += d.track;
      right = std::max(right, d.x);
    }
  // 8 is the cooldown, 2 the filled bottles and 3 the maximum set at the top. These checks also
  // prove that some glyph was found, since the limit below would hold for the untouched start
  // value of -100.
  EXPECT_NE(std::string::npos, shown.find('8')) << shown;
  EXPECT_NE(std::string::npos, shown.find('2')) << shown;
  EXPECT_NE(std::string::npos, shown.find('3')) << shown;
  // With x 2 and width 9 the column ends at 2 + 9 - 1 = 10, and the last glyph has to start before
  // it.
  EXPECT_LT(right, 10.0f);
}

TEST_F(InventoryPaneTest, EquipCycleColumnShowsTheItemsInSlotOrderWithTheirArrows) {
  // With all eight slots unlocked, what the column shows varies with the cycle marks and the held
  // items alone.
  for (int slot = 0; slot < 8; ++slot) profile->unlockSecondary(slot);
  const float x = 2.0f, y = 6.0f;
  const struct {
    const char* name;
    std::vector<int> inCycle;
    std::vector<int> held;  // slots holding an item; all when empty
  } cases[] = {{"empty", {}, {}},
               {"one item", {4}, {}},
               {"slots 0, 2 and 5", {0, 2, 5}, {}},
               {"a marked slot without an item closes up", {0, 1, 2, 5}, {0, 2, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks from the row before would otherwise stay in the profile.
    for (int slot = 0; slot < 8; ++slot) profile->setEquipCycleFor(slot, false);
    for (int slot : c.inCycle) profile->setEquipCycleFor(slot, true);
    // An empty list in the table means that all slots hold an item, so the array is filled first
    // and single slots are added after.
    items->held.fill(c.held.empty());
    for (int slot : c.held) items->held[slot] = true;
    EquipCyclePane pane(items.get(), &harness.context, x, y, 9.0f);
    screen.clear();
    pane.update(FRAME);

    std::vector<int> expected = c.inCycle;
    // In the row that names its held slots they are a subset of the marked ones, so they are the
    // expected items themselves. Slot 1 is marked but empty there, and slot 2 moves up into its
    // place.
    if (!c.held.empty()) expected = c.held;
    std::vector<Draw> shownItems;
    // rfind with position 0 tests for the prefix, which leaves the arrows of the same sheet out.
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (d.track.rfind("item_", 0) == 0) shownItems.push_back(d);
    ASSERT_EQ(expected.size(), shownItems.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ("item_" + std::to_string(expected[k]), shownItems[k].track);
      EXPECT_FLOAT_EQ(x + 4.0f, shownItems[k].x);
      // Items are two units apart and a down arrow sits halfway between neighbours: with y 6, the
      // first two items are at 3 and 1 and the arrow at 2.
      EXPECT_FLOAT_EQ(y - 3.0f - 2.0f * static_cast<float>(k), shownItems[k].y);
    }
    const std::vector<Draw> downs = icons("arrow_down");
    ASSERT_EQ(expected.empty() ? 0u : expected.size() - 1, downs.size());
    for (size_t k = 0; k < downs.size(); ++k) EXPECT_FLOAT_EQ(y - 4.0f - 2.0f * static_cast<float>(k), downs[k].y);

    std::vector<Draw> loop;
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (d.track == "arrow_top" || d.track == "arrow_middle" || d.track == "arrow_bottom") loop.push_back(d);
    if (expected.size() > 1) {
      // The loop arrow has one piece per unit from the first item to the last. Three items at 3, 1
      // and -1 need 2 * 3 - 1 = 5 pieces, at 3, 2, 1, 0 and -1. A single item has nothing to loop
      // back to and gets none.
      ASSERT_EQ(2 * expected.size() - 1, loop.size());
      EXPECT_EQ("arrow_top", loop.front().track);
      EXPECT_EQ("arrow_bottom", loop.back().track);
      for (size_t i = 0; i < loop.size(); ++i) {
        EXPECT_FLOAT_EQ(x + 2.75f, loop[i].x);
        EXPECT_FLOAT_EQ(y - 3.0f - static_cast<float>(i), loop[i].y);
        if (i > 0 && i + 1 < loop.size()) {
          EXPECT_EQ("arrow_middle", loop[i].track);
        }
      }
    } else {
      EXPECT_TRUE(loop.empty());
    }
    EXPECT_EQ(expected.empty(), !glyphsAt(0.0f).empty()) << "the empty line sits on row 0";
    // The text of the empty line exists in each case; the check above shows that it is drawn just
    // when the column has no items.
    EXPECT_EQ("~ {gui: ok} equips ~", pane.cycle().emptyText().toString());
  }
}

TEST_F(InventoryPaneTest, KeyListShowsHeldKeysWhoseLocksAreShutInIdOrder) {
  // Rows are sorted by id and not by label or by the order of the flags: "bone_church" comes
  // before "graveyard". The id is what stands between "has_" and the final "_key", so
  // "has_water_key_key" belongs to "water_key".
  const struct {
    const char* name;
    std::vector<std::pair<std::string, bool>> flags;
    std::vector<std::string> rows;  // the labels, in order
    std::vector<bool> withIcon;
  } cases[] = {
      {"two keys", {{"has_graveyard_key", true}, {"has_bone_church_key", true}}, {"Bone key", "Grave key"}, {true, true}},
      {"a key held false is still listed", {{"has_water_key_key", false}}, {"Water key"}, {false}},
      {"an opened lock takes no room",
       {{"has_graveyard_key", true}, {"graveyard-unlocked", true}, {"has_zz_key", true}},
       {"zz"},
       {false}},
      {"an unknown id shows bare", {{"has_mystery_key", true}}, {"mystery"}, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags of the row before are dropped first, or its keys would be listed again.
    profile->resetKeys();
    for (const auto& flag : c.flags) profile->setBoolean(flag.first, flag.second, false);
    KeyListPane pane(items.get(), &harness.context, 2.0f, 6.0f, 9.0f);
    // The rows are counted before any update, so the flags have to be in the profile before the
    // pane is built.
    ASSERT_EQ(c.rows.size(), pane.rows().size());
    screen.clear();
    pane.update(FRAME);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(c.rows[k], pane.rows()[k].label().toString());
      // Rows start at 4 and go down by 1.5, so the second is at 2.5. A skipped key leaves no gap:
      // "zz" is expected in the first row.
      EXPECT_FLOAT_EQ(4.0f - 1.5f * static_cast<float>(k), pane.rows()[k].gridPosition().y);
      EXPECT_EQ(c.withIcon[k], pane.rows()[k].icon() != nullptr);
    }
    EXPECT_EQ("Keys", pane.titleText().toString());
  }

  // Ten keys: the first eight in id order are drawn.
  profile->resetKeys();
  // This makes the ids a to j.
  for (char id = 'a'; id < 'a' + 10; ++id) profile->setBoolean(std::string("has_") + id + "_key", true, false);
  KeyListPane pane(items.get(), &harness.context, 2.0f, 6.0f, 9.0f);
  screen.clear();
  pane.update(FRAME);
  std::set<float> rowsDrawn;
  // Glyphs below row 5 belong to the list, whose eighth row is at 4 - 1.5 * 7 = -6.5. Rounding to
  // quarters makes glyphs of one row with slightly different heights count once.
  for (const Draw& d : screen.glyphs())
    if (d.y < 5.0f - EPS) rowsDrawn.insert(std::round(d.y * 4.0f) / 4.0f);
  EXPECT_EQ(8u, rowsDrawn.size());
}

TEST_F(InventoryPaneTest, AKeyWhoseIconThePackLacksIsListedByNameWithOneError) {
  profile->setBoolean("has_library_key", true, false);
  profile->setBoolean("has_graveyard_key", true, false);
  // Capturing starts before the cell is built, so an error logged by the constructor is counted as
  // well as one from refresh.
  Tests::LogCapture log;
  KeyEquipment keys(items.get(), &harness.context, -1.0f, 0.5f, 2.0f, 6.0f, 9.0f, 1.1f);
  keys.refresh();
  keys.updateTexts();
  const std::vector<KeyListItem>& rows = keys.pane.rows();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("Grave key", rows[0].label().toString());
  EXPECT_NE(nullptr, rows[0].icon());
  EXPECT_EQ("Cellar key", rows[1].label().toString());
  EXPECT_EQ(nullptr, rows[1].icon());
  EXPECT_EQ(1, log.count("RESOURCES\\TOWN\\KEY-16X16")) << "one error, naming the resource";
}

// A script or an edited save may store any number as the ouroboros level.
TEST_F(InventoryPaneTest, TheOuroborosStatOfAStoredLevelOfAnySize) {
  // The stat is 10 minus the level, with the level cut to a whole number and held to the range of
  // int: 2.5 becomes 2 and gives 8. NaN counts as 0 and gives 10. Infinity becomes 2147483647 and
  // gives -2147483637. -1e30 becomes -2147483648 and gives 2147483658, which no longer fits an
  // int, so the subtraction needs a wider type.
  const struct {
    double level;
    const char* stat;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), "10%\n"},
               {std::numeric_limits<double>::infinity(), "-2147483637%\n"},
               {-1e30, "2147483658%\n"},
               {2.5, "8%\n"}};
  for (const auto& c : cases) {
    profile->setNumber("ouro_level", c.level, false);
    OuroborosEquipment cell(items.get(), &harness.context, -3, 0.5f, 2, 6, 9, 1.1f);
    cell.select();
    cell.update(FRAME);
    EXPECT_EQ(cell.pane.statValues().toString(), c.stat) << c.level;
  }
}

// Each equipment cell: when it shows, its cell track, and what it writes into its pane.
TEST_F(InventoryPaneTest, EquipmentCellsShowWhatTheProfileHolds) {
  // The levels go through a saved file and loadProfile, so the cells are tested on what a real
  // load delivers.
  ProfileData data;
  data.sword = 2;
  data.armor = 1;
  data.numbers = {{"ouro_level", 3}, {FILLED_BOTTLES, 0}};
  // The eye's flag is stored as false on purpose: its cell shows because the entry exists,
  // whatever its value. The end of the test covers the missing entry.
  data.booleans = {{"eye-of-truth-acquired", false}, {Tests::COMPASS_FLAG, true}};
  ASSERT_TRUE(Serialize(data, ProfileApi::PathToProfile(ProfileNumber::One)));
  profile->loadProfile();

  auto& context = harness.context;
  InventoryPlayer* who = items.get();
  // A case pairs a builder with a function that finds the cell's info pane. The cast in the second
  // relies on the type made by the first, so the two have to be changed together. A null function
  // marks a cell whose pane is not an InfoPane.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<MatrixElement>()> make;
    std::function<const InfoPane*(MatrixElement*)> pane;
    std::string cellTrack, header, lore, stat;
  };
  auto info = [](auto* cell) { return &cell->pane; };
  const Case cases[] = {
      {"sword", [&] { return std::make_unique<JewelEquipment>(SwordJewels, who, &context, -7, 0.5f, 2, 6, 9, 1.1f); },
       [&](MatrixElement* e) { return info(static_cast<JewelEquipment*>(e)); }, "sword_2", "Jade sword", "Green",
       "+3\n"},
      {"armour", [&] { return std::make_unique<JewelEquipment>(ArmorJewels, who, &context, -5, 0.5f, 2, 6, 9, 1.1f); },
       [&](MatrixElement* e) { return info(static_cast<JewelEquipment*>(e)); }, "armor_1", "Emerald armour",
       "Bright", "+2\n"},
      {"ouroboros", [&] { return std::make_unique<OuroborosEquipment>(who, &context, -3, 0.5f, 2, 6, 9, 1.1f); },
       [&](MatrixElement* e) { return info(static_cast<OuroborosEquipment*>(e)); }, "ouroboros", "Ouroboros",
       "Coiled", "7%\n"},
      {"eye, flag false", [&] { return std::make_unique<EyeEquipment>(who, &context, -7, -1.5f, 2, 6, 9, 1.1f); },
       [&](MatrixElement* e) { return info(static_cast<EyeEquipment*>(e)); }, "eye", "Eye", "Sees", "\n"},
      {"compass", [&] { return std::make_unique<CompassEquipment>(who, &context, -9, -1.5f, 2, 6, 9, 1.1f); },
       [&](MatrixElement* e) { return &static_cast<CompassEquipment*>(e)->infoPane(); }, "compass", "Compass",
       "Points home", "\n"},
      {"bottle, none filled",
       [&] { return std::make_unique<BottleEquipment>(who, &context, -9, 0.5f, 2, 6, 9, 1.1f); }, nullptr,
       "bottle_empty", "", "", ""},
      {"keys", [&] { return std::make_unique<KeyEquipment>(who, &context, -1, 0.5f, 2, 6, 9, 1.1f); }, nullptr, "key",
       "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MatrixElement> cell = c.make();
    // The cell draws its pane while it is selected, so without this the pane's icon would be
    // missing below.
    cell->select();
    screen.clear();
    cell->update(FRAME);
    const Vector2 at = cell->gridPosition();
    std::vector<Draw> drawn;
    // Filtering by position separates the cell's own icon from that of its pane, which uses the
    // same sheet.
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (std::abs(d.x - at.x) < EPS && std::abs(d.y - at.y) < EPS) drawn.push_back(d);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(c.cellTrack, drawn[0].track);
    if (!c.pane) continue;
    const InfoPane* pane = c.pane(cell.get());
    EXPECT_EQ(c.header, pane->headerText().toString());
    EXPECT_EQ(c.lore, pane->lore().text().toString());
    EXPECT_EQ(c.stat, pane->statValues().toString());
    // Cell and pane draw the same track, so two draws are expected. The cell's draw is asserted
    // above, which keeps the unsigned subtraction from wrapping.
    EXPECT_EQ(1u, icons(c.cellTrack).size() - 1) << "the pane's icon beside the cell's";
  }

  // Without their profile entries the ouroboros, eye and compass cells draw nothing.
  profile->clear();
  // The cases are picked by index, so these numbers have to follow if rows are added or moved in
  // the table.
  for (const Case& c : {cases[2], cases[3], cases[4]}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MatrixElement> cell = c.make();
    cell->select();
    screen.clear();
    cell->update(FRAME);
    EXPECT_TRUE(screen.draws.empty());
  }
}

TEST_F(InventoryPaneTest, LevelsOutsideTheTablesShowTheNearestEntryWithOneWarning) {
  ProfileData data;
  data.sword = 7;
  data.armor = -2;
  ASSERT_TRUE(Serialize(data, ProfileApi::PathToProfile(ProfileNumber::One)));
  profile->loadProfile();
  Tests::LogCapture log;
  JewelEquipment sword(SwordJewels, items.get(), &harness.context, -7, 0.5f, 2, 6, 9, 1.1f);
  JewelEquipment armor(ArmorJewels, items.get(), &harness.context, -5, 0.5f, 2, 6, 9, 1.1f);
  sword.select();
  armor.select();
  // Three frames are run so that a warning repeated in each update would push the counts past one.
  for (int i = 0; i < 3; ++i) {
    sword.update(FRAME);
    armor.update(FRAME);
  }
  // Level 7 falls back to the last sword, the one of level 2, and armour level -2 to the first
  // entry.
  EXPECT_EQ("Jade sword", sword.pane.headerText().toString());
  EXPECT_EQ("+3\n", sword.pane.statValues().toString());
  EXPECT_EQ("Ruby armour", armor.pane.headerText().toString());
  EXPECT_EQ("+1\n", armor.pane.statValues().toString());
  EXPECT_EQ(1, log.count("sword level 7"));
  EXPECT_EQ(1, log.count("armour level -2"));
  EXPECT_EQ(7, profile->sword()) << "the save is left as it is";
}

TEST_F(InventoryPaneTest, CompassTrackFollowsTheWarpStateAndOkWarpsOrIsRefused) {
  Tests::Recorder<Event::WarpToCheckpoint> warps(&harness.events);
  CompassEquipment compass(items.get(), &harness.context, -9, -1.5f, 2, 6, 9, 1.1f);
  int asked = 0;
  compass.onSelect([&] { ++asked; });
  compass.select();
  // The loop sets the compass flag but does not take it back, so the row without the compass has
  // to come first.
  const struct {
    const char* name;
    bool owned, bossFight;
    const char* track;  // null: nothing drawn
  } cases[] = {{"not found", false, false, nullptr},
               {"found", true, false, "compass"},
               {"in a boss fight", true, true, "compass_disabled"},
               {"after the fight", true, false, "compass"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owned) profile->setBoolean(Tests::COMPASS_FLAG, true, false);
    player->inBossFight(c.bossFight);
    screen.clear();
    compass.update(FRAME);
    if (c.track == nullptr) {
      EXPECT_TRUE(screen.draws.empty());
      continue;
    }
    const std::vector<Draw> drawn = screen.of(Keys::Hud::HUD_ELEMS);
    ASSERT_EQ(2u, drawn.size()) << "the cell and, while selected, its pane";
    EXPECT_EQ(c.track, drawn[0].track);
    EXPECT_FLOAT_EQ(-9.0f, drawn[0].x);
    // The pane keeps the plain icon during a boss fight; just the cell changes its track. The cell
    // is drawn first, which the indices rely on.
    EXPECT_EQ("compass", drawn[1].track);
    EXPECT_EQ("Warp", compass.infoPane().statNames().toString().substr(0, 4));
  }
  // The last row ended the fight, so Ok meets a usable compass and calls the callback once.
  compass.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, asked);
}

TEST_F(InventoryPaneTest, ItemSlotsToggleTheCycleOnlyWhenUnlocked) {
  profile->unlockSecondary(1);
  // The number before the null pointer is the slot: this cell has slot 0, which stays locked, and
  // the next has slot 1.
  ItemElement locked(items.get(), &harness.context, -9, 4, 1.1f, 0, nullptr);
  ItemElement open(items.get(), &harness.context, -7, 4, 1.1f, 1, nullptr);
  locked.select();
  locked.actionKeyPressed(GuiAction::Ok);
  EXPECT_FALSE(profile->inEquipCycle(0));
  screen.clear();
  locked.update(FRAME);
  EXPECT_TRUE(screen.draws.empty());

  open.update(FRAME);
  EXPECT_TRUE(icons("equipped").empty());
  // The press changes the profile, and the mark appears with the next update, so the screen is
  // cleared and drawn again before it is checked.
  open.actionKeyPressed(GuiAction::Ok);
  screen.clear();
  open.update(FRAME);
  ASSERT_EQ(1u, icons("equipped").size());
  // The mark is drawn at 1.2, a little off the 1.1 the cell was given, so the two do not share a
  // depth.
  EXPECT_FLOAT_EQ(1.2f, icons("equipped")[0].z);
  EXPECT_EQ(1u, icons("item_1").size());
  open.actionKeyPressed(GuiAction::Ok);
  screen.clear();
  open.update(FRAME);
  EXPECT_TRUE(icons("equipped").empty());
}

TEST_F(InventoryPaneTest, MenuHintsWrapWithEachLineCentred) {
  // The same kind of pane is built 5 and 9 units wide: the long hint has to break in the first,
  // while the short one leaves space around it in the second.
  MenuPane narrow("a rather long hint that cannot fit on one line of the pane", &harness.context, 2.0f, 0.0f, 5.0f);
  MenuPane wide("short", &harness.context, 2.0f, 0.0f, 9.0f);
  narrow.update(FRAME);
  wide.update(FRAME);
  EXPECT_EQ("~ short ~", wide.text().toString());
  EXPECT_EQ(1, wide.text().lines());
  EXPECT_GT(narrow.text().lines(), 1);
  for (const Text* text : {&narrow.text(), &wide.text()}) {
    for (const Text::GlyphRow& row : text->rows()) {
      ASSERT_FALSE(row.glyphs.empty());
      // A shift above 0 moves the first glyph of a row to the right. Checking all rows catches a
      // text that centres just its first line.
      EXPECT_GT(row.glyphs.front().shift, 0.0f) << "each line is moved to its centre";
    }
  }
}

} // namespace
} // namespace Velkor::UI
