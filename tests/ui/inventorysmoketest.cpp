// The items page on the sample content: the vault's pedestal gifts show in their cells and
// panes in-process, and the real renderer under Xvfb draws the page and the options page.
#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/camera.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "resources/lang.h"
#include "samplecontent/inventorycontent.h"
#include "samplecontent/rooms.h"
#include "support/fakes.h"
#include "support/glfixture.h"
#include "support/logcapture.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "support/textfixture.h"
#include "ui/hud/inventoryelement.h"
#include "ui/hud/optionsinventorypane.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"
#include "ui/samplestagefixture.h"
#include "ui/uifixture.h"
#include "world/areafactory.h"
#include "world/gamestage.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Velkor::UI {
namespace {

using Tests::Draw;
using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

// Checks the items page on the sample content at three levels. One group plays a stage or a page
// without a window and looks at recorded draws, profile entries and key bindings; one reads the
// language packs; the last draws with OpenGL and reads pixels back. Pages see the player through a
// PlayerAdapter and are steered with the same GUI actions a player would give. The selection
// persists between actions, so each path of keys starts from the cell where the one before it
// ended.
constexpr double FRAME = 1.0 / 60.0;
// The compass is stored in the profile under this name, and the pedestal test waits for the entry
// to appear.
const std::string COMPASS_FLAG = "e982c10d-745c-40f6-8941-03dad6afc009";

// Gives the first frame of the named track, or -1 when the sheet has no such track.
int Frame(const ResourceIndex& index, const std::string& sheet, const std::string& track) {
  for (const Track& t : index.at(sheet).trackCollection.tracks)
    if (t.name == track) return t.start;
  return -1;
}

// The vault of the sample rooms, played headless with every draw recorded.
class PedestalTest : public Tests::SampleStageTest {
protected:
  std::vector<Draw> icons(const std::string& track) const {
    std::vector<Draw> found;
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (d.track == track) found.push_back(d);
    return found;
  }
};

TEST_F(PedestalTest, EachGiftOfTheVaultsPedestalShowsInItsCellAndPane) {
  // Dropped onto the pedestal, left of the vault's chest.
  profile->checkpointArea(Sample::VAULT_LEVEL, -0.36f, -0.2f);
  // Capturing starts before the stage is built, so errors logged while it loads count in the check
  // at the end.
  const Tests::LogCapture log;
  stage = std::make_unique<GameStage>(&factory, profile.get(), &context, Sample::VAULT_LEVEL, nullptr);
  // At most 240 frames, or four seconds, are played, and the loop ends as soon as the compass is
  // there. The other gifts are checked right after, so they have to arrive by that same frame.
  for (int i = 0; i < 240 && !profile->hasBoolean(COMPASS_FLAG); ++i) {
    stage->advance(FRAME);
    stage->render();
  }
  ASSERT_TRUE(profile->hasBoolean(COMPASS_FLAG));
  EXPECT_EQ(3.0, profile->getNumber("ouro_level"));
  EXPECT_TRUE(profile->getBoolean("eye-of-truth-acquired"));
  EXPECT_EQ((std::vector<std::string>{"bone_church", "graveyard"}), profile->keys());
  EXPECT_TRUE(profile->hasNumber("bottle-level")) << "the vault's room script";
  EXPECT_NE(nullptr, stage->messagePump().peek()) << "the gifts are announced";

  // The page works through a pointer to the adapter, so the adapter is declared first and outlives
  // it.
  UI::PlayerAdapter seen(stage->player());
  InventoryElement page(&seen, &context, nullptr);
  page.refresh();
  const struct {
    const char* name;
    std::vector<GuiAction> path;  // from item slot 0
    std::string cellTrack;
    float cellX, cellY;
    std::string paneIcon;  // drawn at (3, 4)
  } cells[] = {{"ouroboros", {GuiAction::Down, GuiAction::Left, GuiAction::Left}, "ouroboros", -3.0f, 0.5f,
                "ouroboros"},
               {"keys", {GuiAction::Right}, "key", -1.0f, 0.5f, ""},
               {"eye", {GuiAction::Left, GuiAction::Left, GuiAction::Left, GuiAction::Down}, "eye", -7.0f, -1.5f, "eye"},
               {"compass", {GuiAction::Left}, "compass", -9.0f, -1.5f, "compass"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.name);
    // The paths form one walk. Down from slot 0 reaches the row at 0.5 at x -9, Left wraps round
    // to -1, and Left again gives the ouroboros at -3. Right leads to the keys at -1, three Lefts
    // and Down to the eye at -7, and Left to the compass at -9. Moving a row of the table breaks
    // those after it.
    for (GuiAction action : c.path) page.actionKeyPressed(action);
    screen.clear();
    page.update(FRAME);
    ASSERT_NE(nullptr, page.matrix().selectedItem());
    EXPECT_FLOAT_EQ(c.cellX, page.matrix().selectedItem()->gridPosition().x);
    EXPECT_FLOAT_EQ(c.cellY, page.matrix().selectedItem()->gridPosition().y);
    // The keys have no single pane icon, so an empty name counts as found from the start.
    bool cell = false, pane = c.paneIcon.empty();
    for (const Draw& d : icons(c.cellTrack))
      cell = cell || (std::abs(d.x - c.cellX) < 1e-3f && std::abs(d.y - c.cellY) < 1e-3f);
    for (const Draw& d : icons(c.paneIcon)) pane = pane || (std::abs(d.x - 3.0f) < 1e-3f && std::abs(d.y - 4.0f) < 1e-3f);
    EXPECT_TRUE(cell);
    EXPECT_TRUE(pane);
  }
  const std::vector<KeyListItem>& rows = page.keys().pane.rows();
  ASSERT_EQ(2u, rows.size());
  // The expected labels come from the same i18n, so the test holds for any wording in the pack.
  // The order is that of the ids, bone_church before graveyard.
  EXPECT_EQ(i18n.t("inventory.keys.bone-church"), rows[0].label().toString());
  EXPECT_EQ(i18n.t("inventory.keys.graveyard-key"), rows[1].label().toString());
  EXPECT_NE(nullptr, rows[0].icon());
  EXPECT_NE(nullptr, rows[1].icon());
  EXPECT_EQ(0, log.count("[error]"));
}

using PauseMenuPageTest = Tests::SampleStageTest;

TEST_F(PauseMenuPageTest, RawKeysReachTheOptionsOfThePauseMenuTheMenuCellOpens) {
  OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
  Camera camera;
  Player player(&context, profile.get(), &camera, nullptr);
  UI::PlayerAdapter seen(&player);
  InventoryElement page(&seen, &context, nullptr);
  for (GuiAction action : {GuiAction::Down, GuiAction::Down, GuiAction::Down, GuiAction::Ok})
    page.actionKeyPressed(action);  // the menu cell
  // The actions below go to the pause menu because it is open; were it hidden, they would move the
  // selection on the page, so the test stops here.
  ASSERT_FALSE(page.pauseMenu().isHidden());
  // Options, controls, keyboard list, jump's row; then W.
  for (GuiAction action : {GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Down, GuiAction::Ok,
                           GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Down, GuiAction::Down,
                           GuiAction::Down, GuiAction::Down, GuiAction::Down, GuiAction::Ok})
    page.actionKeyPressed(action);
  page.update(FRAME);
  // The key enters as a raw key and not as a GUI action, since binding needs the key itself.
  page.onKeyPressed(KeyInput(87));
  // The bindings are read through a global pointer, so it is checked before it is followed.
  ASSERT_NE(nullptr, Config::Store::CurrentContextPtr);
  const Config::KeyboardBindings& bindings = Config::Store::CurrentContextPtr->keyboardBindings;
  // The count is asserted first because at() throws for a key that is not bound.
  ASSERT_EQ(1u, bindings.count(KeyInput(87)));
  EXPECT_EQ(InputAction::Jump, bindings.at(KeyInput(87)));
}

TEST(InventoryTextsTest, BothPacksHoldThePagesTextsWithTheirPlaceholders) {
  // The languages are read from the working directory, so it has to point at the sample content
  // before ReadAllLanguages runs.
  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  ASSERT_EQ(2u, languages.size());
  // An empty list asks just that the key exists. Named placeholders have to appear literally in
  // each language, or the page would have no place to put the button or number.
  const struct {
    const char* key;
    std::vector<std::string> placeholders;
  } texts[] = {
      {"inventory.items", {}}, {"inventory.equipment", {}}, {"inventory.menu-map", {}},
      {"inventory.open-menu", {"%button%"}}, {"inventory.open-map", {"%button%"}}, {"inventory.equip", {"%button%"}},
      {"inventory.equip-cycle", {}}, {"inventory.switch-item", {}}, {"inventory.sword.sapphire", {}},
      {"inventory.sword.tanzanite", {}}, {"inventory.sword.jade", {}}, {"inventory.lore.sapphire", {}},
      {"inventory.lore.tanzanite", {}}, {"inventory.lore.jade", {}}, {"inventory.armor.ruby", {}},
      {"inventory.armor.emerald", {}}, {"inventory.armor.tourmaline", {}}, {"inventory.armor.onyx", {}},
      {"inventory.lore.ruby", {}}, {"inventory.lore.emerald", {}}, {"inventory.lore.tourmaline", {}},
      {"inventory.lore.onyx", {}}, {"inventory.stat.sword.damage", {}}, {"inventory.stat.armor.defence", {}},
      {"inventory.ouroboros", {}}, {"inventory.lore.ouroboros", {}}, {"inventory.stat.ouroboros.gold-lost", {}},
      {"inventory.eye-of-truth", {}}, {"inventory.lore.eye-of-truth", {}}, {"inventory.stat.eye-of-truth", {}},
      {"inventory.compass", {}}, {"inventory.lore.compass", {}}, {"inventory.stat.compass", {}},
      {"inventory.potion.small", {}}, {"inventory.potion.medium", {}}, {"inventory.potion.large", {}},
      {"inventory.potion.grand", {}}, {"inventory.press-to-heal", {"%button%", "%hearts%"}},
      {"inventory.cooldown", {}}, {"inventory.bottles", {}}, {"inventory.seconds", {"%max%"}},
      {"inventory.num-filled-bottles", {"%current%", "%max%"}}, {"inventory.lore.bottles", {}},
      {"inventory.menu.keys", {}}, {"inventory.keys.graveyard-key", {}}, {"inventory.keys.bone-church", {}},
  };
  for (const auto& [code, keys] : languages)
    for (const auto& text : texts) {
      // The trace names language and key, since the checks below are shared by all pairs.
      SCOPED_TRACE(code + " " + text.key);
      // Stopping at a missing key keeps at() below from throwing.
      ASSERT_EQ(1u, keys.count(text.key));
      for (const std::string& placeholder : text.placeholders)
        EXPECT_NE(std::string::npos, keys.at(text.key).find(placeholder)) << placeholder;
    }
}

// The real renderer draws the page and the options page from the sample pack.
class InventorySmokeTest : public Tests::SamplePlayerGlTest {
protected:
  bool showsIcon(const std::string& track, float x, float y) const {
    // The comparison uses the colours of the track's first frame, so it shows that the icon's
    // colours are there, not its exact shape.
    const std::vector<Rgb> colours = Tests::FrameColours(Keys::Hud::HUD_ELEMS, Frame(context.resources, Keys::Hud::HUD_ELEMS, track));
    // A square of 0.6 units round the centre is searched and one matching pixel is enough. Black
    // pixels do not count, so an area left black is not taken for an icon that has black in it.
    for (const Rgb& p : Pixels(x - 0.3f, y - 0.3f, x + 0.3f, y + 0.3f))
      for (const Rgb& c : colours)
        if (Near(c, p) && !Near({0, 0, 0}, p)) return true;
    return false;
  }
  static int lit(float x0, float y0, float x1, float y1) {
    int n = 0;
    // A pixel counts as lit when all three channels are above 200, which picks out bright text.
    for (const Rgb& p : Pixels(x0, y0, x1, y1)) n += p[0] > 200 && p[1] > 200 && p[2] > 200;
    return n;
  }
};

TEST_F(InventorySmokeTest, ThePageDrawsSelectorIconsAndPaneTexts) {
  // Sword and bottle levels are set before the player is built, so the player starts with them.
  profile->sword(2, nullptr);
  profile->setNumber(BOTTLE_LEVEL, 2, false);
  player = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  UI::PlayerAdapter seen(player.get());
  InventoryElement page(&seen, &context, nullptr);
  const std::vector<Rgb> selector = Tests::FrameColours(Keys::Hud::HUD_SELECTOR, 0);

  // The sword: its cell, the selector around it, the pane's icon, name and lore.
  page.actionKeyPressed(GuiAction::Down);
  // Down selects the bottle at x -9 and Right the sword beside it at -7.
  page.actionKeyPressed(GuiAction::Right);
  // A time step of 0 draws the page without moving any animation on.
  frame([&] { page.update(0.0); });
  EXPECT_TRUE(showsIcon("sword_2", -7.0f, 0.5f)) << "cell";
  EXPECT_TRUE(showsIcon("sword_2", 3.0f, 4.0f)) << "pane icon";
  bool framed = false;
  // The strip from -7.95 to -7.6 lies left of the square searched for the sword's icon, which
  // starts at -7.3, so the selector's own edge is tested.
  for (const Rgb& p : Pixels(-7.95f, 0.0f, -7.6f, 1.0f))
    for (const Rgb& c : selector) framed = framed || Near(c, p);
  EXPECT_TRUE(framed) << "selector";
  EXPECT_GT(lit(3.0f, 5.0f, 8.0f, 5.6f), 0) << "name written at (3, 5)";
  EXPECT_GT(lit(3.0f, -4.0f, 10.0f, 1.5f), 0) << "lore below the stats";
  EXPECT_GT(lit(-9.0f, 5.0f, -6.0f, 5.6f), 0) << "items header written at (-9, 5)";

  // The bottle: a row of four hearts under the title.
  page.actionKeyPressed(GuiAction::Left);
  frame([&] { page.update(0.0); });
  // Bottle level 2 gives four hearts, at 2.825, 3.825, 4.825 and 5.825. The place of a fifth,
  // 6.825, is checked to be empty below.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(showsIcon("default", 2.825f + static_cast<float>(i), 4.0f)) << i;
  EXPECT_FALSE(showsIcon("default", 6.825f, 4.0f)) << "no fifth heart";
  EXPECT_TRUE(showsIcon("bottle_full", -9.0f, 0.5f));
  // Zero names the default framebuffer, so the one used for reading back does not stay bound after
  // the test.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(InventorySmokeTest, TheOptionsPageShowsThePauseMenu) {
  OptionsInventoryPane page(&context);
  page.menu().show();
  // The first update lets half a second pass for the menu that was just shown, and the second
  // draws it again with no time step.
  frame([&] {
    page.update(0.5);
    page.update(0.0);
  });
  EXPECT_GT(lit(-6.0f, -3.0f, 6.0f, 3.0f), 0) << "the menu's rows";
  const std::vector<Rgb> border = Tests::FrameColours(BORDER, 1);
  bool framed = false;
  // One pixel with a colour of the border is enough, anywhere in the area, so the test shows that
  // a window is drawn but not where its edges are.
  for (const Rgb& p : Pixels(-12.0f, -7.0f, 12.0f, 7.0f))
    for (const Rgb& c : border) framed = framed || Near(c, p);
  EXPECT_TRUE(framed) << "its window";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
