// The start stage on the sample content, headless: which front-end screen it shows and when
// it swaps them.
#include "core/events.h"
#include "frontend/creditsarea.h"
#include "frontend/frontendevents.h"
#include "frontend/frontendfixture.h"
#include "frontend/logodisplay.h"
#include "frontend/profilescreen.h"
#include "frontend/startscreenarea.h"
#include "game/startstage.h"

#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

using StartScreen::StartScreenArea;
using Title = StartScreen::State;

// The body is empty because the factory, events and sounds used in each test come from
// FrontEndTest.
class StartStageTest : public FrontEndTest {};

TEST_F(StartStageTest, OpensOnTheSplashAndSwapsAtTheNextAdvanceTheLaterRequestWinning) {
  StartStage stage(&factory);
  ASSERT_NE(nullptr, dynamic_cast<LogoDisplay*>(stage.current()));
  // Two requests in one frame: the later one is the screen of the next advance.
  events.publish(Event::ShowCredits{});
  events.publish(Event::IntroMovieDone{false});
  // Publishing only queues a screen, so the splash stays current until advance() makes the swap.
  EXPECT_NE(nullptr, dynamic_cast<LogoDisplay*>(stage.current()));
  stage.advance(0.1);
  auto* title = dynamic_cast<StartScreenArea*>(stage.current());
  ASSERT_NE(nullptr, title);
  // The overtaken credits request must not stay queued, or the next advance would replace the
  // title with it.
  EXPECT_EQ(nullptr, stage.pending());
  // The new screen had its first advance in the frame of the swap.
  EXPECT_EQ(Title::StartMenuFadeIn, title->state());
  events.publish(Event::SelectProfile{});
  stage.advance(0.1);
  EXPECT_NE(nullptr, dynamic_cast<ProfileScreen::ProfileArea*>(stage.current()));
}

TEST_F(StartStageTest, EndCreditsReplaceTheUnadvancedSplashAndWaitForTheirStatistics) {
  // Subscribed before the stage exists, so a ShowEnding published at any point in the test is
  // recorded.
  Recorder<Event::ShowEnding> ending(&events);
  StartStage stage(&factory);
  EXPECT_EQ(2, MusicStops(sounds)) << "each logo stops the music when built";
  // Requested before the first advance, so the swap comes before the splash gets any time; an
  // earlier advance could let it play sound 49, which is counted below.
  stage.showCredits(true, nullptr);
  stage.advance(0.1);
  auto* credits = dynamic_cast<CreditsArea*>(stage.current());
  ASSERT_NE(nullptr, credits);
  EXPECT_TRUE(credits->ending());
  EXPECT_EQ(0, sounds.count(49)) << "the splash was never advanced";
  press(stage, GuiAction::Left);
  press(stage, GuiAction::Ok);
  EXPECT_TRUE(ending.received.empty()) << "the end credits wait for their statistics";
}

TEST_F(StartStageTest, CreditsFromTheTitleCloseBackToTheTitle) {
  StartStage stage(&factory);
  // The splash is still current here, so closing the credits has to request a title that was not
  // shown before.
  events.publish(Event::ShowCredits{});
  stage.advance(0.1);
  ASSERT_NE(nullptr, dynamic_cast<CreditsArea*>(stage.current()));
  press(stage, GuiAction::Cancel);
  stage.advance(0.1);
  EXPECT_NE(nullptr, dynamic_cast<StartScreenArea*>(stage.current()));
  // Still one subscriber after two swaps: neither the credits nor the title left a subscription of
  // its own behind.
  EXPECT_EQ(1u, events.subscriberCount<Event::ShowCredits>());
}

TEST_F(StartStageTest, DestroyingTheStageUnsubscribesAndFreesAPendingScreen) {
  {
    // The inner scope destroys the stage while the title is still pending, before the subscribers
    // are counted.
    StartStage stage(&factory);
    events.publish(Event::IntroMovieDone{false});
    ASSERT_NE(nullptr, stage.pending());
  }
  EXPECT_EQ(0u, events.subscriberCount<Event::IntroMovieDone>());
  EXPECT_EQ(0u, events.subscriberCount<Event::SelectProfile>());
  EXPECT_EQ(0u, events.subscriberCount<Event::ShowCredits>());
  EXPECT_EQ(0u, events.subscriberCount<Event::LanguageChanged>()) << "the pending title went too";
}

} // namespace
} // namespace Velkor::Tests
