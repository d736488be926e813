// The quest log page over the real profile and a quest file of the test's, drawing
// through a recording renderer.
#include "core/exceptions.h"
#include "profile/profile.h"
#include "resources/lang.h"
#include "ui/hud/questlogelement.h"
#include "ui/hud/questlogitemelement.h"
#include "ui/inventoryfixture.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// Sixty frames make one second; the seen-mark test counts its times in these.
constexpr double FRAME = 1.0 / 60.0;
constexpr float EPS = 1e-3f;
const std::string CHECKBOX = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";

// Fourteen quests of one step each, one without steps and one whose description runs
// over three lines.
std::string QuestFile() {
  // Each generated entry ends in a comma, which is valid JSON because NOTE and LONG are appended
  // after the loop.
  std::string json = "{";
  for (int i = 0; i < 14; ++i)
    json += "\"Q" + std::to_string(i) + "\": {\"title\": \"quest.q\", \"objectives\": [\"quest.step\"], "
            "\"args\": {\"n\": \"" + std::to_string(i) + "\"}},";
  json += R"("NOTE": {"title": "quest.note", "desc": "quest.note.desc"},
             "LONG": {"title": "quest.long", "desc": "quest.long.desc", "objectives": ["quest.step", "quest.step"]}})";
  return json;
}

// The texts behind the keys in the quest file. The title takes its number from the quest's args,
// so Q3 reads "Quest 3". The description of LONG has to stay long enough to wrap to three lines,
// since the layout test depends on it.
Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"quest.active_header-1", "Active"},
      {"quest.completed_header-1", "Done"},
      {"quest.active_quest_button-1", "%button% active"},
      {"quest.completed_quest_button-1", "%button% done"},
      {"quest.q", "Quest %n%"},
      {"quest.step", "Do it"},
      {"quest.note", "Note"},
      {"quest.note.desc", "Kept"},
      {"quest.long", "Long"},
      {"quest.long.desc", "one two three four five six seven eight nine ten eleven twelve thirteen"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

class QuestLogTest : public Tests::InventoryTest {
protected:
  // The quest file has to be on disk before make(), because building the page reads it. The
  // language table is owned by the harness and the context gets a plain pointer to it.
  QuestLogTest() {
    harness.writeFile("quests.json", QuestFile());
    harness.addResource(CHECKBOX, 32, 16, {}, {{"unchecked", 0, 0, 1}, {"checked", 1, 1, 1}}, 16, 16);
    harness.english = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
    harness.context.i18n = harness.english.get();
  }

  // Changes the profile alone; a page that already exists shows the quest after refresh().
  void unlock(const std::string& id) { profile->unlockQuest(id, &harness.events); }
  void make() { page = std::make_unique<QuestLogElement>(&harness.context, profile); }
  // Lets time pass without clearing, so the draws of all n frames pile up. Use frame() before
  // looking at the screen.
  void frames(int n) {
    for (int i = 0; i < n; ++i) page->update(FRAME);
  }
  void frame() {
    screen.clear();
    page->update(FRAME);
  }
  // The grid rows of the list column that show glyphs.
  std::set<float> listRows() const {
    // Glyphs of one row share their y, so the set's size is the number of rows. The bounds leave
    // out the heading at 4.75 and whatever is drawn right of the list.
    std::set<float> rows;
    for (const Draw& d : screen.glyphs())
      if (d.x > -9.5f && d.x < -2.5f && d.y > -5.0f && d.y < 4.0f) rows.insert(d.y);
    return rows;
  }
  // The colour of the glyphs drawn at that row of the list.
  glm::vec4 rowColour(float y) const {
    for (const Draw& d : screen.glyphs())
      if (d.x > -9.5f && d.x < -2.5f && std::abs(d.y - y) < EPS) return d.color;
    // No colour has negative parts, so a row without glyphs fails any Is() check instead of
    // matching by chance.
    return glm::vec4(-1.0f);
  }

  std::unique_ptr<QuestLogElement> page;
};

// Compares red, green and blue within 0.01, about two and a half steps of 255, and ignores alpha.
bool Is(const glm::vec4& colour, const Color& expected) {
  return std::abs(colour.r - expected.red / 255.0f) < 0.01f && std::abs(colour.g - expected.green / 255.0f) < 0.01f &&
         std::abs(colour.b - expected.blue / 255.0f) < 0.01f;
}

TEST_F(QuestLogTest, TwelveOfFourteenRowsShowWithTheScrollBarAndTwelveShowWithout) {
  for (int i = 0; i < 12; ++i) unlock("Q" + std::to_string(i));
  make();
  frame();
  EXPECT_EQ(12u, listRows().size());
  EXPECT_TRUE(screen.of(Keys::Gui::SCROLLBARS).empty()) << "twelve rows fit";
  EXPECT_FALSE(page->showsScrollBar());

  unlock("Q12");
  unlock("Q13");
  // The page does not follow the profile by itself; refresh() rebuilds the list, here to 14
  // entries of which 12 have room.
  page->refresh();
  frame();
  EXPECT_EQ(14u, page->list().count());
  EXPECT_EQ(12u, listRows().size());
  EXPECT_FLOAT_EQ(3.75f, *listRows().rbegin());
  // Rows are 0.75 apart, so the twelfth lies at 3.75 - 8.25 = -4.5, still inside the bounds of
  // listRows().
  EXPECT_FLOAT_EQ(3.75f - 11 * 0.75f, *listRows().begin());
  EXPECT_FALSE(screen.of(Keys::Gui::SCROLLBARS).empty());
  EXPECT_TRUE(page->showsScrollBar());
}

TEST_F(QuestLogTest, AQuestTurnsSeenOnlyAfterItsRowStaysSelectedLongEnough) {
  unlock("Q0");
  unlock("Q1");
  make();
  frame();
  EXPECT_TRUE(Is(rowColour(3.75f), Color::LighterBlue));
  // With the frame above this makes 18 frames, 0.3 s, just short of the 0.35 s a row must stay
  // selected.
  frames(17);  // 0.3 s in all, then on to the next row
  page->actionKeyPressed(GuiAction::Down);
  frames(60);
  EXPECT_FALSE(profile->questSeen("Q0"));
  EXPECT_TRUE(profile->questSeen("Q1")) << "the row it moved to was held a second";

  page->actionKeyPressed(GuiAction::Up);
  // 20 frames are 0.333 s. Had the earlier 0.3 s been kept, Q0 would be seen by now, so leaving a
  // row restarts its time.
  frames(20);
  EXPECT_FALSE(profile->questSeen("Q0"));
  frames(1);
  frame();  // past 0.35 s
  EXPECT_TRUE(profile->questSeen("Q0"));
  EXPECT_TRUE(Is(rowColour(3.75f), Color::White)) << "white from then on";
  profile->flush();
  // A second profile object reads the file again, so the mark is proven to be on disk and not just
  // in memory.
  const Profile reread(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_TRUE(reread.questSeen("Q0")) << "the mark is saved";

  // Q1 has a single step, so this completes the quest and moves it to the other list, which
  // Generic2 then shows. Its row is marked as new although Q1 had been seen.
  profile->completeObjective("Q1", 0, &harness.events);
  page->actionKeyPressed(GuiAction::Generic2);
  frame();
  EXPECT_TRUE(Is(rowColour(3.75f), Color::LightYellow)) << "a completed step makes it new again";
}

TEST_F(QuestLogTest, TwoSwitchesBeforeAFrameSwitchOnceAndAQuestWithoutStepsIsCompleted) {
  make();
  frame();
  EXPECT_EQ(0u, page->list().count());
  EXPECT_FALSE(screen.glyphs().empty()) << "headings and hint on an empty log";
  EXPECT_TRUE(Is(rowColour(4.75f), Color::LightGrey)) << "the heading";

  unlock("Q0");
  // A quest without steps has nothing left to do and counts as completed at once, so the active
  // list holds Q0 alone.
  unlock("NOTE");
  page->refresh();
  ASSERT_EQ(1u, page->list().count());
  EXPECT_EQ("Q0", page->row(0)->questId());
  page->actionKeyPressed(GuiAction::Generic2);
  // The second press arrives before the first was applied. It does not cancel it: the frame
  // performs one switch, from active to completed.
  page->actionKeyPressed(GuiAction::Generic2);
  EXPECT_EQ(QuestLogElement::ACTIVE, page->mode()) << "applied at the next frame";
  frame();
  EXPECT_EQ(QuestLogElement::COMPLETED, page->mode());
  ASSERT_EQ(1u, page->list().count());
  EXPECT_EQ("NOTE", page->row(0)->questId());
  page->refresh();
  EXPECT_EQ(QuestLogElement::COMPLETED, page->mode()) << "the list shown survives a reopening";
  page->actionKeyPressed(GuiAction::Generic2);
  frame();
  EXPECT_EQ(QuestLogElement::ACTIVE, page->mode());
}

TEST_F(QuestLogTest, AThreeLineDescriptionPutsTheFirstStepAt235WithItsBoxBelowTheText) {
  unlock("LONG");
  // The second step is completed and the first left open, so the two boxes must differ and come in
  // the order of the steps.
  profile->completeObjective("LONG", 1, &harness.events);
  make();
  frame();
  const ObjectiveElement& pane = page->row(0)->objectives();
  ASSERT_EQ(3, pane.descriptionLines());
  EXPECT_NEAR(2.35f, pane.objectiveY(0), EPS);
  // The step's own line and the gap after it take 0.6 each, which puts the second step at 2.35 -
  // 1.2 = 1.15.
  EXPECT_NEAR(2.35f - 2 * 0.6f, pane.objectiveY(1), EPS) << "a one-line step, then its gap";
  const std::vector<Draw> boxes = screen.of(CHECKBOX);
  ASSERT_EQ(2u, boxes.size());
  EXPECT_NEAR(0.6f, boxes[0].x, EPS);
  // The box is drawn at a y 0.225 greater than that of its step: 2.35 + 0.225.
  EXPECT_NEAR(2.575f, boxes[0].y, EPS);
  EXPECT_EQ("unchecked", boxes[0].track);
  EXPECT_EQ("checked", boxes[1].track);
}

TEST_F(QuestLogTest, AMissingOrDamagedQuestFileFailsWithItsName) {
  const struct {
    const char* name;
    const char* contents;  // null: no file
  } cases[] = {{"missing", nullptr}, {"not json", "{\"Q0\": "}, {"no title", R"({"Q0": {"desc": "d"}})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor wrote a good file and each case leaves its own, so it is removed first;
    // otherwise the missing case would find one.
    std::remove("quests.json");
    if (c.contents != nullptr) harness.writeFile("quests.json", c.contents);
    try {
      make();
      // Reached when make() did not throw. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const EngineException& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("quests.json")) << e.what();
    }
  }
}

} // namespace
} // namespace Velkor::UI
