// The HUD over the real player of the shared harness, and the area-name banner
// of a room.
#include "ui/screenfixture.h"

#include "gameplay/player/player.h"
#include "support/logcapture.h"

#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "ui/guisurface.h"
#include "ui/hud/hudbar.h"
#include "ui/hud/hudguielement.h"
#include "ui/hud/namebanner.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Draw;

constexpr float EPS = 1e-3f;
constexpr double FRAME = 1.0 / 60.0;

// Puts the real player into a small one-tile room and records what the HUD draws, so tests can
// look icons up by track and glyphs by row. Profile values that the player starts with, such as
// the maximum hit points, are set before makePlayer().
class HudScreenTest : public ::testing::Test {
protected:
  HudScreenTest() {
    harness.addResource("TILE");
    level.place("TILE", 0.0f, -3.0f);
    level.setBounds(-40.0f, 40.0f, -25.0f, 25.0f);
  }

  Player& makePlayer() {
    Player& player = harness.makePlayer();
    // The room is entered once the player exists, so tests get back a player who already stands in
    // it.
    harness.enter(level);
    return player;
  }

  // The HUD icons drawn with that track, in drawing order.
  std::vector<Draw> icons(const std::string& track) const {
    std::vector<Draw> found;
    for (const Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (d.track == track) found.push_back(d);
    return found;
  }

  // The glyphs drawn on the row at y.
  std::vector<Draw> glyphsAt(float y) const {
    std::vector<Draw> found;
    for (const Draw& d : screen.glyphs())
      if (std::abs(d.y - y) < EPS) found.push_back(d);
    return found;
  }

  // Declared first, because the screen reference and the profile pointer below are taken from it.
  Tests::ScreenHarness harness;
  Tests::RecordingTarget& screen = harness.screen;
  Profile* profile = harness.profile.get();
  Content::LevelBuilder level{"test/room.level"};
};

TEST_F(HudScreenTest, HeartSlotsFillRowsOfTenThenContinueBelow) {
  // The bar gets raw pointers to these surfaces, so they are declared before it and outlive it.
  std::unique_ptr<Surface> full = MakeGuiSurface(&harness.context, Keys::Hud::HUD_ELEMS);
  std::unique_ptr<Surface> half = MakeGuiSurface(&harness.context, Keys::Hud::HUD_ELEMS);
  std::unique_ptr<Surface> empty = MakeGuiSurface(&harness.context, Keys::Hud::HUD_ELEMS);
  full->animation->setTrack("heart_0", false, true, false);
  half->animation->setTrack("heart_1", false, true, false);
  empty->animation->setTrack("heart_empty", false, true, false);
  HudBar bar(&harness.renderer, empty.get(), half.get(), full.get(), -12.0f, 7.0f, 10, 0.91f);

  // A heart stands for two points and an odd maximum rounds up to another slot: 7 of 12 gives
  // three full, one half and two empty, 7 of 7 gives four slots. With INT32_MAX, adding one before
  // halving would overflow, so these cases also guard the rounding.
  const struct {
    int points, maximum;
    std::string slots;  // F full, H half, E empty
  } cases[] = {{7, 12, "FFFHEE"}, {0, 6, "EEE"}, {22, 24, "FFFFFFFFFFFE"}, {7, 7, "FFFH"}, {3, 3, "FH"}, {0, 0, ""},
               // However many points it is handed, a bar draws ten rows at most.
               {INT32_MAX, INT32_MAX, std::string(100, 'F')}, {7, INT32_MAX, "FFFH" + std::string(96, 'E')}};
  for (const auto& c : cases) {
    screen.clear();
    bar.render(c.points, c.maximum);
    // Stops the test on a wrong count, because the loop below indexes the draws by slot.
    ASSERT_EQ(c.slots.size(), screen.draws.size()) << c.points << "/" << c.maximum;
    for (size_t k = 0; k < c.slots.size(); ++k) {
      const Draw& d = screen.draws[k];
      const char kind = d.track == "heart_0" ? 'F' : d.track == "heart_1" ? 'H' : 'E';
      EXPECT_EQ(c.slots[k], kind) << c.points << "/" << c.maximum << " slot " << k;
      // Three quarters of a one-cell icon apart.
      EXPECT_NEAR(-12.0f + 0.75f * static_cast<float>(k % 10), d.x, EPS) << k;
      // Slot 10 is the first of the second row: its column is 0 again, at x -12, and its height is
      // 7 - 0.75 = 6.25.
      EXPECT_NEAR(7.0f - 0.75f * static_cast<float>(k / 10), d.y, EPS) << k;
      EXPECT_FLOAT_EQ(0.91f, d.z);
    }
    // All cases share the three surfaces, so a bar that left them at its last slot would disturb
    // the next render. Their own translation reads (-13, 8) for a draw at (-12, 7), one cell apart
    // on both axes.
    for (Surface* surface : {full.get(), half.get(), empty.get()}) {
      const auto [x, y] = surface->translationGrid();
      EXPECT_NEAR(-13.0f, x, EPS) << "moved back to the first slot";
      EXPECT_NEAR(8.0f, y, EPS);
    }
  }
}

TEST_F(HudScreenTest, ASaveWithAHugeMaximumPlaysWithTheHeldOneAndKeepsItsOwn) {
  // Captures from before the player is made, so a warning about the profile's maximum is caught
  // whenever it comes.
  const Tests::LogCapture log;
  profile->data().maxHitpoints = INT32_MAX;
  Player& player = makePlayer();
  player.heal(INT32_MAX);
  HudGuiElement hud(&harness.context, harness.uiPlayer());
  // Several frames, so that a warning repeated per frame would break the count of one below.
  for (int i = 0; i < 3; ++i) {
    screen.clear();
    harness.playFrame();
    hud.update(FRAME);
  }
  EXPECT_EQ(player.getHudInfo().maxHitPoints, MOST_MAX_HITPOINTS);
  // The held maximum of 40 points makes 20 hearts, all full after the heal.
  EXPECT_EQ(icons("heart_0").size(), 20u);
  EXPECT_EQ(log.count("[warn] The profile's maximum hit points 2147483647 are outside 2 to 40; the game uses 40"), 1);

  profile->flush();
  // Reads the save again into a second profile, which shows that the limit of 40 was not written
  // back over the stored value.
  const Profile reread(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(reread.data().maxHitpoints, INT32_MAX) << "the save keeps its value";
}

TEST_F(HudScreenTest, TheHudShowsHeartsTemporaryHeartsAndGoldUntilHidden) {
  profile->data().maxHitpoints = 12;
  profile->data().gold = 12345;
  Player& player = makePlayer();
  // Heals to the maximum of 12 first, so the hit of 5 lands on a known value and leaves 7.
  player.heal(12);
  player.hit(1.0f, 5);
  ASSERT_EQ(7, player.stats().hitPoints);
  player.healTemp(3);
  // Temporary points have their own pool and leave the hit points at 7.
  ASSERT_EQ(7, player.stats().hitPoints);
  ASSERT_EQ(3, player.stats().tempHitPoints);

  HudGuiElement hud(&harness.context, harness.uiPlayer());
  hud.update(FRAME);
  const std::vector<Draw> full = icons("heart_0");
  // Seven of twelve points: three full hearts, one half and two empty.
  ASSERT_EQ(3u, full.size());
  EXPECT_EQ(1u, icons("heart_1").size());
  EXPECT_EQ(2u, icons("heart_empty").size());
  EXPECT_NEAR(-12.0f, full[0].x, EPS);
  EXPECT_NEAR(7.0f, full[0].y, EPS);
  // Three temporary points make one full heart and one half, with tracks of their own. The half
  // stands one slot further right, at -12 + 0.75 = -11.25.
  const std::vector<Draw> temporary = icons("heart_2");
  ASSERT_EQ(1u, temporary.size());
  EXPECT_NEAR(6.25f, temporary[0].y, EPS) << "a row below the health";
  ASSERT_EQ(1u, icons("heart_3").size());
  EXPECT_NEAR(-11.25f, icons("heart_3")[0].x, EPS);

  const std::vector<Draw> coin = icons("coin");
  ASSERT_EQ(1u, coin.size());
  EXPECT_NEAR(9.15f, coin[0].x, EPS);
  EXPECT_FLOAT_EQ(0.95f, coin[0].z);
  const std::vector<Draw> row = glyphsAt(6.75f);
  ASSERT_FALSE(row.empty());
  // The bottle count shares this row at x 6.05, so the search starts right of 9 to find the gold.
  const auto gold = std::find_if(row.begin(), row.end(), [](const Draw& d) { return d.x > 9.0f; });
  ASSERT_NE(row.end(), gold);
  // Each digit beyond the first moves the start half a cell left: 12.3 - 4 * 0.5 = 10.3.
  EXPECT_NEAR(10.3f, gold->x, EPS) << "five digits start two cells further left";
  EXPECT_EQ(0u, icons("sword_0").size()) << "no secondary item unlocked";

  hud.hide();
  screen.clear();
  hud.update(FRAME);
  EXPECT_TRUE(screen.draws.empty());
  hud.show();
  // The hidden frame drew nothing, so the hearts counted next come from this update without
  // clearing again.
  hud.update(FRAME);
  EXPECT_EQ(3u, icons("heart_0").size());
}

TEST_F(HudScreenTest, GoldStartsFurtherLeftTheMoreDigitsItHas) {
  makePlayer();
  HudGuiElement hud(&harness.context, harness.uiPlayer());
  // One HUD goes through all amounts, so the last case also shows that the row moves back right
  // after five digits. Zero takes up one digit, like 5.
  const struct {
    unsigned gold;
    float coinX, textX;
  } cases[] = {{5, 11.15f, 12.3f}, {12345, 9.15f, 10.3f}, {0, 11.15f, 12.3f}};
  for (const auto& c : cases) {
    profile->data().gold = c.gold;
    screen.clear();
    hud.update(FRAME);
    EXPECT_NEAR(c.coinX, icons("coin").at(0).x, EPS) << c.gold;
    const std::vector<Draw> row = glyphsAt(6.75f);
    // Starts far off the screen, so a missing amount fails the check. The limit of 7 below passes
    // over the bottle count.
    float first = 100.0f;
    for (const Draw& d : row)
      if (d.x > 7.0f) first = std::min(first, d.x);
    EXPECT_NEAR(c.textX, first, EPS) << c.gold;
  }
}

TEST_F(HudScreenTest, TheBottleShowsItsFillingAndTheCooldownsProgress) {
  profile->setNumber(HEALTH_MAX_COOLDOWN, 2.0, false);
  // A full bottle needs both a maximum and a filling: 3 filled with a maximum of 0 still shows the
  // empty one, though the count reads 3.
  const struct {
    int maximum, filled;
    std::string track;
  } cases[] = {{0, 0, "bottle_empty"}, {2, 0, "bottle_empty"}, {0, 3, "bottle_empty"}, {2, 1, "bottle_full"}};
  Player& player = makePlayer();
  HudGuiElement hud(&harness.context, harness.uiPlayer());
  for (const auto& c : cases) {
    profile->setNumber(MAX_BOTTLES, c.maximum, false);
    profile->setNumber(FILLED_BOTTLES, c.filled, false);
    screen.clear();
    hud.update(FRAME);
    EXPECT_EQ(1u, icons(c.track).size()) << c.maximum << " " << c.filled;
    const std::vector<Draw> count = glyphsAt(6.75f);
    EXPECT_TRUE(std::any_of(count.begin(), count.end(), [&](const Draw& d) {
      // Digit glyphs are named by their hexadecimal character code, and '0' is 0x30, so 30 + 3
      // spells "_0x33" for a 3. This works for single digits only.
      return std::abs(d.x - 6.05f) < EPS && d.track == "_0x" + std::to_string(30 + c.filled);
    })) << "the filled count at x 6.05";
  }

  // Drinking one of three starts the cooldown; half-way the bottle shows step 2
  // of 5.
  profile->setNumber(MAX_BOTTLES, 3, false);
  profile->setNumber(FILLED_BOTTLES, 3, false);
  // The hit leaves the player something to heal before the drink.
  player.hit(1.0f, 4);
  player.actionKeyPressed(InputAction::Heal, false);
  harness.playFrame(FRAME);
  player.actionKeyReleased(InputAction::Heal, false);
  ASSERT_TRUE(profile->getBoolean(HEALTH_COOLDOWN));
  // Together with the frame that started the cooldown this makes one second of the two. Half of
  // five steps is 2.5, shown as step 2.
  harness.playFrame(1.0 - FRAME);
  screen.clear();
  hud.update(FRAME);
  EXPECT_EQ(1u, icons("bottle_cd_2").size());
}

TEST_F(HudScreenTest, AHudWithoutAPlayerDrawsNothing) {
  HudGuiElement hud(&harness.context, nullptr);
  hud.update(FRAME);
  EXPECT_TRUE(screen.draws.empty());
  // The HUD fetches its icons in the constructor, so without the resource it throws even when
  // there is no player.
  harness.context.resources.erase(Keys::Hud::HUD_ELEMS);
  EXPECT_THROW(HudGuiElement(&harness.context, nullptr), std::out_of_range);
}

TEST_F(HudScreenTest, TheRoomFadesTheAreaNameInHoldsItAndFadesItOut) {
  makePlayer();
  PlayableArea& room = *harness.room;
  room.showAreaNameBanner("area.test");
  harness.frame(0.0);
  ASSERT_NE(nullptr, room.nameBanner());
  EXPECT_EQ(0.0f, room.nameBanner()->alpha());
  EXPECT_TRUE(screen.glyphs().empty()) << "invisible until time passes";

  int frames = 0;
  // The limit of 600 frames, ten seconds, ends the loop if the banner never becomes opaque; the
  // time check after it then fails.
  while (room.nameBanner()->alpha() < 1.0f && frames < 600) {
    harness.frame(FRAME);
    ++frames;
  }
  EXPECT_NEAR(1.1, frames * FRAME, 0.15) << "ten steps of a tenth of a second";
  screen.clear();
  harness.frame(FRAME);
  const std::vector<Draw> heading = glyphsAt(0.0f);
  const std::vector<Draw> name = glyphsAt(-1.0f);
  ASSERT_EQ(5u, heading.size()) << "ENTER";
  ASSERT_EQ(4u, name.size()) << "ABBA";
  EXPECT_FLOAT_EQ(1.0f, heading[0].color.a);
  // Both rows centred on the screen's middle.
  EXPECT_NEAR(heading.front().x + heading.back().x, name.front().x + name.back().x, EPS);

  // About 1.1 seconds of fading in plus 1.6 puts this at roughly 2.7 seconds, inside the fade-out.
  // The next 0.8 go past its end.
  harness.frames(static_cast<int>(1.6 / FRAME));
  const float fading = room.nameBanner()->alpha();
  EXPECT_GT(fading, 0.0f);
  EXPECT_LT(fading, 1.0f);
  harness.frames(static_cast<int>(0.8 / FRAME));
  EXPECT_EQ(0.0f, room.nameBanner()->alpha()) << "gone after about three seconds";
  // Another second shows that a finished banner stays transparent and doesn't start again.
  harness.frames(60);
  EXPECT_EQ(0.0f, room.nameBanner()->alpha());

  // Shown again half-way through a fade-out, it starts over from transparent.
  room.showAreaNameBanner("area.test");
  harness.frames(static_cast<int>(2.5 / FRAME));
  room.showAreaNameBanner("area.test");
  // Checked before another frame runs, so the call itself has to reset the banner.
  EXPECT_EQ(0.0f, room.nameBanner()->alpha());
  harness.frames(static_cast<int>(0.5 / FRAME));
  // Half a second is about five of the ten steps, near 0.5; the wide bounds allow for a step
  // falling a frame early or late.
  EXPECT_GT(room.nameBanner()->alpha(), 0.3f);
  EXPECT_LT(room.nameBanner()->alpha(), 0.7f);
}

}  // namespace
}  // namespace Velkor::UI
