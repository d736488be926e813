/*
 * Builds a complete game state on the sample content for each test and steps it a frame at a time.
 * SetUp redirects the user folder and resets the settings before it creates the window, then makes
 * the parts the state points to, and the state last. TearDown runs the other way.
 */
#include "support/gamestatefixture.h"

#include "core/config.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "profile/profileapi.h"
#include "support/display.h"

#include <GLFW/glfw3.h>

namespace Velkor::Tests {

void GameStateTest::SetUp() {
  DUSK_REQUIRE_DISPLAY();
  cwd = std::make_unique<ScopedCwd>(DUSK_SAMPLE_CONTENT);
  UserData::OverridePath(user.path());
  Config::Store::DestroyCurrentContext();
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
  Config::WindowParams params;
  params.Width = 500;
  params.Height = 300;
  window = CreateRenderWindow(params, "Duskspire test");
  renderWindow = std::make_unique<RenderWindow>(window);
  atlas = Pak::Atlas::Parse("resources.pak");
  i18n = std::make_unique<I18n>(I18n::ReadLanguages(), Intl::DEFAULT_LANG);
  state = std::make_unique<GameState>(atlas.get(), &audio, renderWindow.get(), i18n.get());
}

void GameStateTest::TearDown() {
  // The state holds plain pointers to the render window, atlas and languages, so it goes first.
  state.reset();
  // Still null when SetUp stopped before creating a window.
  if (window != nullptr) {
    glfwDestroyWindow(window);
    glfwTerminate();
  }
  Config::Store::DestroyCurrentContext();
  UserData::OverridePath(UserFolder());
}

bool GameStateTest::frame(double dt) {
  state->begin();
  const bool running = state->advance(dt);
  state->end();
  return running;
}

} // namespace Velkor::Tests
