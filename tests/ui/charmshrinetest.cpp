// The charm shrine opened by ui:charms in real LuaJIT over the real player and its script,
// and the charms page beside it: equipping into the profile, the sounds, the cursor, and
// charms the player script has no texts for.
#include "ui/charmfixture.h"

#include "sound/sounds.h"
#include "profile/profile.h"
#include "scripting/scriptfixture.h"
#include "ui/hud/charmguielement.h"
#include "ui/hud/charmspage.h"

#include <cmath>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// Whether a two-cell icon or frame is drawn centred on the cell at (x, y): its top-left
// corner half a cell left of and above it.
bool At(const Draw& d, float x, float y) {
  return std::abs(d.x - (x - 0.5f)) < 1e-3f && std::abs(d.y - (y + 0.5f)) < 1e-3f;
}

class CharmShrineTest : public ::testing::Test {
protected:
  // Runs ui:charms() from a room script; the error it raised, or "" when none.
  std::string openShrine() {
    auto env = h.script(Tests::LUA_TRY + "function main() localStore:set('e', try(ui.charms, ui) or '') end");
    return h.stored("e");
  }
  CharmGuiElement* shrine() const { return dynamic_cast<CharmGuiElement*>(h.pump.peek()); }
  // The draws of that picture centred on the cell at (x, y).
  int drawnAt(const std::string& picture, float x, float y) const {
    int n = 0;
    for (const Draw& d : h.screen.of(picture)) n += At(d, x, y);
    return n;
  }
  std::string trackAt(const std::string& picture, float x, float y) const {
    for (const Draw& d : h.screen.of(picture))
      if (At(d, x, y)) return d.track;
    return "<none>";
  }
  // The texts of the main window and of the side window on a row.
  std::string mainText(float y) const { return h.textAt(y, -3.5f, 12.0f); }
  std::string sideText(float y) const { return h.textAt(y, -11.5f, -4.5f); }

  Tests::CharmHarness h;
  Profile& profile = *h.profile;
};

TEST_F(CharmShrineTest, OkEquipsAndUnequipsArrowsWrapLockedRefusesAndCancelKeepsTheChange) {
  profile.unlockCharm(CharmType::Magic, 0);
  profile.unlockCharm(CharmType::Magic, 1);
  profile.unlockCharm(CharmType::Movement, 0);
  h.playerWithCharms();
  CharmInventoryPane page(&h.context, h.uiPlayer());
  ASSERT_EQ("", openShrine());
  ASSERT_NE(nullptr, shrine());
  EXPECT_TRUE(shrine()->isBlocking());

  h.frame();
  EXPECT_EQ("~EMBER~", mainText(4.75f)) << "the cursor starts on the first magic charm";
  EXPECT_EQ("EMBER-D", mainText(3.75f));
  EXPECT_EQ("default", trackAt(Charms::KEY_MAGIC, -1.5f, 0.85f));
  EXPECT_EQ("flat", trackAt(Charms::KEY_MAGIC, 3.5f, 0.85f));
  EXPECT_EQ(4, drawnAt(Charms::PLACEHOLDER, -8.5f, 0.85f) + drawnAt(Charms::PLACEHOLDER, -8.5f, -1.65f) +
                   drawnAt(Charms::PLACEHOLDER, -8.5f, -4.15f) + drawnAt(Charms::PLACEHOLDER, 3.5f, -1.65f))
      << "the side window's three kinds and a locked cell";
  EXPECT_EQ("~NONE~", sideText(1.75f));
  EXPECT_EQ(0, static_cast<int>(h.screen.of(Charms::KEY_SELECTED).size()));
  EXPECT_EQ("MAGIC", mainText(1.75f));
  EXPECT_EQ("FIGHT", mainText(-3.25f));

  // Ok equips: sound 16, the frame around the charm, its title and icon in the side window.
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(Sounds::CONFIRM));
  EXPECT_EQ(0, profile.equippedCharm(CharmType::Magic));
  h.frame();
  EXPECT_EQ(1, drawnAt(Charms::KEY_SELECTED, -1.5f, 0.85f));
  EXPECT_EQ("EMBER", sideText(1.75f));
  EXPECT_EQ("flat", trackAt(Charms::KEY_MAGIC, -8.5f, 0.85f));
  // The charms page follows from its next frame.
  h.screen.clear();
  page.update(1.0 / 60.0);
  EXPECT_EQ("EMBER", h.textAt(2.8f, -6.0f, 12.0f));
  EXPECT_EQ("EMBER-D", h.textAt(2.0f, -6.0f, 12.0f));
  EXPECT_EQ(1, drawnAt(Charms::KEY_MAGIC, -7.0f, 2.5f));

  // Ok again unequips.
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(2, h.audio.count(Sounds::CONFIRM));
  EXPECT_EQ(-1, profile.equippedCharm(CharmType::Magic));
  h.frame();
  EXPECT_EQ(0, static_cast<int>(h.screen.of(Charms::KEY_SELECTED).size()));
  EXPECT_EQ("~NONE~", sideText(1.75f));

  // Arrows play 6 and wrap: left from index 0 reaches 2, right from 2 reaches 0 again, up
  // from magic reaches combat and down from combat magic.
  const struct {
    GuiAction action;
    float x, y;
  } moves[] = {{GuiAction::Left, 8.5f, 0.85f},  {GuiAction::Right, -1.5f, 0.85f}, {GuiAction::Up, -1.5f, -4.15f},
               {GuiAction::Down, -1.5f, 0.85f}, {GuiAction::Right, 3.5f, 0.85f}};
  for (const auto& move : moves) {
    h.pump.guiActionKeyPressed(move.action);
    MatrixElement* cell = shrine()->matrix().selection().selectedItem();
    ASSERT_NE(nullptr, cell);
    EXPECT_FLOAT_EQ(move.x, cell->gridPosition().x);
    EXPECT_FLOAT_EQ(move.y, cell->gridPosition().y);
  }
  EXPECT_EQ(5, h.audio.count(Sounds::SELECT));

  // Magic 1 replaces nothing; down to the locked movement 1, whose ok is refused.
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, profile.equippedCharm(CharmType::Magic));
  h.pump.guiActionKeyPressed(GuiAction::Down);
  h.frame();
  EXPECT_EQ("~???~", mainText(4.75f));
  EXPECT_EQ("~LOCKED~", mainText(3.75f));
  h.audio.clear();
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(Sounds::REFUSED));
  EXPECT_EQ(0, h.audio.count(Sounds::CONFIRM));
  EXPECT_EQ(-1, profile.equippedCharm(CharmType::Movement));

  // Cancel closes silently; the change stays.
  h.audio.clear();
  h.pump.guiActionKeyPressed(GuiAction::Cancel);
  EXPECT_TRUE(h.audio.effects.empty());
  h.frame();
  EXPECT_EQ(nullptr, h.pump.peek());
  EXPECT_EQ(1, profile.equippedCharm(CharmType::Magic));
  h.screen.clear();
  page.update(1.0 / 60.0);
  EXPECT_EQ("MOON", h.textAt(2.8f, -6.0f, 12.0f));
}

TEST_F(CharmShrineTest, APageWithNothingEquippedShowsBlanksAndGreyLines) {
  h.playerWithCharms();
  CharmInventoryPane page(&h.context, h.uiPlayer());
  h.screen.clear();
  page.update(0.0);
  const struct {
    CharmType type;
    float y;
    const char* line;
  } rows[] = {{CharmType::Magic, 2.5f, "NOMAGIC"}, {CharmType::Movement, -0.5f, "NOMOVING"},
              {CharmType::Combat, -3.5f, "NOFIGHT"}};
  for (const auto& row : rows) {
    EXPECT_EQ(1, drawnAt(Charms::PLACEHOLDER, -7.0f, row.y)) << row.line;
    EXPECT_EQ(row.line, h.textAt(row.y - 0.25f, -6.0f, 12.0f));
    for (const Draw& glyph : h.screen.glyphs())
      if (std::abs(glyph.y - (row.y - 0.25f)) < 0.34f) {
        EXPECT_NEAR(124.0f / 255.0f, glyph.color.r, 1e-3f) << row.line;
      }
    EXPECT_EQ("", page.row(row.type).title().toString()) << row.line;
  }
  EXPECT_EQ("CHARMS", h.textAt(4.5f));
}

TEST_F(CharmShrineTest, AShortCharmTableIsAScriptErrorNamingKindAndIndexAndQueuesNothing) {
  profile.unlockCharm(CharmType::Movement, 0);
  const struct {
    const char* table;
    const char* names;
  } cases[] = {
      {R"({{{title = "B", description = "b"}, {title = "K", description = "k"}, {title = "E", description = "e"}},
           {{title = "E", description = "e"}, {title = "M", description = "m"}, {title = "A", description = "a"}},
           {{title = "F", description = "f"}, {title = "S", description = "s"}}})",
       "charm 2 of kind 2"},
      {R"({{{title = "B", description = "b"}, {title = "K", description = "k"}, {title = "E", description = "e"}}})",
       "charm 0 of kind 1"},
      {R"({{{title = "B", description = "b"}, {title = "K"}, {title = "E", description = "e"}},
           {{title = "E", description = "e"}, {title = "M", description = "m"}, {title = "A", description = "a"}},
           {{title = "F", description = "f"}, {title = "S", description = "s"}, {title = "O", description = "o"}}})",
       "charm 1 of kind 0"},
  };
  for (const auto& c : cases) {
    h.playerWithCharms(c.table);
    const std::string error = openShrine();
    EXPECT_EQ(0u, error.find("ui:charms: ")) << error;
    EXPECT_NE(std::string::npos, error.find(c.names)) << error;
    EXPECT_EQ(nullptr, h.pump.peek()) << c.names;
  }
  EXPECT_TRUE(h.audio.effects.empty());
}

TEST_F(CharmShrineTest, ASavedCharmWithoutTextsShowsItsKindUntitledAndLogsOnce) {
  // A save wears magic charm 3, which the player script does not describe.
  profile.unlockCharm(CharmType::Magic, 3);
  profile.equipCharm(CharmType::Magic, 3);
  profile.unlockCharm(CharmType::Combat, 0);
  profile.equipCharm(CharmType::Combat, 0);
  ASSERT_EQ(3, profile.equippedCharm(CharmType::Magic));
  h.playerWithCharms();
  const auto errors = [&] { return h.log.count("[error] Equipped charm 3 of kind 1"); };

  CharmInventoryPane page(&h.context, h.uiPlayer());
  for (int i = 0; i < 3; ++i) {
    h.screen.clear();
    page.update(1.0 / 60.0);
  }
  EXPECT_EQ(1, drawnAt(Charms::KEY_MAGIC, -7.0f, 2.5f));
  EXPECT_EQ("", page.row(CharmType::Magic).title().toString());
  EXPECT_EQ("BLADE", h.textAt(-3.2f, -6.0f, 12.0f)) << "the other rows are whole";
  EXPECT_EQ(1, errors());

  ASSERT_EQ("", openShrine()) << "the grid shows charms 0 to 2 only";
  for (int i = 0; i < 3; ++i) h.frame();
  EXPECT_EQ(1, drawnAt(Charms::KEY_MAGIC, -8.5f, 0.85f)) << "the side window's icon";
  EXPECT_EQ("", sideText(1.75f));
  EXPECT_EQ("BLADE", sideText(-3.25f));
  EXPECT_EQ(2, errors()) << "one for each screen, not one a frame";
}

} // namespace
} // namespace Velkor::UI
