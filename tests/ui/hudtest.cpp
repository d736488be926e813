/*
 * Drives the boss meter and the pop-up notifications with fixed time steps and reads back what the
 * fixture recorded. A test builds an element on the shared context, passes seconds to render or
 * update, then looks at the draws in target and the effects in sounds. Draws pile up until
 * target.clear(), so a test takes the last one with back() or clears before it counts.
 */
#include "ui/uifixture.h"

#include "render/inputoverlay.h"
#include "ui/hud/bossmeter.h"
#include "ui/hud/notificationelement.h"
#include "ui/hud/questnotificationelement.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <stdexcept>

namespace Velkor::UI {
namespace {

// A quarter second is exact in binary, so sums of steps carry no rounding error: twelve make
// exactly 3.0.
constexpr double FRAME = 0.25;

class HudTest : public Tests::UiTest {
protected:
  // The fill's length in cells as last drawn.
  float fillCells() const { return target.of(Keys::Hud::BOSS_METER_FILL).back().width; }
};

TEST_F(HudTest, AMeterFillsFromEmptyInTwoAndAHalfSeconds) {
  BossMeter meter(&context, "boss.ogre", 200, 0);
  // Four steps are 1.0 s of the 2.5 s, so the meter stands at 0.4 of its maximum: 80 of 200, and
  // 8.4 of the fill's 21 cells.
  for (int i = 0; i < 4; ++i) meter.render(FRAME);
  EXPECT_NEAR(80, meter.value(), 1);
  EXPECT_NEAR(0.4f * 21.0f, fillCells(), 1e-3);
  for (int i = 0; i < 6; ++i) meter.render(FRAME);
  EXPECT_EQ(200, meter.value());
  EXPECT_NEAR(21.0f, fillCells(), 1e-3);
  meter.set(100);
  meter.render(FRAME);
  EXPECT_EQ(100, meter.value()) << "steady once full";

  const Tests::Draw background = target.of(Keys::Hud::BOSS_METER_BG).back();
  EXPECT_NEAR(-11.0f, background.x, 1e-4);
  EXPECT_NEAR(6.0f, background.y, 1e-4);
  const Tests::Draw fill = target.of(Keys::Hud::BOSS_METER_FILL).back();
  EXPECT_NEAR(-9.5f, fill.x, 1e-4);
  EXPECT_FLOAT_EQ(1.1f, fill.z);
}

TEST_F(HudTest, ASecondMeterLiesOneRowLowerUnderItsTranslatedCaption) {
  BossMeter meter(&context, "boss.ogre", 10, 1);
  meter.render(0.0);
  EXPECT_NEAR(5.0f, target.of(Keys::Hud::BOSS_METER_BG).back().y, 1e-4);
  const std::vector<Tests::Draw> caption = target.of(Keys::Glyph::SMALL_GUI_FONT);
  ASSERT_EQ(4u, caption.size()) << "ABBA";
  EXPECT_NEAR(-9.81f, caption[0].x, 1e-4);
  EXPECT_NEAR(4.15f, caption[0].y, 1e-4);
}

TEST_F(HudTest, SetClampsReduceFloorsAndValueTruncates) {
  BossMeter meter(&context, "boss.ogre", 200, 0);
  meter.set(250);
  EXPECT_EQ(200, meter.value());
  meter.set(-5);
  EXPECT_EQ(0, meter.value());
  meter.set(20);
  meter.reduce(30);
  EXPECT_EQ(0, meter.value());
  meter.set(50);
  // The wind-up adds max / 2.5 per second: 200 / 2.5 * 0.25 = 20 on top of the 50.
  meter.updateWindUp(FRAME);
  EXPECT_EQ(70, meter.value()) << "the wind-up goes on from a set value";
  meter.reduce(-200);
  EXPECT_EQ(270, meter.value()) << "no upper bound on a reduction";

  BossMeter fraction(&context, "boss.ogre", 100, 0);
  // 100 / 2.5 * 0.3175 = 12.7, which value() cuts to 12 instead of rounding to 13.
  fraction.updateWindUp(0.3175);
  EXPECT_EQ(12, fraction.value()) << "12.7 shown as 12";
}

TEST_F(HudTest, AMeterWithoutAPositiveMaximumShowsAnEmptyBar) {
  for (int max : {0, -10}) {
    BossMeter meter(&context, "boss.ogre", max, 0);
    meter.render(1.0);
    meter.set(5);
    meter.render(1.0);
    EXPECT_EQ(0, meter.value()) << max;
    EXPECT_EQ(0.0f, fillCells()) << max;
  }
  // The constructor itself needs the fill's sheet, so a missing one shows before the first render.
  context.resources.erase(Keys::Hud::BOSS_METER_FILL);
  EXPECT_THROW(BossMeter(&context, "boss.ogre", 10, 0), std::out_of_range);
}

TEST_F(HudTest, ANotificationSoundsOnceShowsThreeSecondsThenGoes) {
  QuestNotificationElement notification(&context, "ABC", "MAIN_QUEST_7", 1025);
  EXPECT_FALSE(notification.isBlocking());
  EXPECT_EQ(1, notification.type());
  notification.update(0.0);
  notification.update(0.0);
  ASSERT_EQ(1u, sounds.effects.size());
  EXPECT_EQ(1025, sounds.effects[0].type);
  EXPECT_TRUE(sounds.effects[0].force);

  int drawn = 0;
  int updates = 0;
  // The cap of 40 steps, ten seconds, makes a notification that stays on fail the test instead of
  // hanging it. Twelve visible and two hidden steps reach 3.5 s; the fifteenth passes it.
  while (!notification.isDisposed() && updates < 40) {
    target.clear();
    notification.update(FRAME);
    ++updates;
    if (!target.of(BORDER).empty()) ++drawn;
  }
  EXPECT_EQ(12, drawn) << "three seconds";
  EXPECT_GE(updates, 15);
  EXPECT_LE(updates, 16) << "half a second hidden, gone on the step that passes it";
  EXPECT_EQ(1u, sounds.effects.size());
  target.clear();
  notification.update(FRAME);
  EXPECT_TRUE(target.draws.empty());
}

TEST_F(HudTest, ANotificationSitsLowerRightAndDisposesAtOnce) {
  NotificationElement notification(&context, "ABC", 21);
  notification.update(0.0);
  // Both start far outside the expected place, so the first border draw replaces them. Grid y
  // grows upwards, hence the maximum for the top.
  float left = 100.0f, top = -100.0f;
  for (const Tests::Draw& d : target.of(BORDER)) {
    left = std::min(left, d.x);
    top = std::max(top, d.y);
  }
  EXPECT_NEAR(1.0f, left, 1e-4);
  EXPECT_NEAR(-4.0f, top, 1e-4);
  // Only the outline uses the border sheet: 2 * 11 + 2 * 3 - 4 shared corners = 24.
  EXPECT_EQ(24u, target.of(BORDER).size()) << "11 x 3 cells";
  EXPECT_NEAR(1.75f, target.glyphs()[0].x, 1e-4);
  notification.dispose();
  EXPECT_TRUE(notification.isDisposed());
}

} // namespace
} // namespace Velkor::UI
