/*
 * Checks the MiniMap through the quads it hands to the fixture's draw target: where the rooms lie,
 * how opaque they are, and when nothing is drawn at all. The fixture starts each test with one
 * visited room, the minimap shown and no recorded sounds. Both shown() and frame() clear the
 * target before a single update, so the draws on hand belong to the latest frame. The visibility
 * choice is also followed into config.json, through toggles, a full disk and a boss fight.
 */
#include "ui/mapfixture.h"

#include "core/config.h"
#include "core/jsonio.h"
#include "core/userdata.h"
#include "support/fulldisk.h"
#include "ui/map/minimap.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {
namespace {

namespace Data = Tests::MapData;
namespace Tiles = Tests::Tiles;

constexpr float EPS = 1e-4f;
constexpr double FRAME = 0.1;

// Screen coordinates of the middle of a grid cell.
Point Cell(float x, float y) { return Point{0.08f * x + 0.04f, 0.13333334f * y - 0.06666667f}; }

class MiniMapTest : public Tests::MapTest {
protected:
  MiniMapTest() {
    profile->visitMapRoom(Data::A1, "west");
    player.screen = Cell(0.0f, 0.0f);
    miniMap = std::make_unique<MiniMap>(&context, &player);
    // Toggles only when the stored setting has the minimap hidden. The toggle plays a sound, so
    // the recorded sounds are cleared afterwards and tests count from zero.
    if (!shown()) miniMap->toggleVisibility();
    sounds.clear();
  }
  ~MiniMapTest() override {
    // The settings record is the process's: leave the minimap on, as it was.
    if (!shown()) miniMap->toggleVisibility();
  }

  bool shown() {
    // Asking discards the draws of the previous frame; read those first. The update passes a zero
    // time step.
    target.clear();
    miniMap->update(0.0, false);
    return !target.draws.empty();
  }
  void frame(bool staticOnly = false) {
    target.clear();
    miniMap->update(FRAME, staticOnly);
  }
  bool savedChoice() const {
    // Reads the file rather than the settings in memory, which is what tells a saved choice from
    // one that only holds in play.
    return Json::ReadFile(Tests::UserFolder() + "/config.json").get<bool>("Context.GameplayParams.ShowMiniMap");
  }

  std::unique_ptr<MiniMap> miniMap;
};

TEST_F(MiniMapTest, ShowsTheRoomsAroundThePlayerAtHalfSizeInTheCorner) {
  frame();
  const auto room = target.of(Tiles::ALPHA_LIT);
  ASSERT_EQ(1u, room.size());
  EXPECT_NEAR(10.0f, room[0].x, EPS);
  EXPECT_NEAR(3.5f, room[0].y, EPS);
  EXPECT_NEAR(2.0f, room[0].width, EPS);
  EXPECT_NEAR(-1.0f, room[0].height, EPS);
  const auto frameTiles = target.of(BORDER_MINIMAP);
  ASSERT_FALSE(frameTiles.empty());
  EXPECT_NEAR(0.999f, frameTiles.front().z, 1e-6f);
  EXPECT_FLOAT_EQ(-32.0f, miniMap->playerMapCoordinates().x);
  EXPECT_FLOAT_EQ(16.0f, miniMap->playerMapCoordinates().y);

  // No blinking here.
  for (int i = 0; i < 12; ++i) {
    frame();
    EXPECT_EQ(1u, target.of(Tiles::ALPHA_LIT).size()) << i;
  }
}

TEST_F(MiniMapTest, TogglingSavesTheChoiceAndPlaysItsSound) {
  miniMap->toggleVisibility();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(savedChoice());
  miniMap->toggleVisibility();
  EXPECT_TRUE(shown());
  EXPECT_TRUE(savedChoice());
  ASSERT_EQ(2u, sounds.effects.size());
  for (const auto& effect : sounds.effects) {
    EXPECT_EQ(20, effect.type);
    EXPECT_FLOAT_EQ(1.0f, effect.volume);
    EXPECT_TRUE(effect.force);
  }

  // A new minimap starts as the settings say.
  miniMap->toggleVisibility();
  // Constructed while the setting is off, so its first frame must be empty. The fixture's
  // destructor turns the setting on again through the first minimap.
  MiniMap next(&context, &player);
  target.clear();
  next.update(FRAME, false);
  EXPECT_TRUE(target.draws.empty());
}

TEST_F(MiniMapTest, AChoiceAFullDiskRefusesHoldsInPlayAndIsWrittenAtShutdown) {
  {
    // The disk is full only within this block, so the later write can succeed.
    const Tests::FullDisk full;
    EXPECT_NO_THROW(miniMap->toggleVisibility());
  }
  EXPECT_FALSE(shown()) << "the game plays on with the minimap hidden";
  EXPECT_TRUE(savedChoice()) << "the file keeps the previous choice";
  Config::Store(UserData::Path()).createWritableSettings()->writeUnsaved(); // as at shutdown
  EXPECT_FALSE(savedChoice());
}

TEST_F(MiniMapTest, DuringABossFightItIsNeitherShownNorToggled) {
  miniMap->available(false);
  EXPECT_FALSE(shown());
  // Ignored while unavailable: no sound, and the checks below find the choice unchanged both on
  // screen and in the file.
  miniMap->toggleVisibility();
  EXPECT_TRUE(sounds.effects.empty());
  miniMap->available(true);
  EXPECT_TRUE(shown()) << "the choice is unchanged";
  EXPECT_TRUE(savedChoice());
  miniMap->toggleVisibility();
  EXPECT_EQ(1, sounds.count(20));
}

TEST_F(MiniMapTest, FadesToAQuarterWhileThePlayerIsUnderIt) {
  struct Case {
    float x, y, opacity;
  };
  // The fade is the smootherstep of the squared distance from (11, 4) over 70, at least a
  // quarter: 0.5 at the middle, 0.896484 at three quarters (smoothstep would give 0.84375).
  for (const Case& c : {Case{11.0f, 4.0f, 0.25f}, Case{0.0f, 0.0f, 1.0f}, Case{11.0f - std::sqrt(35.0f), 4.0f, 0.5f},
                        Case{8.0f, 4.0f, 0.25f}, Case{11.0f - std::sqrt(52.5f), 4.0f, 0.896484f}}) {
    // At (8, 4) the squared distance is 9, and 9 / 70 gives about 0.017, raised to 0.25. At (0, 0)
    // it is 137, past 70, so the map is fully opaque.
    player.screen = Cell(c.x, c.y);
    frame();
    EXPECT_NEAR(c.opacity, target.of(BORDER_MINIMAP).front().color.a, 1e-3) << c.x << ", " << c.y;
    EXPECT_NEAR(c.opacity, target.of(Tiles::ALPHA_LIT).front().color.a, 1e-3) << c.x << ", " << c.y;
  }
}

TEST_F(MiniMapTest, DuringARoomChangeTheRoomsStayWhereTheyWere) {
  frame();
  const float x = target.of(Tiles::ALPHA_LIT).front().x;
  player.tx = 0.9f;
  player.screen = Cell(11.0f, 4.0f);
  frame(true);
  EXPECT_NEAR(x, target.of(Tiles::ALPHA_LIT).front().x, EPS);
  EXPECT_NEAR(0.25f, target.of(BORDER_MINIMAP).front().color.a, 1e-3) << "the fade still follows";
  EXPECT_FLOAT_EQ(-32.0f, miniMap->playerMapCoordinates().x);
  frame();
  EXPECT_LT(target.of(Tiles::ALPHA_LIT).front().x, x);
  // The expected x is -64 times tx: -57.6 for 0.9. The static frame before had left it at -32.
  EXPECT_NEAR(-0.9f * 64.0f, miniMap->playerMapCoordinates().x, EPS);

  // Hidden, it does not follow the player either.
  miniMap->toggleVisibility();
  player.tx = 0.1f;
  frame();
  // Following the player would have given -6.4 for tx 0.1.
  EXPECT_NEAR(-0.9f * 64.0f, miniMap->playerMapCoordinates().x, EPS);
}

} // namespace
} // namespace Velkor::UI
