// The option menus and the pause menu inside the real frame: keys and buttons go through
// LevelGame and GameState in the order the game delivers them.
#include "core/config.h"
#include "game/gamestate.h"
#include "core/jsonio.h"
#include "game/levelgame.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "sound/audioplayer.h"
#include "devtools/heapprofiler.h"
#include "game/startstage.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/renderwindow.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/display.h"
#include "support/gamestatefixture.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "ui/options/contextmenuguielement.h"
#include "ui/options/optionsmenu.h"
#include "world/gamestage.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <initializer_list>

namespace Velkor::UI {
namespace {

// A stage that hosts an options menu as the title screen does, and notes the game
// actions it is given.
class OptionsStage : public Stage {
public:
  explicit OptionsStage(GameContext* context) : menu(context, false) {}

  void advance(double dt) override { step = dt; }
  void render() override { menu.update(step); }
  void guiActionKeyPressed(GuiAction action) override {
    if (action == GuiAction::Cancel && menu.closeable())
      closed = true;
    else
      menu.actionKeyPressed(action);
  }
  void guiActionKeyReleased(GuiAction action) override { menu.actionKeyReleased(action); }
  void actionKeyPressed(InputAction action) override { actions.push_back(action); }
  void onKeyPressed(KeyInput key) override { menu.keyPressed(key); }
  void onButtonPressed(JoystickInput button) override { menu.buttonPressed(button); }

  OptionsMenu menu;
  double step = 0.0;
  bool closed = false;
  std::vector<InputAction> actions;
};

class OptionsFrameTest : public Tests::GameStateTest {
protected:
  void SetUp() override {
    Tests::GameStateTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    game = std::make_unique<LevelGame>(window, state.get(), &profiler);
  }

  void TearDown() override {
    game.reset();
    Tests::GameStateTest::TearDown();
  }

  void keys(std::initializer_list<int> codes) {
    for (int code : codes) {
      game->onKeyPressed(KeyInput(code));
      game->onKeyReleased(KeyInput(code));
    }
  }

  void buttons(std::initializer_list<JoystickInput> pressed) {
    for (JoystickInput button : pressed) {
      game->onButtonPressed(button);
      game->onButtonReleased(button);
    }
  }

  // How many pixels of the last frame on the row at grid y, from x0 to x1, have the
  // colour, or with none given, are not black.
  int shown(float x0, float y, float x1, const Tests::Rgb* colour) const {
    state->context()->renderer->bindOffscreenImageForReading();
    int n = 0;
    for (const Tests::Rgb& p : Tests::Pixels(x0, y - 0.3f, x1, y + 0.3f))
      n += (colour != nullptr ? Tests::Near(p, *colour) : !Tests::Near(p, {0, 0, 0})) ? 1 : 0;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return n;
  }

  std::string stored(const std::string& key) const {
    return Json::ReadFile(user.file("config.json")).get<std::string>(key, "");
  }

  Heaps::HeapProfiler profiler{false, 100};
  std::unique_ptr<LevelGame> game;
};

constexpr int SPACE = 32, ESCAPE = 256, DOWN = 264, W = 87;

TEST_F(OptionsFrameTest, AKeyPressedWhileARowListensIsBoundSavedAndInEffectAtOnce) {
  auto owned = std::make_unique<OptionsStage>(state->context());
  OptionsStage* stage = owned.get();
  state->replaceStage(std::move(owned));
  frame();

  // Input, keyboard, row 7 (jump): the space that arms the row arrives as a raw key too,
  // before the row listens, and binds nothing.
  keys({DOWN, DOWN, SPACE, DOWN, SPACE, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, SPACE});
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.32"));
  frame();

  // While it listens, menu actions and gamepad buttons change nothing.
  buttons({JoyB, JoyDpadUp, JoyA, JoyX});
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.32"));
  EXPECT_EQ("", stored("Context.InputBindings.Keyboard.87"));
  EXPECT_FALSE(stage->closed);

  keys({W});
  EXPECT_EQ("16", stored("Context.InputBindings.Keyboard.87"));
  EXPECT_EQ("", stored("Context.InputBindings.Keyboard.32"));
  stage->actions.clear();
  keys({W});
  EXPECT_EQ(std::vector<InputAction>{InputAction::Jump}, stage->actions) << "the game reads the new binding at once";

  // Fight takes the same key from jump, whose row (at y -2 now) turns orange-red without
  // a glyph while a warning under the title blinks.
  keys({DOWN, DOWN, SPACE});
  frame();
  keys({W});
  EXPECT_EQ("128", stored("Context.InputBindings.Keyboard.87"));
  EXPECT_EQ("", stored("Context.InputBindings.Keyboard.341"));
  const Tests::Rgb unbound{248, 56, 0};
  frame();
  EXPECT_GT(shown(-6.0f, -2.0f, -3.0f, &unbound), 0);
  EXPECT_EQ(0, shown(8.2f, -2.0f, 8.9f, nullptr)) << "no glyph on the row";
  EXPECT_GT(shown(8.2f, -3.5f, 8.9f, nullptr), 0) << "the next row has one";
  // Shown 0.75 s, hidden 0.75 s, at 60 frames a second.
  const struct {
    int frame;
    bool lit;
  } blink[] = {{30, true}, {60, false}, {80, false}, {110, true}};
  int at = 1;
  for (const auto& b : blink) {
    for (; at < b.frame; ++at) frame();
    EXPECT_EQ(b.lit, shown(-5.0f, 2.0f, 5.0f, &unbound) > 0) << "frame " << b.frame;
  }

  // Back out: list, device page, top page, then the owner closes.
  keys({ESCAPE, ESCAPE});
  frame();
  EXPECT_TRUE(stage->menu.closeable());
  keys({ESCAPE});
  EXPECT_TRUE(stage->closed);
}

// Leaving through the pause menu writes the progress before the game stage goes.
TEST_F(OptionsFrameTest, LeavingThroughThePauseMenuKeepsUnsavedProgress) {
  const struct {
    const char* name;
    int row;
    bool running;
  } cases[] = {{"back to the title", 2, true}, {"quit to the desktop", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state->context()->events->publish(Event::StartGame{0});
    ASSERT_TRUE(frame());
    auto* stage = dynamic_cast<GameStage*>(state->stage());
    ASSERT_NE(nullptr, stage);
    stage->profile()->setNumber("unsaved", 7.0, false);
    ASSERT_TRUE(stage->profile()->dirty());
    {
      ContextMenuGUIElement pause(state->context());
      pause.show();
      for (int i = 0; i < c.row; ++i) pause.actionKeyPressed(GuiAction::Down);
      for (GuiAction action : {GuiAction::Ok, GuiAction::Up, GuiAction::Ok}) pause.actionKeyPressed(action);
    }
    EXPECT_EQ(c.running, frame());
    Profile reread(ProfileNumber::Profile(0), ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    EXPECT_EQ(7.0, reread.getNumber("unsaved"));
    if (c.running) {
      EXPECT_NE(nullptr, dynamic_cast<StartStage*>(state->stage()));
    }
    reread.setNumber("unsaved", 0.0, true);
  }
}

} // namespace
} // namespace Velkor::UI
