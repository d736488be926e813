// The death screen, headless, in frames of 1/60 s: the penalty's equation, its sound, the
// fade through the scene shader, the gold taken and saved, and the restart request.
#include "core/events.h"
#include "frontend/frontendfixture.h"
#include "game/gameoverstage.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/logcapture.h"
#include "worlddata/mapreader.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// carry stocks slot 1, a stage is built on profile.get(), runToRestart steps it and savedGold
// reads the slot back. The stage is given a plain pointer, so it must be gone before carry runs
// again and replaces the profile.
class GameOverTest : public FrontEndTest {
protected:
  // Slot 1 carrying that gold at that penalty level.
  void carry(unsigned gold, double level) {
    profile.reset();
    if (ProfileApi::ProfileExists(ProfileNumber::One)) ProfileApi::DeleteProfile(ProfileNumber::One);
    makeSlot(0, "AB");
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    profile->increaseGold(gold);
    profile->setNumber("ouro_level", level, true);
  }

  // Opens the slot a second time, so the figure comes from what was saved and not from the object
  // the stage has changed.
  unsigned savedGold() const {
    Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    return saved.gold();
  }

  // Frames until the stage asks for the restart (at most 20 s); the frame it did, or -1.
  int runToRestart(GameOverStage& stage, int from = 0) {
    // The index counts from zero, so a caller adds one to get the frames stepped. An event left in
    // starts by an earlier run would end this on its first frame.
    for (int frame = from; frame < 1200; ++frame) {
      stage.advance(FRAME);
      stage.render();
      if (!starts.received.empty()) return frame;
    }
    return -1;
  }

  // The values given to a scene-shader uniform, in order.
  std::vector<float> param(const std::string& name) const {
    std::vector<float> values;
    for (const auto& [n, v] : target.shaderParams)
      if (n == name) values.push_back(v);
    return values;
  }

  std::unique_ptr<Profile> profile;
  Recorder<Event::StartGame> starts{&events};
};

TEST_F(GameOverTest, TheEquationPlaysOutTheGoldIsTakenAndTheSlotRestartsAfterAboutEightAndAHalfSeconds) {
  carry(1234, 3);
  const LogCapture log;
  GameOverStage stage(&context, profile.get());
  EXPECT_EQ((std::vector<float>{0.0f}), param("greenContrast")) << "the picture is reset when the screen is built";
  EXPECT_EQ((std::vector<float>{0.0f}), param("fadeContrast"));
  EXPECT_FALSE(stage.hintText().empty());

  std::vector<std::string> shown;
  int restart = -1;
  for (int frame = 0; frame < 1200 && restart < 0; ++frame) {
    stage.advance(FRAME);
    // A text goes in only when it differs from the last, so hundreds of frames shrink to three
    // texts in order. 1234 at level 3 loses 7%: 86.38 cut to 86, leaving 1148.
    if (shown.empty() || shown.back() != stage.amountText()) shown.push_back(stage.amountText());
    if (frame == 60) {
      const std::vector<Draw> coins = target.of(Keys::Hud::HUD_ELEMS);
      ASSERT_FALSE(coins.empty());
      EXPECT_EQ("coin", coins.back().track);
    }
    if (!starts.received.empty()) restart = frame;
  }
  EXPECT_EQ((std::vector<std::string>{"1234", "1234 - 7% = 1148", "1148"}), shown);
  EXPECT_EQ(1, log.count("Game over: the screen shows 1234 - 7% = 1148")) << "once the equation stands whole";
  EXPECT_EQ(1, sounds.count(12)) << "the gold-loot sound, once";
  ASSERT_EQ(1u, starts.received.size());
  EXPECT_EQ(0, starts.received[0].profile);
  EXPECT_NEAR(8.5, (restart + 1) * FRAME, 2 * FRAME);
  EXPECT_EQ(1148u, profile->gold());
  EXPECT_EQ(1148u, savedGold()) << "the loss is saved at once";

  const std::vector<float> green = param("greenContrast");
  ASSERT_GT(green.size(), 2u);
  // The first value is the reset made while the stage was built, so the check starts at the
  // second.
  EXPECT_TRUE(std::all_of(green.begin() + 1, green.end(), [](float v) { return v == 0.01f; }));
  const std::vector<float> fade = param("fadeContrast");
  ASSERT_GT(fade.size(), 50u) << "a second of fading";
  EXPECT_TRUE(std::is_sorted(fade.begin(), fade.end()));
  EXPECT_EQ(1.0f, fade.back());

  for (int frame = 0; frame < 120; ++frame) stage.advance(FRAME);
  EXPECT_EQ(1u, starts.received.size()) << "the restart is asked for once";
  EXPECT_EQ(1148u, profile->gold()) << "the gold is taken once";
}

TEST_F(GameOverTest, OkAtOnceSkipsToTheFadeButStillTakesTheGoldAndOkDuringTheFadeChangesNothing) {
  carry(1234, 3);
  GameOverStage stage(&context, profile.get());
  for (int frame = 0; frame < 5; ++frame) stage.advance(FRAME);
  stage.guiActionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(0, stage.state()) << "only ok and start skip";
  stage.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(6, stage.state());
  for (int frame = 0; frame < 30; ++frame) stage.advance(FRAME);
  // Half of the one-second fade has run. A fade begun again by the second ok would drop back near
  // zero and fail the comparison.
  const float halfway = param("fadeContrast").back();
  stage.guiActionKeyPressed(GuiAction::Ok);
  stage.guiActionKeyPressed(GuiAction::Start);
  stage.advance(FRAME);
  EXPECT_GT(param("fadeContrast").back(), halfway) << "the fade goes on, not over";
  const int last = runToRestart(stage);
  ASSERT_GE(last, 0);
  // 31 frames were stepped above and last + 1 in runToRestart, so last should be about 29.
  EXPECT_NEAR(61, 30 + 1 + last + 1, 2) << "a second of fade from the first ok, then the restart";
  EXPECT_EQ(1148u, savedGold());
  EXPECT_EQ(0, sounds.count(12)) << "skipped before the sound";
}

TEST_F(GameOverTest, ThePenaltyLevelIsHeldBetweenZeroAndTen) {
  struct Case {
    unsigned gold;
    int level;
    const char* equation;
    unsigned loss;
  };
  // The percentage is 10 less the level, and the loss is rounded down: 19 at level 5 is 0.95, so
  // nothing goes. With 0 or 9 gold the equation shows 0% even at level 0, while 10 gold shows 10%.
  const Case cases[] = {
      {0, 0, "0 - 0% = 0", 0},          {9, 0, "9 - 0% = 9", 0},          {10, 0, "10 - 10% = 9", 1},
      {1234, 3, "1234 - 7% = 1148", 86}, {19, 5, "19 - 5% = 19", 0},       {1234, -3, "1234 - 10% = 1111", 123},
      {1234, 14, "1234 - 0% = 1234", 0}, {999999, 0, "999999 - 10% = 900000", 99999},
  };
  for (const Case& c : cases) {
    const GoldPenalty penalty = ComputeGoldPenalty(c.gold, c.level);
    EXPECT_EQ(c.equation, penalty.equation) << c.gold << " at " << c.level;
    EXPECT_EQ(c.loss, penalty.loss) << c.gold << " at " << c.level;
  }
  // 1e12 does not fit an int, so the level has to be bounded before it is converted.
  for (double level : {-3.0, 14.0, -0.5, 3.9, 1e12, -1e12})
    EXPECT_GE(10 - ClampPenaltyLevel(level), 0) << level;
  EXPECT_EQ(3, ClampPenaltyLevel(3.9)) << "truncated";
  // NaN fails every ordered comparison, so it needs care of its own; it must come out as level 0,
  // the full 10%.
  EXPECT_EQ(0, ClampPenaltyLevel(std::nan("")));
}

TEST_F(GameOverTest, TheSinglePrecisionLossIsExactForEveryAmountUpToTheCap) {
  for (int level = 0; level <= 10; ++level)
    for (unsigned gold = 0; gold <= 999999; ++gold) {
      // The largest product is 999999 * 10 = 9999990, which fits an unsigned, so the whole-number
      // division gives the exact rounded-down loss to hold the float result against.
      const unsigned exact = gold * static_cast<unsigned>(10 - level) / 100u;
      if (GoldLoss(gold, level) != exact) {
        ADD_FAILURE() << gold << " at " << level;
        return;
      }
    }
}

TEST_F(GameOverTest, ANegativeLevelInTheSaveNeverRaisesTheGold) {
  for (double level : {-3.0, 14.0}) {
    SCOPED_TRACE(level);
    carry(1234, level);
    // The event from the first level would make runToRestart return at frame 0.
    starts.received.clear();
    GameOverStage stage(&context, profile.get());
    stage.guiActionKeyPressed(GuiAction::Start);
    ASSERT_GE(runToRestart(stage), 0);
    // Level -3 counts as 0 and costs 10%, 123 of 1234; level 14 counts as 10 and costs nothing.
    EXPECT_EQ(level < 0 ? 1111u : 1234u, savedGold());
  }
}

} // namespace
} // namespace Velkor::Tests
