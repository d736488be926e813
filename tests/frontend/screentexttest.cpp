// Every text and button glyph of the front-end screens stays on the screen, with either
// glyph set, frame after frame: the title, the option pages, the save slots (an occupied,
// a damaged and an empty one) and name entry.
#include "core/events.h"
#include "frontend/creditsarea.h"
#include "frontend/screentextfixture.h"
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

} // namespace
} // namespace Velkor::Tests
