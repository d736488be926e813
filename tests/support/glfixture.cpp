/*
 * Sets up a real window, renderer, composer and sample resources for drawing tests, and tears them
 * down while the window still exists. The context passed to game objects holds plain pointers into
 * the fixture, so the fixture must outlive whatever uses it. The player variant adds a profile,
 * events and audio on top, and releases its own objects before the base ones.
 */
#include "support/glfixture.h"

#include "core/config.h"
#include "core/language.h"
#include "core/utf8.h"
#include "gameplay/player/player.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/surface.h"
#include "support/display.h"
#include "support/textfixture.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace Velkor::Tests {

void SampleGlTest::SetUp() {
  DUSK_REQUIRE_DISPLAY();
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  Config::WindowParams params;
  params.Width = 640;
  params.Height = 384;
  window = CreateRenderWindow(params, "Duskspire");
  renderWindow = std::make_unique<RenderWindow>(window);
  renderer = std::make_unique<SurfaceRenderer>(renderWindow.get());
  atlas = Pak::Atlas::Parse("resources.pak");
  composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_GPU);
  i18n = std::make_unique<I18n>(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
  context.resources = atlas->resourceIndex();
  context.composer = composer.get();
  context.renderer = renderer.get();
  context.i18n = i18n.get();
  RegisterFonts(composer.get(), context.resources);
}

void SampleGlTest::TearDown() {
  // The cache is shared by the whole process, so fonts registered through this composer would
  // otherwise reach the next test.
  Font::Cache::get().clear();
  composer.reset();
  renderer.reset();
  if (window != nullptr) {
    glfwDestroyWindow(window);
    glfwTerminate();
  }
}

// Defined here, where Player is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
SamplePlayerGlTest::~SamplePlayerGlTest() = default;

void SamplePlayerGlTest::SetUp() {
  SampleGlTest::SetUp();
  // A skip inside the base SetUp returns only from that function, so it is checked again before
  // going on.
  if (IsSkipped()) return;
  context.events = &events;
  context.audio = &audio;
  ProfileApi::UsePath(Utf8::ToWide(saves.path()));
  profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
}

void SamplePlayerGlTest::TearDown() {
  // The player points to the profile and must go before it.
  player.reset();
  profile.reset();
  SampleGlTest::TearDown();
}

Player* SamplePlayerGlTest::makePlayer() {
  // The new player is built before the former one is destroyed; pointers from earlier calls are
  // dangling afterwards. The fixture keeps ownership.
  player = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  return player.get();
}

void SampleGlTest::frame(const std::function<void()>& draw) {
  renderer->begin();
  draw();
  renderer->end();
  renderer->bindOffscreenImageForReading();
}

void SampleGlTest::frameOverRed(const std::function<void()>& draw) {
  const std::unique_ptr<Surface> backdrop(composer->createSolidColor(255, 0, 0));
  backdrop->scale(1.0f, 1.0f);
  backdrop->translate(-1.0f, 1.0f, 0.1f);
  frame([&] {
    renderer->draw(backdrop.get(), 0.0);
    draw();
  });
}

} // namespace Velkor::Tests
