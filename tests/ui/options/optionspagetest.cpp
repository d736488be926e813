// The in-game menu's options page: the pause menu as a carousel page.
#include "ui/options/optionsfixture.h"

#include "ui/hud/optionsinventorypane.h"

namespace Velkor::UI {
namespace {

class OptionsPageRawKeysTest : public Tests::OptionsTest {
protected:
  Tests::Recorder<Event::CloseMenu> closes{&events};
};

TEST_F(OptionsPageRawKeysTest, RawKeysReachAnOpenSubMenuAndCancelOnTopClosesTheMenu) {
  OptionsInventoryPane page(&context);
  page.menu().show();
  page.onKeyPressed(KeyInput(87));  // nothing open: ignored
  EXPECT_TRUE(page.canHide());

  // Options, controls, keyboard list, jump's row: a raw key through the page binds.
  for (GuiAction action : {GuiAction::Down, GuiAction::Ok, GuiAction::Down, GuiAction::Down, GuiAction::Ok,
                           GuiAction::Down, GuiAction::Ok})
    page.actionKeyPressed(action);
  for (int i = 0; i < 6; ++i) page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Ok);
  draw(page);
  EXPECT_TRUE(page.hasFocus());
  EXPECT_FALSE(page.canHide()) << "the carousel stays on the page";
  page.onKeyPressed(KeyInput(87));
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.87"));

  for (int i = 0; i < 3; ++i) {
    page.actionKeyPressed(GuiAction::Cancel);
    draw(page);
    draw(page);
  }
  EXPECT_FALSE(page.hasFocus());
  EXPECT_TRUE(closes.received.empty());
  page.actionKeyPressed(GuiAction::Cancel);
  EXPECT_EQ(1u, closes.received.size());
}

} // namespace
} // namespace Velkor::UI
