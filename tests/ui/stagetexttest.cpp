// Every text and button glyph of the in-game screens stays on the screen, with either glyph
// set, frame after frame: the HUD, a quest notification (inside its window), a sign, the
// six pages of the in-game menu and the charm shrine, over the sample start room.
#include "app/events.h"
#include "player/player.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "samplecontent/questcontent.h"
#include "ui/messagepump.h"
#include "ui/samplestagefixture.h"
#include "ui/textbounds.h"

#include <memory>

namespace Velkor::Tests {
namespace {

constexpr double FRAME = 1.0 / 60.0;
// The menu's slide takes half a second.
constexpr int SETTLE_FRAMES = 32;
const char* const DEVICES[] = {"KEYBOARD", "Xbox Controller"};
// The notification window: 11 x 3 cells from the cell at (1, -4).
constexpr CellBox NOTIFICATION_WINDOW{0.5f, -6.5f, 11.5f, -3.5f};

class StageTextTest : public SampleStageTest {
protected:
  StageTextTest() {
    profile->increaseGold(1234567);
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, profile->checkpointArea(), nullptr);
    frames(2);
  }
  ~StageTextTest() override { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{"Xbox Controller"}); }

  void use(const char* device) { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{device}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      screen.clear();
      stage->advance(FRAME);
      stage->render();
    }
  }
  void press(GuiAction action) {
    stage->guiActionKeyPressed(action);
    stage->guiActionKeyReleased(action);
  }
  // Draws n frames, failing with every text that leaves the screen.
  void show(int n, const std::string& screenName) {
    for (int i = 0; i < n; ++i) {
      bounds.clear();
      frames(1);
      for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << screenName << ": " << line;
    }
  }

  TextBounds bounds{screen};
};

TEST_F(StageTextTest, TheHudANotificationAndASign) {
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    show(2, "HUD");
    EXPECT_GT(bounds.drawn(), 0) << "the gold and the bottle's button";
  }
  use("KEYBOARD");
  profile->unlockQuest(Sample::LANTERN_QUEST, &events);
  const std::string note = context.i18n->t("notifications.new_quest").substr(0, 9);
  for (int i = 0; i < 60; ++i) {
    bounds.clear();
    frames(1);
    for (const std::string& line : bounds.outside(NOTIFICATION_WINDOW, note))
      ADD_FAILURE() << "notification: " << line;
  }
  EXPECT_GT(bounds.drawn(note), 0) << "the notification was drawn";
  stage->messagePump().disposeNotification();
  frames(2);
  stage->messagePump().sign("A sign with a long text that has to wrap over a few lines within its board");
  show(10, "sign");
}

TEST_F(StageTextTest, TheMenuPagesAndTheCharmShrine) {
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    stage->actionKeyPressed(InputAction::Pause);
    stage->actionKeyReleased(InputAction::Pause);
    frames(SETTLE_FRAMES);
    for (int page = 0; page < 6; ++page) {
      show(2, "menu page " + std::to_string(page));
      press(GuiAction::R1);
      frames(SETTLE_FRAMES);
    }
    press(GuiAction::Cancel);
    frames(SETTLE_FRAMES);
  }
  stage->messagePump().charms(stage->player());
  show(4, "charm shrine");
  press(GuiAction::Down);
  show(2, "charm shrine");
}

} // namespace
} // namespace Velkor::Tests
