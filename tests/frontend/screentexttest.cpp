// Every text and button glyph of the front-end screens stays on the screen, with either
// glyph set, frame after frame: the title, the option pages, the save slots (an occupied,
// a damaged and an empty one), name entry, the death screen and the credits.
#include "core/events.h"
#include "frontend/creditsarea.h"
#include "frontend/frontendfixture.h"
#include "game/gameoverstage.h"
#include "frontend/profilescreen.h"
#include "frontend/startscreenarea.h"
#include "profile/creditsstats.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/inputoverlay.h"
#include "ui/options/optionsmenu.h"
#include "ui/textbounds.h"
#include "worlddata/mapreader.h"

#include <memory>

namespace Velkor::Tests {
namespace {

const char* const DEVICES[] = {"KEYBOARD", "Xbox Controller"};

class ScreenTextTest : public FrontEndTest {
protected:
  ~ScreenTextTest() override { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{"Xbox Controller"}); }

  void use(const char* device) { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{device}); }

  // Fails with every text that left the screen since the last check.
  void expectOnScreen(const std::string& screen) {
    for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << screen << ": " << line;
    EXPECT_GT(bounds.drawn(), 0) << screen << " drew no text";
    bounds.clear();
  }

  void show(Area& area, int n, const std::string& screen) {
    for (int i = 0; i < n; ++i) {
      frames(area, 1);
      expectOnScreen(screen);
    }
  }

  TextBounds bounds{target};
};

TEST_F(ScreenTextTest, TheTitleAndItsOptionPages) {
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    StartScreen::StartScreenArea title(&context, false);
    frames(title, 40);
    bounds.clear();
    show(title, 2, "title");

    UI::OptionsMenu menu(&context, false);
    for (int row = 0; row < 4; ++row) {
      menu.resetUI();
      for (int i = 0; i < row; ++i) menu.actionKeyPressed(GuiAction::Down);
      menu.update(STEP);
      expectOnScreen("options");
      menu.actionKeyPressed(GuiAction::Ok);
      for (int i = 0; i < 4; ++i) menu.update(STEP);
      bounds.clear();
      menu.update(STEP);
      expectOnScreen("option page " + std::to_string(row));
      menu.actionKeyPressed(GuiAction::Cancel);
    }
  }
}

TEST_F(ScreenTextTest, TheSlotCardsADamagedSaveAndNameEntry) {
  makeSlot(0, "Adalbert");
  user.write("profile2.bin", "not a save at all");
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    ProfileScreen::ProfileArea area(&context);
    frames(area, 8);
    bounds.clear();
    show(area, 1, "occupied slot");
    area.guiActionKeyPressed(GuiAction::Right);
    show(area, 8, "damaged slot");
    area.guiActionKeyPressed(GuiAction::Right);
    show(area, 8, "empty slot");
    area.guiActionKeyPressed(GuiAction::Ok);
    frames(area, 12);
    bounds.clear();
    show(area, 2, "name entry");
  }
}

TEST_F(ScreenTextTest, TheDeathScreenAndTheCredits) {
  makeSlot(0, "AB");
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  profile.increaseGold(123456);
  profile.setNumber("ouro_level", 3, true);
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    GameOverStage death(&context, &profile);
    for (int frame = 0; frame < 70; ++frame) {
      death.advance(STEP);
      death.render();
      for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << "death screen: " << line;
      bounds.clear();
    }
  }
  CreditsArea credits(&context, false, CreditsStats(nullptr));
  for (int frame = 0; frame < 600; ++frame) {
    frames(credits, 1);
    for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << "credits: " << line;
    bounds.clear();
  }
}

} // namespace
} // namespace Velkor::Tests
