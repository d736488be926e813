// The sample rooms as the game plays them: the generated content folder, the real factory,
// physics, Lua and player script, headless drawing.
#include "app/config.h"
#include "app/gamecontext.h"
#include "app/utf8.h"
#include "player/player.h"
#include "player/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/debugwriter.h"
#include "render/framebuffer.h"
#include "render/fontcache.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/renderwindow.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "samplecontent/rooms.h"
#include "scripting/luatypes.h"
#include "support/display.h"
#include "support/fakes.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "world/areafactory.h"
#include "world/binaryloader.h"
#include "world/gamestage.h"
#include "world/mapreader.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace Velkor {
namespace {

const std::string START = "duskspire/c01.level";

// The sample content folder with its pack, language packs and slot one in a user folder.
class SampleRoomsTest : public ::testing::Test {
protected:
  SampleRoomsTest() : pack(Pak::Atlas::Parse("resources.pak")) {
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    context.resources = pack->resourceIndex();
    context.audio = &audio;
    context.events = &events;
    context.i18n = &english;
  }

  ~SampleRoomsTest() override {
    profile.reset();
    ProfileApi::ClearConfiguration();
  }

  SurfaceLayout load(const std::string& level) {
    BinaryLoader loader(context.composer, &context.resources);
    return loader.load(level, 0);
  }

  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  Tests::TempDir user;
  std::unique_ptr<Pak::Atlas> pack;
  Tests::RecordingAudio audio;
  EventAggregator events;
  I18n english{I18n::ReadLanguages(), Intl::DEFAULT_LANG};
  GameContext context;
  std::unique_ptr<Profile> profile;
};

// The stage in the sample rooms, drawn by the real renderer into a window of its own.
class SampleStageTest : public SampleRoomsTest {
protected:
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    Config::WindowParams params;
    params.Width = 500;
    params.Height = 300;
    window = CreateRenderWindow(params, "Duskspire stage test");
    renderWindow = std::make_unique<RenderWindow>(window);
    renderer = std::make_unique<SurfaceRenderer>(renderWindow.get());
    composer = std::make_unique<SurfaceComposer>(pack.get(), COMPOSER_GPU);
    context.renderer = renderer.get();
    context.composer = composer.get();
    for (const auto& [name, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(name, scale, Font::MakeGlyphSheet(composer.get(), context.resources.at(name)));
    DebugWriter::Initialize(&context);
  }

  void TearDown() override {
    stage.reset();
    DebugWriter::Release();
    Font::Cache::get().clear();
    composer.reset();
    renderer.reset();
    renderWindow.reset();
    if (window != nullptr) {
      glfwDestroyWindow(window);
      glfwTerminate();
    }
  }

  GameStage& start() {
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, START, nullptr);
    return *stage;
  }

  void frame() {
    renderer->begin();
    stage->advance(1.0 / 60.0);
    stage->render();
    renderer->end();
  }

  // Frames until the condition holds, at most `limit`; whether it came to hold.
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i) frame();
    return condition();
  }

  void press(InputAction action) {
    stage->actionKeyPressed(action);
    frame();
    stage->actionKeyReleased(action);
  }

  // How many of the points along the top of the last frame show the cavern's water-green
  // rock rather than the violet of the dusk sky.
  int cavernPoints() {
    renderer->bindOffscreenImageForReading();
    int cavern = 0;
    for (int i = 1; i < 20; ++i) {
      unsigned char rgb[3] = {};
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(FrameBuffer::WIDTH * i / 20, FrameBuffer::HEIGHT * 19 / 20, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
      cavern += rgb[1] > rgb[0] + 10 && rgb[2] < rgb[1] + 20;
    }
    return cavern;
  }

  GLFWwindow* window = nullptr;
  std::unique_ptr<RenderWindow> renderWindow;
  std::unique_ptr<SurfaceRenderer> renderer;
  std::unique_ptr<SurfaceComposer> composer;
  AreaFactory factory{&context};
  std::unique_ptr<GameStage> stage;
};

TEST_F(SampleRoomsTest, EveryPortalAndDoorLeadsToARoomThatHoldsItsArrival) {
  SurfaceComposer headless(pack.get(), COMPOSER_HEADLESS);
  context.composer = &headless;
  int portals = 0, doors = 0;
  for (const auto& [level, room] : Map::MapReader(Map::MAP_FILE).rooms(0)) {
    if (!boost::filesystem::exists(LevelFilePath(level, 0))) continue;
    SCOPED_TRACE(level);
    SurfaceLayout layout = load(level);
    for (const auto& [surface, portal] : layout.edgePortalData) {
      SCOPED_TRACE(portal.sourceId);
      EXPECT_EQ(portal.sourceLevel, level);
      SurfaceLayout target = load(portal.targetLevel);
      EXPECT_EQ(target.edgePortals.count(portal.targetId), 1u);
      FreeSurfaces(target);
      ++portals;
    }
    for (const auto& [id, surface] : layout.portalsBySourceId) {
      SCOPED_TRACE(id);
      const auto& arguments = surface->scriptArguments()->table();
      const std::string destination = arguments.at("destination")->text();
      SurfaceLayout target = load(destination);
      EXPECT_EQ(target.portalsBySourceId.count(arguments.at("targetId")->text()), 1u);
      FreeSurfaces(target);
      ++doors;
    }
    FreeSurfaces(layout);
  }
  EXPECT_EQ(portals, 2);
  EXPECT_EQ(doors, 2);
}

TEST_F(SampleStageTest, ThePlayerWalksIntoTheCavernGoesThroughItsDoorAndBack) {
  // From the right end of the start room, between its last wall and the portal, walking right.
  profile->checkpointArea(START, 2.921f, -0.2f);
  GameStage& stage = start();
  const Tests::LogCapture log;
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  audio.clear();
  frame();
  EXPECT_EQ(cavernPoints(), 0);
  stage.actionKeyPressed(InputAction::Right);
  ASSERT_TRUE(until([&] { return stage.transition() != nullptr; }, 300));
  // The swap comes in the first render in which the slide has finished, and draws the cavern.
  while (stage.transition() != nullptr) {
    EXPECT_EQ(stage.room()->file(), START);
    frame();
  }
  stage.actionKeyReleased(InputAction::Right);
  EXPECT_EQ(stage.room()->file(), Sample::CAVERN_LEVEL);
  EXPECT_GE(cavernPoints(), 15);
  EXPECT_EQ(stage.room()->getBackdropKey(), Sample::CAVERN_BACKDROP);
  EXPECT_TRUE(profile->mapPortalUsed(Sample::CAVERN_LEVEL, Sample::CAVERN_WEST));
  for (const auto& music : audio.music) EXPECT_NE(music.type, -1) << "the same track plays on";
  EXPECT_TRUE(profile->roomVisible("duskspire/c03.level")) << "the spire's rooms are a town's";

  // At the doorway, up leads into the vault behind a curtain, and up there leads back.
  const Surface* door = stage.room()->genericPortalById(Sample::CAVERN_DOOR);
  stage.player()->setPosition(Vector2(door->body->bb.x, door->body->bb.y));
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  press(InputAction::Up);
  ASSERT_NE(dynamic_cast<CurtainTransition*>(stage.transition()), nullptr);
  EXPECT_TRUE(profile->doorOpened(Sample::CAVERN_LEVEL, Sample::CAVERN_DOOR));
  EXPECT_TRUE(profile->doorOpened(Sample::VAULT_LEVEL, Sample::VAULT_DOOR));
  ASSERT_TRUE(until([&] { return stage.transition() == nullptr; }, 300));
  EXPECT_EQ(stage.room()->file(), Sample::VAULT_LEVEL);
  ASSERT_FALSE(audio.music.empty());
  EXPECT_EQ(audio.music.back().type, stage.room()->backgroundTrack());
  const Surface* vaultDoor = stage.room()->genericPortalById(Sample::VAULT_DOOR);
  EXPECT_NEAR(stage.player()->getBoundingBox().x + stage.player()->getBoundingBox().width / 2,
              vaultDoor->body->bb.x + vaultDoor->body->bb.width / 2, 0.01f);
  frame();
  EXPECT_EQ(stage.transition(), nullptr) << "standing at the arrival leads nowhere";
  press(InputAction::Up);
  ASSERT_TRUE(until([&] { return stage.room()->file() == Sample::CAVERN_LEVEL && !stage.transition(); }, 300));

  // The cavern's west portal leads back to the start room (from left of the sentry, which
  // the player would have to jump).
  stage.player()->setPosition(Vector2(-0.5f, -0.2f));
  stage.actionKeyPressed(InputAction::Left);
  ASSERT_TRUE(until([&] { return stage.room()->file() == START; }, 1200));
  EXPECT_EQ(log.count("[error]"), 0);
}

} // namespace
} // namespace Velkor
