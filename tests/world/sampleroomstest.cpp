// The sample rooms as the game plays them: the generated content folder, the real factory,
// physics, Lua and player script, headless drawing.
#include "core/config.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/player.h"
#include "gameplay/player/smallshield.h"
#include "resources/playerkeys.h"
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
#include "samplecontent/creditscontent.h"
#include "samplecontent/objects.h"
#include "samplecontent/equipment.h"
#include "samplecontent/questcontent.h"
#include "samplecontent/rooms.h"
#include "samplecontent/storyshrine.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/display.h"
#include "support/fakes.h"
#include "support/logcapture.h"
#include "support/sampleslot.h"
#include "support/tempdir.h"
#include "world/areafactory.h"
#include "core/jsonio.h"
#include "ui/dialogue/dialog.h"
#include "ui/dialogue/letter.h"
#include "ui/dialogue/sign.h"
#include "ui/dialogue/smallletter.h"
#include "ui/hud/itembanner.h"
#include "world/binaryloader.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"
#include "world/gamestage.h"
#include "worlddata/mapreader.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

#include <set>

#include <boost/filesystem.hpp>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace Velkor {
namespace {

const std::string START = "duskspire/c01.level";

// The sample content folder with its pack, language packs and slot one in a user folder.
class SampleRoomsTest : public Tests::SampleSlotTest {
protected:
  SurfaceLayout load(const std::string& level) {
    BinaryLoader loader(context.composer, &context.resources);
    return loader.load(level, 0);
  }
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

  GameStage& start(const std::string& level = START) {
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, level, nullptr);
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

  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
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

  // Pixels of the last frame within tolerance of the colour, in the part of the screen from
  // (left, bottom) to (right, top), given as fractions of it from its lower left corner.
  int pixels(const unsigned char (&colour)[3], float left, float bottom, float right, float top) {
    renderer->bindOffscreenImageForReading();
    const int x0 = static_cast<int>(FrameBuffer::WIDTH * left), x1 = static_cast<int>(FrameBuffer::WIDTH * right);
    const int y0 = static_cast<int>(FrameBuffer::HEIGHT * bottom), y1 = static_cast<int>(FrameBuffer::HEIGHT * top);
    std::vector<unsigned char> rgb(static_cast<size_t>(x1 - x0) * (y1 - y0) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int found = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
      found += std::abs(rgb[i] - colour[0]) <= 6 && std::abs(rgb[i + 1] - colour[1]) <= 6 &&
               std::abs(rgb[i + 2] - colour[2]) <= 6;
    return found;
  }

  // The sum of the pixels in the minimap's corner of the last frame.
  long minimapCorner() {
    renderer->bindOffscreenImageForReading();
    const int x0 = FrameBuffer::WIDTH * 87 / 100, y0 = FrameBuffer::HEIGHT * 64 / 100;
    const int w = FrameBuffer::WIDTH - x0, h = FrameBuffer::HEIGHT * 89 / 100 - y0;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    long sum = 0;
    for (unsigned char c : rgb) sum += c;
    return sum;
  }

  // The HUD's full hearts in the upper left quarter.
  int heartPixels() { return pixels(HEART_RED, 0.0f, 0.75f, 0.5f, 1.0f); }

  bool savedMiniMapChoice() const {
    return Json::ReadFile(Tests::UserFolder() + "/config.json").get<bool>("Context.GameplayParams.ShowMiniMap");
  }

  static constexpr unsigned char HEART_RED[3] = {214, 38, 58};
  static constexpr unsigned char CROSSHAIR_IVORY[3] = {244, 236, 214};

  // How many pixels of the last frame have the colour, and where they lie.
  struct Pixels {
    int count = 0, left = FrameBuffer::WIDTH, right = -1, top = FrameBuffer::HEIGHT, bottom = -1;
  };
  Pixels coloured(const std::vector<unsigned char>& rgb, const unsigned char (&colour)[3]) const {
    Pixels found;
    for (int y = 0; y < FrameBuffer::HEIGHT; ++y)
      for (int x = 0; x < FrameBuffer::WIDTH; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * FrameBuffer::WIDTH + x) * 3];
        if (p[0] != colour[0] || p[1] != colour[1] || p[2] != colour[2]) continue;
        ++found.count;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
        found.top = std::min(found.top, y);
        found.bottom = std::max(found.bottom, y);
      }
    return found;
  }
  std::vector<unsigned char> readBack() {
    renderer->bindOffscreenImageForReading();
    std::vector<unsigned char> rgb(static_cast<size_t>(FrameBuffer::WIDTH) * FrameBuffer::HEIGHT * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FrameBuffer::WIDTH, FrameBuffer::HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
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
  EXPECT_EQ(doors, 4 + 2 * static_cast<int>(Sample::ShowcaseDoors().size()))
      << "the cavern's to the vault and to each showcase room, each showcase room's back, the vault's two: "
         "to the cavern and to the story shrine, and the story shrine's back";
}

TEST_F(SampleRoomsTest, TheArmouryHoldsEveryKindTheEquipmentStrikesOrLeaves) {
  SurfaceComposer headless(pack.get(), COMPOSER_HEADLESS);
  context.composer = &headless;
  SurfaceLayout layout = load(Sample::ARMOURY_LEVEL);
  std::set<int> types, behaviours;
  int blocks = 0;
  std::set<std::string> blockArguments;
  for (const Surface* surface : layout.surfaces) {
    const SurfaceProperty& property = context.resources.at(surface->resourceName).property;
    if (property.type != 6) {
      types.insert(property.type);
      continue;
    }
    behaviours.insert(property.behaviour);
    if (property.behaviour != 15) continue;
    ++blocks;
    if (surface->scriptArguments() != nullptr)
      for (const auto& [key, value] : surface->scriptArguments()->table()) blockArguments.insert(key);
  }
  FreeSurfaces(layout);
  for (int type : {22, 23, 24, 37}) EXPECT_EQ(types.count(type), 1u) << "object type " << type;
  // Blocks and the ember; the room's script plays the short-lived particles.
  EXPECT_EQ(behaviours, (std::set<int>{15, 46}));
  EXPECT_EQ(blocks, 8) << "five in a row, a boss block, one that comes back, one named";
  EXPECT_EQ(blockArguments, (std::set<std::string>{"boss_block", "respawn", "id"}));
  // What the gauntlet shoots and breaking leaves, besides what the level places.
  for (const std::string& key : {Keys::GAUNTLET_ARROW, Keys::GAUNTLET_ARROW_2})
    EXPECT_EQ(context.resources.at(key).property.type, 37) << key;
  for (const std::string& key : {Keys::Particles::EXPLOSION_DUST, Keys::Particles::EXPLOSION_FIRE})
    EXPECT_EQ(context.resources.at(key).property.behaviour, 62) << key;
  EXPECT_EQ(context.resources.at(Keys::Particles::ARROW_AFTER_IMAGES).property.behaviour, 60);
  const std::pair<const std::string&, int> particles[] = {{Sample::SPARK, 65}, {Sample::SHARD, 66}, {Sample::SMOKE, 73}};
  for (const auto& [key, behaviour] : particles) EXPECT_EQ(context.resources.at(key).property.behaviour, behaviour) << key;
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
  EXPECT_TRUE(profile->roomVisible("graveyard/g01.level")) << "the cavern shows the graveyard below";
  EXPECT_FALSE(profile->roomVisited("graveyard/g01.level"));

  // At the doorway, up leads into the vault behind a curtain, and up there leads back.
  const Surface* door = stage.room()->genericPortalById(Sample::CAVERN_DOOR);
  stage.player()->setPosition(Vector2(door->body->bb.x, door->body->bb.y));
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  // Past the cavern's middle: its room script's two quests, the first step of one done.
  EXPECT_TRUE(profile->questUnlocked(Sample::WAYFARER_QUEST));
  EXPECT_TRUE(profile->questUnlocked(Sample::LANTERN_QUEST));
  EXPECT_TRUE(profile->objectiveStatus(Sample::LANTERN_QUEST, 0));
  EXPECT_FALSE(profile->objectiveStatus(Sample::LANTERN_QUEST, 1));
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

TEST_F(SampleStageTest, TheHudAndTheMinimapStandOverTheRoomAsEventsAndActionsSay) {
  GameStage& stage = start();
  const Tests::LogCapture log;
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  // The camera settles on the player standing at the spawn, over the floor.
  frames(120);
  const int hearts = heartPixels();
  EXPECT_GT(hearts, 50) << "the HUD draws the player's hearts";
  const unsigned char black[3] = {0, 0, 0};
  EXPECT_EQ(pixels(black, 0.0f, 0.93f, 0.1f, 1.0f), 0) << "the sky shows around the hearts";
  events.publish(Event::HideHud{});
  frame();
  EXPECT_EQ(heartPixels(), 0);
  events.publish(Event::ShowHud{});
  frame();
  EXPECT_EQ(heartPixels(), hearts);

  // The minimap is on by default; its action hides it with sound 20 and saves the choice.
  const long shown = minimapCorner();
  audio.clear();
  press(InputAction::Minimap);
  frame();
  EXPECT_FALSE(savedMiniMapChoice());
  EXPECT_EQ(audio.count(20), 1);
  const long hidden = minimapCorner();
  EXPECT_NE(hidden, shown);

  // From the start to the end of a boss fight it can be neither shown nor toggled.
  events.publish(Event::StartBossFight{});
  press(InputAction::Minimap);
  frame();
  EXPECT_FALSE(savedMiniMapChoice());
  EXPECT_EQ(audio.count(20), 1);
  events.publish(Event::EndBossFight{});

  // The menu action opens the big map over the frozen room: its crosshair in the middle.
  EXPECT_EQ(pixels(CROSSHAIR_IVORY, 0.4f, 0.4f, 0.6f, 0.6f), 0);
  stage.actionKeyPressed(InputAction::Menu);
  frame();
  stage.actionKeyReleased(InputAction::Menu);
  ASSERT_TRUE(stage.messagePump().isBlocking());
  frame();
  EXPECT_GT(pixels(CROSSHAIR_IVORY, 0.4f, 0.4f, 0.6f, 0.6f), 10);
  // The minimap's action still works while the page is open.
  stage.actionKeyPressed(InputAction::Minimap);
  stage.actionKeyReleased(InputAction::Minimap);
  EXPECT_TRUE(savedMiniMapChoice());
  EXPECT_EQ(audio.count(20), 2);
  stage.guiActionKeyPressed(GuiAction::Cancel);
  stage.guiActionKeyReleased(GuiAction::Cancel);
  ASSERT_TRUE(until([&] { return !stage.messagePump().isBlocking(); }, 10));
  frame();
  EXPECT_EQ(pixels(CROSSHAIR_IVORY, 0.4f, 0.4f, 0.6f, 0.6f), 0);
  EXPECT_EQ(minimapCorner(), shown) << "the minimap is back as it was";

  // The place of death is the minimap's map point of the player, not the map's origin.
  events.publish(Event::PlayerDied{});
  EXPECT_EQ(profile->getRoomOfDeath(), START);
  const Vector2 death = profile->deathPosition();
  EXPECT_TRUE(death.x != 0.0f || death.y != 0.0f) << death.x << ", " << death.y;
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SampleStageTest, WhileAScreenIsOpenTheFrozenRoomShowsAroundThePlayer) {
  GameStage& stage = start();
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  frame();
  // The floor under the player, below where the sign stands and left of its button hint.
  const unsigned char black[3] = {0, 0, 0};
  ASSERT_EQ(pixels(black, 0.0f, 0.0f, 0.7f, 0.22f), 0);
  stage.messagePump().sign("Frozen");
  frames(2);
  ASSERT_TRUE(stage.messagePump().isBlocking());
  EXPECT_EQ(pixels(black, 0.0f, 0.0f, 0.7f, 0.22f), 0) << "the player's frame hides the room behind it";
}

TEST_F(SampleStageTest, AtEachOfTheStartRoomsThingsOkOpensItsScreenAndOkClosesIt) {
  GameStage& stage = start();
  const Tests::LogCapture log;
  const LevelData level = ParseLevel(ReadLevelFile(LevelFilePath(START, 0), START), START);
  const auto surfaceOf = [&](const std::string& resource) -> const Surface* {
    for (size_t id = 0; id < level.records.size(); ++id)
      if (level.records[id].kind == 1 && level.resourceNames[level.records[id].resourceIndex] == resource)
        return stage.room()->surfaceOf(stage.room()->objectById(static_cast<int>(id)));
    return nullptr;
  };
  struct Case {
    const std::string& resource;
    std::function<bool(const UI::DisposableElement*)> opens;
  };
  const Case cases[] = {
      {Sample::SIGNPOST, [](const UI::DisposableElement* e) { return dynamic_cast<const UI::Sign*>(e) != nullptr; }},
      {Sample::LECTERN, [](const UI::DisposableElement* e) { return dynamic_cast<const UI::Letter*>(e) != nullptr; }},
      {Sample::NOTE, [](const UI::DisposableElement* e) { return dynamic_cast<const UI::SmallLetter*>(e) != nullptr; }},
      {Sample::KEEPER, [](const UI::DisposableElement* e) { return dynamic_cast<const UI::Dialog*>(e) != nullptr; }},
      {Sample::SHRINE,
       [](const UI::DisposableElement* e) { return dynamic_cast<const UI::ItemBanner*>(e) != nullptr; }}};
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  frame();
  const int heartsBefore = heartPixels();
  const int maxBefore = profile->getMaxHitpoints();
  const auto okAt = [&] {
    stage.guiActionKeyPressed(GuiAction::Ok);
    stage.guiActionKeyReleased(GuiAction::Ok);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    const Surface* thing = surfaceOf(c.resource);
    ASSERT_NE(thing, nullptr);
    stage.player()->setPosition(Vector2(thing->body->bb.x + thing->body->bb.width / 2, thing->body->bb.y + 0.1f));
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
    frames(2);
    // The thing hears ok in its next update.
    okAt();
    frame();
    ASSERT_TRUE(stage.messagePump().isBlocking());
    EXPECT_TRUE(c.opens(stage.messagePump().peek()));
    // Ok closes it, after the typing of each line and the banner's first second.
    ASSERT_TRUE(until(
        [&] {
          if (!stage.messagePump().isBlocking()) return true;
          okAt();
          return false;
        },
        300));
  }
  EXPECT_EQ(profile->getMaxHitpoints(), maxBefore + 2) << "the shrine gives one heart";
  frames(2);
  EXPECT_GT(heartPixels(), heartsBefore) << "the HUD shows it";
  // Only once.
  okAt();
  frame();
  EXPECT_FALSE(stage.messagePump().isBlocking());
  EXPECT_EQ(profile->getMaxHitpoints(), maxBefore + 2);
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SampleStageTest, TheRaisedShieldIsDrawnOverThePlayersFrame) {
  // The gauntlet is selected, so the shield is not drawn until block raises it.
  profile->checkpointArea(Sample::ARMOURY_LEVEL, -0.12f, -0.4f);
  profile->unlockSecondary(0);
  profile->setEquipCycleFor(0, true);
  GameStage& stage = start(Sample::ARMOURY_LEVEL);
  const Tests::LogCapture log;
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  frame();
  const unsigned char figure[3] = {236, 40, 172}, ruby[3] = {196, 28, 52}, steel[3] = {168, 172, 186};
  const std::vector<unsigned char> before = readBack();
  const Pixels player = coloured(before, figure);
  ASSERT_GT(player.count, 100);

  stage.actionKeyPressed(InputAction::Block);
  const Equippable::SmallShield* shield = stage.player()->getShield();
  ASSERT_TRUE(until([&] { return shield->shieldState() == Equippable::SmallShield::BLOCKING; }, 60));
  frame();
  const std::vector<unsigned char> raised = readBack();
  stage.actionKeyReleased(InputAction::Block);
  EXPECT_TRUE(profile->specialUnlocked()) << "the armoury's script gives the shield";
  const Pixels covered = coloured(raised, figure);
  EXPECT_EQ(covered.top, player.top) << "the player stood still";
  EXPECT_NE(covered.right, player.right) << "the figure braces behind the shield";
  // The shield's steel rim, near the figure.
  int rim = FrameBuffer::WIDTH;
  for (int y = player.top; y <= player.bottom; ++y)
    for (int x = std::max(0, player.left - 60); x <= std::min(FrameBuffer::WIDTH - 1, player.right + 60); ++x) {
      const unsigned char* p = &raised[(static_cast<size_t>(y) * FrameBuffer::WIDTH + x) * 3];
      if (p[0] == steel[0] && p[1] == steel[1] && p[2] == steel[2]) rim = std::min(rim, x);
    }
  EXPECT_LT(covered.right, rim) << "the shield hides the arm that holds it";
  // Its face lies on the figure's front, inside the frame the player is drawn in.
  const auto rubyNear = [&](const std::vector<unsigned char>& rgb) {
    int count = 0;
    for (int y = player.top; y <= player.bottom; ++y)
      for (int x = player.left - 20; x <= player.right + 20; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * FrameBuffer::WIDTH + x) * 3];
        count += p[0] == ruby[0] && p[1] == ruby[1] && p[2] == ruby[2];
      }
    return count;
  };
  EXPECT_GT(rubyNear(raised), rubyNear(before) + 20);
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SampleStageTest, TheShrinesBookTellsTheStoryOverTheFrozenRoomWhoseScriptReopensTheCurtainAfter) {
  const std::string& shrine = Sample::STORY_SHRINE_LEVEL;
  const std::string told = "shrine-story-told";
  GameStage& stage = start(shrine);
  const Tests::LogCapture log;
  Tests::Recorder<Event::SetSquareCurtain> curtain(&events);
  const LevelData level = ParseLevel(ReadLevelFile(LevelFilePath(shrine, 0), shrine), shrine);
  const Surface* book = nullptr;
  for (size_t id = 0; id < level.records.size(); ++id)
    if (level.records[id].kind == 1 && level.resourceNames[level.records[id].resourceIndex] == Sample::STORY_BOOK)
      book = stage.room()->surfaceOf(stage.room()->objectById(static_cast<int>(id)));
  ASSERT_NE(book, nullptr);
  // A game started in the shrine lands the player at the book.
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  frames(2);
  const unsigned char white[3] = {255, 255, 255}, hills[3] = {58, 40, 76};
  const int whiteInRoom = pixels(white, 0.0f, 0.0f, 1.0f, 0.22f);

  const auto ok = [&] {
    stage.guiActionKeyPressed(GuiAction::Ok);
    stage.guiActionKeyReleased(GuiAction::Ok);
  };
  const auto storiesStarted = [&] {
    int started = 0;
    for (const auto& m : audio.music) started += m.type == 1046 && m.volume == 1.0f;
    return started;
  };
  // The book hears ok in its next update.
  ok();
  frame();
  ASSERT_TRUE(stage.inCutscene()) << "the book's script asked for the story";
  EXPECT_EQ(storiesStarted(), 1);
  const float x = stage.player()->position().x;
  stage.actionKeyPressed(InputAction::Right);

  // Menu actions go to the story, not to the book in reach, which would start it again:
  // ok shows the prompt, ok held while it shows runs the story eight times as fast.
  ok();
  frame();
  EXPECT_EQ(storiesStarted(), 1);
  stage.guiActionKeyPressed(GuiAction::Ok);
  // 20 s in: the first slide stands above the subtitles of lines 3 and 4.
  frames(20 * 60 / 8);
  stage.guiActionKeyReleased(GuiAction::Ok);
  EXPECT_EQ(stage.player()->position().x, x) << "the player stands still";
  EXPECT_EQ(profile->getNumber(told), 1.0) << "the room's script does not run";
  EXPECT_GT(pixels(hills, 0.0f, 0.25f, 1.0f, 0.95f), 10000) << "the slide's hills";
  EXPECT_GT(pixels(white, 0.0f, 0.0f, 1.0f, 0.22f), whiteInRoom + 1000) << "a subtitle under it";

  // Asked for again, the story starts over: no slide yet, its music back at full volume.
  events.publish(Event::StartCutscene{});
  frame();
  EXPECT_TRUE(stage.inCutscene());
  EXPECT_EQ(pixels(hills, 0.0f, 0.25f, 1.0f, 0.95f), 0);
  EXPECT_EQ(storiesStarted(), 2);

  // Any action shows the prompt again; start while it shows ends the story 3 s later.
  stage.guiActionKeyPressed(GuiAction::Cancel);
  frame();
  stage.guiActionKeyPressed(GuiAction::Start);
  int ending = 0;
  while (stage.inCutscene() && ending < 400) {
    frame();
    ++ending;
  }
  EXPECT_NEAR(ending, 3 * 60 + 1, 2) << "dropped in the frame after its end";
  EXPECT_EQ(storiesStarted(), 2);
  EXPECT_EQ(profile->getNumber(told), 1.0) << "the frame that drops it advances nothing else";
  EXPECT_TRUE(curtain.received.empty());
  const unsigned char black[3] = {0, 0, 0};
  const int screen = FrameBuffer::WIDTH * FrameBuffer::HEIGHT;
  EXPECT_GT(pixels(black, 0.0f, 0.0f, 1.0f, 1.0f), screen * 9 / 10) << "the story's end closed the curtain";
  frame();
  EXPECT_EQ(profile->getNumber(told), 0.0);
  ASSERT_EQ(curtain.received.size(), 1u);
  EXPECT_EQ(curtain.received[0].limit, 0.0f);

  frame();
  EXPECT_LT(pixels(black, 0.0f, 0.0f, 1.0f, 1.0f), screen / 10) << "the room shows again";
  stage.actionKeyReleased(InputAction::Right);
  stage.actionKeyPressed(InputAction::Right);
  frames(30);
  EXPECT_GT(stage.player()->position().x, x) << "play goes on";
  EXPECT_EQ(storiesStarted(), 2) << "no ok of the story's reached the book";
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SampleStageTest, InTheEndShrineOkAtTheStoneEndsTheGameAndTheSpikesKill) {
  Tests::Recorder<Event::ShowEndCredits> credits(&events);
  Tests::Recorder<Event::GameOver> deaths(&events);
  const Tests::LogCapture log;
  // Standing in front of the stone: ok there asks for the end credits, through its script.
  profile->checkpointAreaGrid(Sample::END_SHRINE_LEVEL, -1.0f, -3.0f);
  GameStage& stage = start(Sample::END_SHRINE_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 120));
  frames(2);
  stage.guiActionKeyPressed(GuiAction::Ok);
  stage.guiActionKeyReleased(GuiAction::Ok);
  frame();
  EXPECT_EQ(credits.received.size(), 1u);

  stage.actionKeyPressed(InputAction::Right);
  EXPECT_TRUE(until([&] { return !deaths.received.empty(); }, 600)) << "the spikes by the right wall kill";
  stage.actionKeyReleased(InputAction::Right);
  EXPECT_EQ(credits.received.size(), 1u);
  EXPECT_EQ(log.count("[error]"), 0);
}

} // namespace
} // namespace Velkor
