// The credits and the end-of-game statistics, headless, in frames of 1/60 s.
#include "core/events.h"
#include "frontend/collectorsection.h"
#include "frontend/creditsarea.h"
#include "frontend/creditssection.h"
#include "frontend/frontendevents.h"
#include "frontend/frontendfixture.h"
#include "resources/frontendkeys.h"

#include <memory>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
const std::string BOOK = "RESOURCES\\INVENTORIAL\\BOOK-32X32";
const std::string BULLET = "RESOURCES\\INVENTORIAL\\UPGRADE_BULLET";
const std::string BUN = "RESOURCES\\SPECIAL\\BUN-32X32";

class CreditsTest : public FrontEndTest {
protected:
  // A partly filled profile that several tests adjust. Bottles stay at 0 to give a counter with
  // nothing to count, and 100 books give one with a long count. Tests that set bulletUpgrades to 0
  // expect one counter fewer.
  static CreditsStats Stats() {
    CreditsStats stats(nullptr);
    stats.booksTurnedIn = 100;
    stats.bottles = 0;
    stats.augmentations = 5;
    stats.mapPieces = 3;
    stats.arrowUpgrades = 2;
    stats.ouroborosLevel = 1;
    stats.hearts = 4;
    stats.bulletUpgrades = 6;
    stats.deaths = 12;
    stats.roomsVisited = 40;
    stats.name = "AB";
    return stats;
  }

  // Seconds of frames until the condition holds (at most limit seconds); -1 when it never does.
  template <typename Advance, typename Condition>
  double until(Advance advance, Condition condition, double limit) {
    // The condition is tested only after a step, so the shortest result is one frame, 1/60 s; a
    // limit of 10 allows 600 steps. The target is cleared before each step, so on return it holds
    // the draws of the last frame alone, which callers then inspect.
    for (int frame = 1; frame <= static_cast<int>(limit * 60.0); ++frame) {
      target.clear();
      advance();
      if (condition()) return frame * FRAME;
    }
    return -1.0;
  }

  // Both subscribe to the base fixture's events, which C++ constructs before these members and
  // destroys after them.
  Recorder<Event::IntroMovieDone> intros{&events};
  Recorder<Event::ShowEnding> endings{&events};
};

TEST_F(CreditsTest, TheTitleCreditsLeaveOnOkCancelOrStartAtAnyTime) {
  for (GuiAction action : {GuiAction::Ok, GuiAction::Cancel, GuiAction::Start}) {
    // The recorders outlive each round, so they are emptied here to let the counts below start
    // from zero for each action.
    sounds.clear();
    intros.received.clear();
    std::unique_ptr<Area> credits = factory.createCredits(false, CreditsStats(nullptr));
    ASSERT_EQ(1u, sounds.music.size());
    EXPECT_EQ(1005, sounds.music[0].type);
    // Ten frames lie well inside the first section of about 7 s, so leaving does not wait for a
    // section to end.
    frames(*credits, 10, FRAME);
    credits->guiActionKeyPressed(GuiAction::Up);
    EXPECT_TRUE(intros.received.empty()) << "a direction stays";
    credits->guiActionKeyPressed(action);
    ASSERT_EQ(1u, intros.received.size());
    EXPECT_FALSE(intros.received[0].showIntro);
  }
  EXPECT_TRUE(endings.received.empty());
}

TEST_F(CreditsTest, ASectionLastsAboutSevenSecondsAndTheLogoStaysLast) {
  // Built directly, because the factory hands back a plain Area without the section and fade
  // accessors used here.
  CreditsArea credits(&context, false, CreditsStats(nullptr));
  ASSERT_EQ(10u, credits.sectionCount());
  frames(credits, 1, FRAME);
  EXPECT_TRUE(drew(Shown("~ Duskspire ~"))) << "the first section is drawn from its first frame";
  const double first = until([&] { credits.advance(FRAME); }, [&] { return credits.sectionIndex() == 1; }, 10.0);
  // FRAME is added for the single frame run before the measuring began.
  EXPECT_NEAR(7.33, FRAME + first, 0.15);
  EXPECT_TRUE(drew(Shown("~ " + i18n->t("main-menu.credits.programming") + " ~")));
  const double logo = until([&] { credits.advance(FRAME); }, [&] { return credits.sectionIndex() == 9; }, 70.0);
  // 9 * 7.33 s is about 66 s. The tolerance is wider than for one section because each change can
  // fall up to a frame late.
  EXPECT_NEAR(66.0, FRAME + first + logo, 1.0) << "nine text sections in about 66 s";
  // Ten seconds is longer than a whole section, so a logo that moved on or faded out would show up
  // here.
  frames(credits, 60 * 10, FRAME);
  EXPECT_EQ(9u, credits.sectionIndex()) << "the logo stays";
  EXPECT_EQ(1.0f, credits.fade());
  target.clear();
  frames(credits, 1, FRAME);
  const std::vector<Draw> drawn = target.of(Keys::StartMenu::DUSKSPIRE_LOGO);
  ASSERT_EQ(1u, drawn.size());
  EXPECT_FLOAT_EQ(-7.0f, drawn[0].x);
  EXPECT_FLOAT_EQ(4.0f, drawn[0].y);
}

TEST_F(CreditsTest, TheEndCreditsWaitForTheStatisticsThenLeadToTheEnding) {
  CreditsStats stats = Stats();
  stats.bulletUpgrades = 0;
  CreditsArea credits(&context, true, stats);
  ASSERT_EQ(1u, sounds.music.size());
  EXPECT_EQ(1053, sounds.music[0].type) << "started once the sections are built";
  // In the end credits, index 9 holds the statistics where the title credits have the logo. Any
  // other section type there would give null and stop the test.
  auto* statistics = dynamic_cast<CollectorSection*>(credits.section(9));
  ASSERT_NE(nullptr, statistics);
  auto pressAll = [&] {
    for (GuiAction action : {GuiAction::Ok, GuiAction::Cancel, GuiAction::Start}) credits.guiActionKeyPressed(action);
  };
  pressAll();
  // 70 s is past the roughly 66 s of text sections, so the statistics are already running when the
  // next wait begins.
  frames(credits, 60 * 70, FRAME);
  ASSERT_EQ(9u, credits.sectionIndex());
  // The statistics need 7 + 3.6 + 56 = 66.6 s in all, so 80 s is enough. Each round presses the
  // keys before it advances, so the last presses still fall before the scroll is finished and must
  // be ignored.
  const double done = until([&] { pressAll(); credits.advance(FRAME); }, [&] { return statistics->finished(); }, 80.0);
  ASSERT_GT(done, 0.0);
  EXPECT_TRUE(endings.received.empty()) << "nothing leaves before the scroll is over";
  credits.guiActionKeyPressed(GuiAction::Up);
  EXPECT_TRUE(endings.received.empty());
  credits.guiActionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(1u, endings.received.size());
  EXPECT_TRUE(intros.received.empty());
}

TEST_F(CreditsTest, CountersAppearOneASecondAndCountAFrameAStepAtMost) {
  CollectorSection section(&context, Stats());
  std::vector<int> books;
  int bottleDone = -1, firstBook = -1, firstBullet = -1;
  for (int frame = 1; frame <= 60 * 12; ++frame) {
    target.clear();
    // Counters run and icons are drawn even at fade 0, so nothing here depends on the fade.
    section.render(FRAME, 0.0f);
    if (firstBook < 0 && !target.of(BOOK).empty()) firstBook = frame;
    if (firstBullet < 0 && !target.of(BULLET).empty()) firstBullet = frame;
    if (bottleDone < 0 && section.collectable(1).done()) bottleDone = frame;
    // books[i] is the count after frame i + 1.
    books.push_back(section.collectable(0).count());
  }
  EXPECT_EQ(1, firstBook);
  EXPECT_NEAR(7.0 * 60, firstBullet, 1) << "counter k comes into view at k s";
  EXPECT_NEAR(60, bottleDone, 1) << "a target of 0 is done the first frame it shows";
  EXPECT_EQ(0, section.collectable(1).count());
  EXPECT_EQ("0/9", section.collectable(1).counter().toString());
  // These are indices of the first 1 and the first 100. The step to 1 is itself one of the 100, so
  // 99 frames lie between them. Counting begins near index 54 and ends near 153, far inside the
  // 720 frames run.
  const auto counting = std::find(books.begin(), books.end(), 1) - books.begin();
  const auto full = std::find(books.begin(), books.end(), 100) - books.begin();
  EXPECT_NEAR(0.9 * 60, counting, 1) << "counting starts 0.9 s after it appears";
  EXPECT_EQ(99, full - counting) << "100 steps in 100 frames";
  EXPECT_EQ(100, books.back());
}

TEST_F(CreditsTest, TheScrollWaitsMovesTwentyEightCellsThenShowsTheHintAndCallsBackOnce) {
  CreditsStats stats = Stats();
  // Without bullet upgrades the scroll is due at 7 s, the moment when that counter would otherwise
  // come into view.
  stats.bulletUpgrades = 0;
  CollectorSection section(&context, stats);
  int calls = 0;
  section.onDone([&] { ++calls; });
  const auto step = [&] { section.render(FRAME, 1.0f); };
  // Each wait starts where the one before it stopped, so the three times add up rather than
  // overlap.
  EXPECT_NEAR(7.0, until(step, [&] { return section.scrolling(); }, 20.0), 2 * FRAME);
  EXPECT_NEAR(3.6, until(step, [&] { return section.scrollOffset() > 0.0f; }, 20.0), 2 * FRAME)
      << "the text waits 3.6 s";
  // Looks at the frame in which the text first moved, since the wait above cleared the earlier
  // draws.
  EXPECT_FALSE(drew(Shown(section.buttonHint().toString())));
  // 28 cells in 56 s is half a cell a second.
  EXPECT_NEAR(56.0, until(step, [&] { return section.finished(); }, 80.0), 0.1);
  EXPECT_EQ(28.0f, section.scrollOffset());
  EXPECT_EQ(1, calls);
  target.clear();
  // Keeps rendering for a second past the end: the callback must not fire again and the offset
  // must not pass 28.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(1, calls);
  EXPECT_EQ(28.0f, section.scrollOffset());
  EXPECT_FALSE(target.glyphs().empty());
  const std::string hint = "~ " + i18n->t("credits.button_help", {{"button", "{gui:ok}"}}) + " ~";
  EXPECT_EQ(hint, section.buttonHint().toString());
}

TEST_F(CreditsTest, RanksAndTitlesAtEveryBoundary) {
  // Upper bounds belong to the lower rank: 10.0 is still the first one and 10.01 the next. The
  // steps are 10 wide up to 90, then 99 is the last bound. 150 stands for rates above 100, which
  // counters over their maximum can produce.
  const std::pair<float, const char*> ranks[] = {
      {0.0f, "hater_of_items"},       {10.0f, "hater_of_items"},   {10.01f, "ignoramus"},
      {20.0f, "ignoramus"},           {20.01f, "item_dodger"},     {30.0f, "item_dodger"},
      {30.01f, "amateur_collector"},  {40.0f, "amateur_collector"}, {40.01f, "collector"},
      {50.0f, "collector"},           {50.01f, "item_seeker"},     {60.0f, "item_seeker"},
      {60.01f, "hawkeye"},            {70.0f, "hawkeye"},          {70.01f, "explorer"},
      {80.0f, "explorer"},            {80.01f, "serious_explorer"}, {90.0f, "serious_explorer"},
      {90.01f, "expert_explorer"},    {99.0f, "expert_explorer"},  {99.01f, "perfect_explorer"},
      {150.0f, "perfect_explorer"}};
  for (const auto& [rate, rank] : ranks) EXPECT_EQ(std::string("credits.rank.") + rank, RankKey(rate)) << rate;
  // Each band is listed by its first and last number of deaths, so 2 and 3, or 100 and 101, fall
  // on different sides of a bound. The last band has no upper end.
  const std::pair<int, const char*> adjectives[] = {
      {0, "invincible"}, {1, "classic"},    {2, "classic"},    {3, "undefeated"}, {10, "undefeated"},
      {11, "resolute"},  {20, "resolute"},  {21, "cautious"},  {30, "cautious"},  {31, "impetuous"},
      {50, "impetuous"}, {51, "rash"},      {75, "rash"},      {76, "careless"},  {100, "careless"},
      {101, "suicidal"}};
  for (const auto& [deaths, adjective] : adjectives)
    EXPECT_EQ(std::string("credits.adj.") + adjective, AdjectiveKey(deaths)) << deaths;
}

TEST_F(CreditsTest, TheRateAndTheRankLineComeFromTheProfilesFigures) {
  CreditsStats full(nullptr);
  // These values are the maxima of the eight counters. Each counter is worth the same share, 100 /
  // 8 = 12.5 points, however many items it has.
  full.booksTurnedIn = 100, full.bottles = 9, full.augmentations = 23, full.mapPieces = 13;
  full.arrowUpgrades = 12, full.ouroborosLevel = 5, full.hearts = 10, full.bulletUpgrades = 6;
  full.name = "AB";
  EXPECT_FLOAT_EQ(100.0f, CollectionRate(full));
  CollectorSection all(&context, full);
  EXPECT_EQ(i18n->t("credits.item_collection_rate", {{"rate", "100.00"}}), all.rateLine().toString());
  // The deaths are left as constructed and count as 0, which gives the "invincible" adjective.
  EXPECT_EQ(i18n->t("credits.rank_text", {{"name", "AB"},
                                          {"adj", i18n->t("credits.adj.invincible")},
                                          {"rank", i18n->t("credits.rank.perfect_explorer")}}),
            all.rankLine().toString());
  CreditsStats more = full;
  more.booksTurnedIn = 120;
  // 120 of 100 books is 20 % too many, and 20 / 8 = 2.5 points are added because the share is not
  // capped.
  EXPECT_FLOAT_EQ(102.5f, CollectionRate(more)) << "a counter over its maximum adds more than its share";
  CreditsStats none(nullptr);
  none.booksTurnedIn = 50;
  // Half of the books alone: 50 / 8 = 6.25.
  EXPECT_FLOAT_EQ(6.25f, CollectionRate(none));
}

TEST_F(CreditsTest, TheRewardGoesToExactNamesOnly) {
  CreditsStats stats = Stats();
  stats.bulletUpgrades = 0;
  // Other letter case and a trailing space both fail, so the name is compared without folding or
  // trimming.
  for (const char* name : {"MIRELDA", "Mirelda", "MIRELDA ", "AB"}) {
    stats.name = name;
    CollectorSection section(&context, stats);
    const bool rewarded = std::string(name) == "MIRELDA";
    EXPECT_EQ(rewarded, EarnsReward(name)) << name;
    EXPECT_EQ(rewarded, section.rewardShown()) << name;
    EXPECT_EQ(rewarded ? i18n->t("credits.cinnamon_bun") : "", section.rewardLine().toString()) << name;
    // Without this, the bun drawn for the first name would still be counted for the names after
    // it.
    target.clear();
    section.render(FRAME, 1.0f);
    EXPECT_EQ(rewarded ? 1u : 0u, target.of(BUN).size()) << name;
  }
}

} // namespace
} // namespace Velkor::Tests
