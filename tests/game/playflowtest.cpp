// The game as a user plays it, in the test's own process: the game built as the executable
// builds it on the sample rooms, stepped a fixed time a frame, keys handed to the
// frame driver where GLFW hands them over, the player found in read-back pictures by the
// colour only its armour uses.
#include "core/jsonio.h"
#include "core/utf8.h"
#include "game/gamestate.h"
#include "gameplay/player/player.h"
#include "physics/tilephysicsengine.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/display.h"
#include "support/gameharness.h"
#include "support/picturescan.h"
#include "support/tempdir.h"
#include "world/gamestage.h"
#include "world/playablearea.h"
#include "worlddata/mapreader.h"

#include <GLFW/glfw3.h>
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <memory>

namespace Velkor::Tests {
namespace {

// Frames a step is given: far more than any needs, so only a fault runs into them.
constexpr int START_FRAMES = 600;
constexpr int STEP_FRAMES = 900;

// The lanterns' posts.
constexpr Rgb LANTERN_POST{60, 44, 36};
// The HUD's full hearts: the sample icon sheet's heart red.
constexpr Rgb HEART{214, 38, 58};

const std::string ARMOURY = "duskspire/armoury.level";

Box Player(const Picture& picture) { return Find(picture, PLAYER); }

// The middles of the lantern posts in view, left to right.
std::vector<int> LanternPosts(const Picture& picture) {
  std::vector<int> columns;
  for (int x = 0; x < picture.width; ++x) {
    int run = 0;
    for (int y = 0; y < picture.height && run < 4; ++y) run = Near(picture.at(x, y), LANTERN_POST) ? run + 1 : 0;
    if (run >= 4) columns.push_back(x);
  }
  std::vector<int> posts;
  for (size_t i = 0; i < columns.size();) {
    size_t j = i;
    while (j + 1 < columns.size() && columns[j + 1] - columns[j] <= 2) ++j;
    posts.push_back((columns[i] + columns[j]) / 2);
    i = j + 1;
  }
  return posts;
}

int Hearts(const Picture& picture) { return Count(picture, HEART, 0.0f, 0.0f, 0.5f, 0.25f); }

// The game ended as the window's close does, having logged no error.
void CloseCleanly(GameHarness& game) {
  game.close();
  for (const std::string& line : game.errors()) ADD_FAILURE() << line;
}

// From the splash to the save slots, as a player does it: any key skips the logo and,
// once the title's menu shows its brackets, space chooses start.
::testing::AssertionResult ReachTheSlots(GameHarness& game) {
  game.tap(GLFW_KEY_ENTER);
  if (!game.untilShown([](const Picture& p) { return Count(p, BRACKET) >= 20; }, START_FRAMES))
    return ::testing::AssertionFailure() << "no title menu";
  game.tap(GLFW_KEY_SPACE);
  if (!game.untilShown([](const Picture& p) { return Count(p, FLOOR_EDGE) >= 50; }, STEP_FRAMES))
    return ::testing::AssertionFailure() << "no save slots after start";
  return ::testing::AssertionSuccess();
}

// On the slots, with the first one empty and selected: name it "AB" (space opens name
// entry, space A, right, space B, enter writes it) and wait for the slots again.
::testing::AssertionResult NameTheFirstSlot(GameHarness& game) {
  game.tap(GLFW_KEY_SPACE);
  if (!game.untilShown([](const Picture& p) { return Count(p, FLOOR_EDGE) == 0 && Count(p, BRACKET) >= 20; },
                       STEP_FRAMES))
    return ::testing::AssertionFailure() << "no name entry";
  for (int key : {GLFW_KEY_SPACE, GLFW_KEY_RIGHT, GLFW_KEY_SPACE, GLFW_KEY_ENTER}) {
    const Picture last = game.look();
    game.press(key);
    const bool shown = game.untilShown([&](const Picture& p) { return p.pixels != last.pixels; }, STEP_FRAMES);
    game.release(key);
    if (!shown) return ::testing::AssertionFailure() << "name entry did not answer key " << key;
  }
  if (!game.untilShown([](const Picture& p) { return Count(p, FLOOR_EDGE) >= 50; }, STEP_FRAMES))
    return ::testing::AssertionFailure() << "name entry never went back to the slots";
  return ::testing::AssertionSuccess();
}

// Slot one of the user folder, saved with its checkpoint at (x, y) of the start room or another.
void StartAt(const std::string& userFolder, float x, float y, const std::string& level = "duskspire/c01.level") {
  const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(userFolder));
  ProfileApi::UseConfiguration("data/config.json");
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  profile.checkpointArea(level, x, y);
  profile.flush();
  ProfileApi::ClearConfiguration();
}

class PlayFlowTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }
  TempDir user;
};

TEST_F(PlayFlowTest, ThePlayerStandsJumpsAndWalksUnderTheKeyboard) {
  GameHarness game(user.path());
  // A new save in the first slot starts the game; the player falls to the floor and stands.
  ASSERT_TRUE(ReachTheSlots(game));
  ASSERT_TRUE(NameTheFirstSlot(game));
  game.tap(GLFW_KEY_SPACE);
  Box standing;
  int floor = -1;
  ASSERT_TRUE(game.untilShown([&](const Picture& picture) {
    standing = Player(picture);
    if (standing.count < 20) return false;
    floor = standing.bottom + 1;
    while (floor < picture.height && !Grass(picture.at(standing.centreX(), floor))) ++floor;
    return floor - standing.bottom <= 4;
  }, START_FRAMES)) << "the player never stood on the grass; its feet are at " << standing.bottom << ", the grass at " << floor;

  // Space jumps: the player rises well above the floor and comes down on it again.
  game.press(GLFW_KEY_SPACE);
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return Player(p).bottom < standing.bottom - 30; }, STEP_FRAMES))
      << "no jump";
  game.release(GLFW_KEY_SPACE);
  Box landed;
  EXPECT_TRUE(game.untilShown([&](const Picture& p) {
    landed = Player(p);
    return landed.bottom == standing.bottom;
  }, STEP_FRAMES)) << "no landing, the player's feet are at " << landed.bottom << " instead of " << standing.bottom;

  // Right held: the player moves right of the lantern nearest to it.
  const Picture picture = game.look();
  const std::vector<int> posts = LanternPosts(picture);
  ASSERT_FALSE(posts.empty()) << "no lantern in view";
  const int startX = Player(picture).centreX();
  int lantern = posts[0];
  for (int post : posts)
    if (std::abs(post - startX) < std::abs(lantern - startX)) lantern = post;
  const int startGap = startX - lantern;
  int gap = startGap;
  game.press(GLFW_KEY_RIGHT);
  EXPECT_TRUE(game.untilShown([&](const Picture& now) {
    const std::vector<int> seen = LanternPosts(now);
    if (seen.empty()) return false;
    // The camera follows the player, so the lantern drifts left by less than the player moves.
    int nearest = seen[0];
    for (int post : seen)
      if (std::abs(post - lantern) < std::abs(nearest - lantern)) nearest = post;
    lantern = nearest;
    gap = Player(now).centreX() - lantern;
    return gap > startGap + 24;
  }, STEP_FRAMES)) << "the gap to the lantern went from " << startGap << " to " << gap << " pixels";
  game.release(GLFW_KEY_RIGHT);

  CloseCleanly(game);
}


// A PNG file as a picture; empty when it cannot be read.
Picture ReadPng(const std::string& png) {
  Picture picture;
  int channels = 0;
  unsigned char* rgb = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
  if (rgb == nullptr) return Picture{};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  stbi_image_free(rgb);
  return picture;
}

// The cavern's water-green rock, against the violet of the dusk sky: how many of 19 points
// along the top of a picture show it (-1 for no picture).
int CavernPoints(const Picture& picture) {
  if (picture.pixels.empty()) return -1;
  int cavern = 0;
  for (int i = 1; i < 20; ++i) {
    const uint32_t p = picture.at(picture.width * i / 20, picture.height / 20);
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    cavern += g > r + 10 && b < g + 20;
  }
  return cavern;
}

// The player in view.
bool InView(const Picture& picture) { return Player(picture).count >= 20; }

// Standing: the player is in view and two pictures in a row show it at one place.
bool Stands(GameHarness& game, Picture* last) {
  return game.untilShown([&](const Picture& now) {
    const bool still = InView(now) && Player(now).bottom == Player(*last).bottom;
    *last = now;
    return still;
  }, START_FRAMES);
}

TEST_F(PlayFlowTest, RightThroughTheStartRoomsEdgeTheGameEntersTheCavern) {
  // Slot one stands at the right end of the start room, between its last wall and the portal.
  StartAt(user.path(), 2.921f, -0.2f);
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";

  game.tap(GLFW_KEY_F12);
  ASSERT_TRUE(game.until([&] { return game.screenshots().size() == 1; }, STEP_FRAMES)) << "no screenshot";
  EXPECT_EQ(CavernPoints(ReadPng(game.screenshots().front())), 0) << "the start room's screenshot shows the cavern";

  game.press(GLFW_KEY_RIGHT);
  const bool walkedIn = game.until([&] { return game.logged("Entered area [duskspire/c02.level]"); }, STEP_FRAMES);
  EXPECT_TRUE(walkedIn) << "the log never showed the cavern being entered";
  const bool slid = walkedIn && game.untilShown([](const Picture& p) { return CavernPoints(p) >= 15; }, STEP_FRAMES);
  game.release(GLFW_KEY_RIGHT);
  EXPECT_TRUE(slid) << "the cavern was never shown";
  if (slid) {
    // Screenshot names count whole seconds, so this one may take the first one's place.
    game.tap(GLFW_KEY_F12);
    EXPECT_TRUE(game.until([&] {
      for (const std::string& shot : game.screenshots())
        if (CavernPoints(ReadPng(shot)) >= 15) return true;
      return false;
    }, STEP_FRAMES)) << "no screenshot shows the cavern";
  }
  CloseCleanly(game);
}

// The stage while it plays a room, with no room change running.
GameStage* Playing(GameHarness& game, const std::string& room) {
  auto* stage = dynamic_cast<GameStage*>(game.state().stage());
  return stage != nullptr && stage->transition() == nullptr && stage->room()->file() == room ? stage : nullptr;
}

TEST_F(PlayFlowTest, LeftOffTheCavernTheStartRoomsSecondWallStopsThePlayer) {
  const std::string cavern = "duskspire/c02.level", start = "duskspire/c01.level";
  // Slot one stands near the cavern's west edge.
  StartAt(user.path(), -0.9f, 0.0f, cavern);
  GameHarness game(user.path(), cavern);
  ASSERT_TRUE(game.until([&] {
    const GameStage* stage = Playing(game, cavern);
    return stage != nullptr && !stage->player()->inAir();
  }, START_FRAMES)) << "the player never stood in the cavern";

  // Left held from there into the start room, through the slide and on.
  game.press(GLFW_KEY_LEFT);
  ASSERT_TRUE(game.until([&] { return Playing(game, cavern) == nullptr; }, STEP_FRAMES)) << "no room change";
  ASSERT_TRUE(game.until([&] { return Playing(game, start) != nullptr; }, STEP_FRAMES)) << "no arrival";
  GameStage* stage = Playing(game, start);
  const PhysicalProperties* body = stage->player()->getProperty();
  // The second wall: of the solids the player's body meets at its height, the one whose
  // east face is nearest west of the player's east edge.
  float east = -std::numeric_limits<float>::infinity();
  for (const auto& solid : stage->room()->physics()->staticBodies()) {
    const BoundingBox& b = solid.second->bb;
    const float shared = std::min(b.y, body->bb.y) - std::max(b.y - b.height, body->bb.y - body->bb.height);
    if (solid.second->resolveDynamic && shared > 0.02f && b.x < body->bb.x + body->bb.width)
      east = std::max(east, b.x + b.width);
  }
  ASSERT_GT(east, stage->room()->levelBounds().maxX - 0.2f) << "no wall near the start room's east edge";

  // A second later the wall still holds the player east of it, walking against it.
  game.advance(30);
  game.release(GLFW_KEY_LEFT);
  EXPECT_GE(body->bb.x, east - 1e-4f) << "the player went through the wall from " << east << " to " << body->bb.x;
  EXPECT_LE(body->bb.x, east + 1e-3f) << "the player stands away from the wall";
  CloseCleanly(game);
}

TEST_F(PlayFlowTest, EscapeOpensTheBigMapAndMHidesTheMinimapForGood) {
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";

  // The start room's area colours on the map: the player's room blinks between them.
  const auto areas = Json::ReadFile(std::string(DUSK_SAMPLE_CONTENT) + "/data/config.json");
  const auto colour = [&](const std::string& key) {
    return Rgb{areas.get<int>(key + ".r"), areas.get<int>(key + ".g"), areas.get<int>(key + ".b")};
  };
  const Rgb room = colour("areas.duskspire.map_color"), lit = colour("areas.duskspire.map_highlight");
  constexpr Rgb CROSSHAIR{244, 236, 214};
  const auto crosshair = [&](const Picture& picture) { return Count(picture, CROSSHAIR, 0.4f, 0.4f, 0.6f, 0.6f); };
  EXPECT_EQ(crosshair(game.picture()), 0);

  game.tap(GLFW_KEY_ESCAPE);
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return crosshair(p) > 10; }, STEP_FRAMES)) << "no big map";
  game.tap(GLFW_KEY_F12);
  ASSERT_TRUE(game.until([&] { return game.screenshots().size() == 1; }, STEP_FRAMES)) << "no screenshot";
  const Picture picture = ReadPng(game.screenshots().front());
  EXPECT_GT(crosshair(picture), 10) << "the screenshot shows the crosshair";
  EXPECT_GT(Count(picture, room, 0.2f, 0.2f, 0.8f, 0.8f) + Count(picture, lit, 0.2f, 0.2f, 0.8f, 0.8f), 100)
      << "the screenshot shows the start room in its area's colour";
  game.tap(GLFW_KEY_ESCAPE);
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return crosshair(p) == 0; }, STEP_FRAMES))
      << "the big map stays open";

  // M hides the minimap, and the user's settings keep the choice.
  const auto minimap = [&] {
    const std::string file = user.path() + "/config.json";
    if (!boost::filesystem::exists(file)) return true;
    return Json::ReadFile(file).get<bool>("Context.GameplayParams.ShowMiniMap", true);
  };
  EXPECT_TRUE(minimap());
  game.tap(GLFW_KEY_M);
  EXPECT_TRUE(game.until([&] { return !minimap(); }, STEP_FRAMES)) << "config.json still shows the minimap";
  CloseCleanly(game);
}

// A thing in the start room: the middle of its column.
struct Thing {
  const char* name;
  float x;
};

void PrintTo(const Thing& thing, std::ostream* out) { *out << thing.name; }

class StartRoomThingTest : public PlayFlowTest, public ::testing::WithParamInterface<Thing> {};

TEST_P(StartRoomThingTest, OkOpensItsScreenAndOkClosesIt) {
  const Thing& thing = GetParam();
  // Below the one-way floor and the ledge over them, falling to the floor.
  StartAt(user.path(), thing.x, -0.4f);
  GameHarness game(user.path(), "duskspire/c01.level");
  Picture before;
  ASSERT_TRUE(Stands(game, &before)) << "the player never stood";
  const int hearts = Hearts(before);

  // Ok (space) opens the screen over the room.
  const auto open = [&](const Picture& p) { return Changed(before, p) > 0.03; };
  const auto shut = [&](const Picture& p) { return Changed(before, p) < 0.01; };
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown(open, STEP_FRAMES)) << "nothing opened";
  game.tap(GLFW_KEY_F12);
  EXPECT_TRUE(game.until([&] { return game.screenshots().size() == 1; }, STEP_FRAMES)) << "no screenshot";

  // Ok closes it: a line at a time for the dialogue, after its first second for the banner.
  // A reader's ok comes a second after the last, and the screen counts as closed once it
  // stays so for a second.
  constexpr int SECOND = 30;
  bool closed = false;
  for (int line = 0; line < 20 && !closed; ++line) {
    game.advance(SECOND);
    if (open(game.look())) game.tap(GLFW_KEY_SPACE);
    closed = game.untilShown(shut, SECOND) && !game.untilShown(open, SECOND);
  }
  EXPECT_TRUE(closed) << "the screen never closed";
  if (std::string(thing.name) == "shrine") {
    EXPECT_TRUE(game.untilShown([&](const Picture& p) { return Hearts(p) > hearts; }, STEP_FRAMES))
        << "the HUD shows no further heart";
  }
  CloseCleanly(game);
}

INSTANTIATE_TEST_SUITE_P(AtEachOfTheStartRoomsThings, StartRoomThingTest,
                         ::testing::Values(Thing{"signpost", -0.72f}, Thing{"lectern", -0.56f}, Thing{"note", -0.40f},
                                           Thing{"keeper", -0.24f}, Thing{"shrine", -0.08f}),
                         [](const ::testing::TestParamInfo<Thing>& info) { return std::string(info.param.name); });

// The saved profile of slot one, read while the game's user folder is in use.
std::unique_ptr<Profile> SavedSlot() {
  return std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
}

TEST_F(PlayFlowTest, InTheArmouryBlockFightSecondaryAndNextEachShowAndTheSaveKeepsTheirResult) {
  // Slot one stands in the armoury just left of its row of blocks, the five items in the cycle.
  {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    profile.checkpointArea(ARMOURY, 0.081f, -0.4f);
    profile.unlockSpecial();
    for (int slot = 0; slot < 5; ++slot) {
      profile.unlockSecondary(slot);
      profile.setEquipCycleFor(slot, true);
    }
    profile.saveEquipped(0);
    profile.flush();
    ProfileApi::ClearConfiguration();
  }
  GameHarness game(user.path(), ARMOURY);
  // Standing: the figure stays where it is over two pictures.
  Box figure, first;
  ASSERT_TRUE(game.untilShown([&](const Picture& p) {
    const Box now = Player(p);
    const bool still = now.count >= 20 && first.bottom == now.bottom && first.left == now.left;
    first = now;
    figure = now;
    return still;
  }, START_FRAMES)) << "the player never stood in view";

  // Around the player, and right of it along its rows, where the blocks float.
  const int reach = (figure.bottom - figure.top) * 2;
  const auto near = [&](const Picture& before, const Picture& after) {
    return Changed(before, after, figure.left - reach, figure.top - reach, figure.right + reach, figure.bottom + reach);
  };
  const auto ahead = [&](const Picture& before, const Picture& after) {
    return Changed(before, after, figure.right + reach / 2, figure.top - reach, before.width, figure.bottom);
  };
  // Held until the picture shows it: the player's script reads the keys held at each frame.
  // Every change looked for lasts: a raised shield while held, broken blocks, another item's
  // overlay.
  const auto act = [&](int key, const char* name, const std::function<int(const Picture&, const Picture&)>& where) {
    const Picture before = game.look();
    EXPECT_TRUE(game.holdShown(key, [&](const Picture& p) { return where(before, p) > 20; }, STEP_FRAMES))
        << name << " showed nothing";
  };
  // Until the fragments of what broke have fallen out of view: the picture ahead stays the
  // same for half a second.
  const auto settle = [&] {
    Picture last = game.look();
    int still = 0;
    EXPECT_TRUE(game.untilShown([&](const Picture& now) {
      still = ahead(last, now) == 0 ? still + 1 : 0;
      last = now;
      return still >= 15;
    }, STEP_FRAMES)) << "the picture never came to rest";
  };

  act(GLFW_KEY_LEFT_SHIFT, "block", near);
  act(GLFW_KEY_LEFT_CONTROL, "fight", ahead);
  settle();
  // The arrow leaves at the end of the shooting pose and breaks the next block it meets.
  act(GLFW_KEY_LEFT_ALT, "secondary", ahead);
  settle();
  act(GLFW_KEY_PAGE_DOWN, "next", near);
  CloseCleanly(game);

  const auto saved = SavedSlot();
  EXPECT_EQ(saved->getEquippedIndex(), 1) << "next selected the lantern";
  EXPECT_EQ(saved->getNumber(MAGNUS_AMMO), 4.0) << "the gauntlet shot one of its five arrows";
  int broken = 0;
  // Keyed by the block's cell; half a row up, its centre lies on a row's edge.
  for (int column = 2; column <= 6; ++column) {
    const std::string key = ARMOURY + "-" + std::to_string(column) + "-";
    broken += saved->getBoolean(key + "-5") || saved->getBoolean(key + "-6");
  }
  EXPECT_GE(broken, 2) << "the sword and the arrow each broke a block";
}

// How many pixels of the grid rectangle [x0, x1] x [y0, y1] (the screen spans x -12.5 to
// 12.5 and y -7.5 to 7.5, y up) show the colour, and how many there are.
std::pair<int, int> InGrid(const Picture& picture, const Rgb& colour, float x0, float y0, float x1, float y1) {
  const auto column = [&](float x) { return static_cast<int>((x * 0.08f + 1.0f) * 0.5f * picture.width); };
  const auto row = [&](float y) { return static_cast<int>((1.0f - y * 0.13333334f) * 0.5f * picture.height); };
  int found = 0, all = 0;
  for (int y = row(y1); y < row(y0); ++y)
    for (int x = column(x0); x < column(x1); ++x, ++all) found += Near(picture.at(x, y), colour);
  return {found, all};
}

TEST_F(PlayFlowTest, AtTheMarketTheMerchantBanksGoldAndThePortalStoneLeadsToTheSpire) {
  GameHarness game(user.path(), "town-1/market.level");
  // Right of the vendor's portraits and below its greeting, the window is black; the
  // bank's smaller window is black there too. The merchant's portrait has a brown ground.
  const auto windowShown = [](const Picture& p) {
    const auto [black, all] = InGrid(p, {0, 0, 0}, 2.0f, -1.7f, 4.0f, -1.1f);
    return all > 0 && black * 10 >= all * 9;
  };
  const auto portrait = [](const Picture& p) { return InGrid(p, {44, 34, 30}, -10.0f, 3.0f, -7.0f, 6.0f).first; };

  // A game started in the market stands the player beside the merchant; ok opens the vendor.
  ASSERT_TRUE(game.until([&] { return game.logged("Entered area [town-1/market.level]"); }, START_FRAMES))
      << "the game never entered the market";
  ASSERT_TRUE(game.until([&] { return game.logged("Merchant: the player is beside it"); }, STEP_FRAMES))
      << "the player never reached the merchant";
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return windowShown(p) && portrait(p) > 100; }, STEP_FRAMES))
      << "no vendor";
  EXPECT_TRUE(game.logged("Merchant: at your service"));

  // Down and ok choose the bank, shown from the next frame on, in place of the greeting.
  game.tap(GLFW_KEY_DOWN);
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown([&](const Picture& p) {
    return game.logged("Created bank sub UI") && portrait(p) == 0 && windowShown(p);
  }, STEP_FRAMES)) << "no bank";
  // Right twice and ok: 200 of the market's 300 gold into the account; the vendor closes.
  const auto amount = [](const Picture& p) { return InGrid(p, {0, 0, 0}, -1.5f, -0.2f, 1.5f, 0.7f).first; };
  for (int step = 0; step < 2; ++step) {
    const int before = amount(game.picture());
    game.tap(GLFW_KEY_RIGHT);
    ASSERT_TRUE(game.untilShown([&](const Picture& p) { return amount(p) != before; }, STEP_FRAMES))
        << "right did not move the amount";
  }
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return !windowShown(p); }, STEP_FRAMES))
      << "the vendor stayed open";

  // Right along the market to the portal stone by the wall; ok opens the picker, whose
  // first row is the spire's portal.
  ASSERT_TRUE(game.hold(GLFW_KEY_RIGHT, [&] { return game.logged("Portal stone: the player is beside it"); },
                        STEP_FRAMES))
      << "the player never reached the portal stone";
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.until([&] { return game.logged("Portal stone: at your service"); }, STEP_FRAMES));
  game.tap(GLFW_KEY_SPACE);
  EXPECT_TRUE(game.until([&] { return game.logged("Entered area [duskspire/c01.level]"); }, STEP_FRAMES))
      << "the portal never led to the spire";
  EXPECT_TRUE(game.logged("Selected portal: "));
  CloseCleanly(game);

  const auto saved = SavedSlot();
  EXPECT_EQ(200u, saved->goldInAccount()) << "the deposit is in the profile file";
  EXPECT_EQ(100u, saved->gold());
}

// The frame the charm window draws around the worn charm.
constexpr Rgb WORN_FRAME{236, 196, 80};

TEST_F(PlayFlowTest, AtTheCavernsShrineOkOpensTheCharmsOkWearsOneAndEscapeCloses) {
  // Standing at the shrine, five columns into the cavern.
  StartAt(user.path(), -0.56f, -0.4f, "duskspire/c02.level");
  GameHarness game(user.path(), "duskspire/c02.level");
  Picture before;
  ASSERT_TRUE(Stands(game, &before)) << "the player never stood";

  // The first magic charm's cell, which the cursor starts on and the room script unlocked.
  const auto worn = [](const Picture& p) { return Count(p, WORN_FRAME, 0.40f, 0.38f, 0.52f, 0.55f); };
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return Changed(before, p) > 0.03; }, STEP_FRAMES)) << "no window";
  const int unworn = worn(game.picture());
  game.tap(GLFW_KEY_SPACE);
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return worn(p) > unworn + 20; }, STEP_FRAMES))
      << "no frame around the worn charm";

  game.tap(GLFW_KEY_ESCAPE);
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return Changed(before, p) < 0.01; }, STEP_FRAMES))
      << "the room never showed again";
  CloseCleanly(game);
}

TEST_F(PlayFlowTest, AtTheStoryShrineAKeyShowsThePromptAndStartEndsTheStoryThreeSecondsLater) {
  GameHarness game(user.path(), "shrine/book.level");
  // Standing at the book: two pictures in a row show the player at one place.
  Picture before;
  ASSERT_TRUE(Stands(game, &before)) << "the player never stood";

  // The prompt is the only text in the top tenth of the screen; the story hides the room.
  const Rgb white{255, 255, 255};
  const auto prompt = [&](const Picture& p) { return Count(p, white, 0.0f, 0.0f, 1.0f, 0.1f) > 20; };
  const auto roomGone = [](const Picture& p) { return Player(p).count == 0; };
  ASSERT_TRUE(game.holdShown(GLFW_KEY_SPACE, roomGone, STEP_FRAMES)) << "space at the book told no story";
  ASSERT_FALSE(prompt(game.picture()));
  ASSERT_TRUE(game.holdShown(GLFW_KEY_SPACE, prompt, STEP_FRAMES)) << "a key showed no prompt";

  const int skipped = game.frames();
  ASSERT_TRUE(game.holdShown(GLFW_KEY_ENTER, [&](const Picture& p) { return !prompt(p); }, STEP_FRAMES))
      << "start did not end the story";
  ASSERT_TRUE(game.untilShown(InView, STEP_FRAMES)) << "the room never showed again";
  EXPECT_GE((game.frames() - skipped) * GameHarness::STEP, 2.9);
  CloseCleanly(game);
}

TEST_F(PlayFlowTest, InTheStandaloneGameTabOpensNoConsoleAndKeysStillMoveThePlayer) {
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";
  const int grass = GrassPixels(game.picture());
  ASSERT_GT(grass, 0);
  const int startX = Player(game.picture()).centreX();

  // Tab is down before Right: an open console would take Right from the game.
  game.press(GLFW_KEY_TAB);
  game.press(GLFW_KEY_RIGHT);
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return Player(p).centreX() > startX + 20; }, STEP_FRAMES))
      << "the keys after Tab did not reach the game";
  game.release(GLFW_KEY_RIGHT);
  game.release(GLFW_KEY_TAB);
  EXPECT_GT(GrassPixels(game.look()), grass / 2) << "the scene is not dimmed under a console";
  CloseCleanly(game);
}


// The in-game menu's paging arrows at the screen's edges, which show only while its pages
// are at rest. A sliding page's gold frame crosses the same places, but as a border running
// through the whole band; an arrow keeps clear of the band's top and bottom rows.
bool PagingArrows(const Picture& picture) {
  const auto arrow = [&](float left, float right) {
    return Count(picture, BRACKET, left, 0.36f, right, 0.52f) > 10 &&
           Count(picture, BRACKET, left, 0.36f, right, 0.37f) == 0 && Count(picture, BRACKET, left, 0.51f, right, 0.52f) == 0;
  };
  return arrow(0.0f, 0.05f) && arrow(0.95f, 1.0f);
}

TEST_F(PlayFlowTest, EnterOpensTheMenuPageDownGoesThroughItsSixPagesAndEnterClosesIt) {
  GameHarness game(user.path(), "duskspire/c01.level");
  ASSERT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";
  const Picture room = game.picture();

  const auto atRest = [&] { return game.untilShown(PagingArrows, STEP_FRAMES); };
  // Two pictures of one page are alike but for the blinking selector and the bobbing
  // arrows, which this box leaves out.
  const auto samePage = [](const Picture& a, const Picture& b) {
    return Changed(a, b, a.width / 5, a.height * 3 / 10, a.width * 9 / 10, a.height * 9 / 10) < 200;
  };
  // A page key hides the arrows while its page slides.
  const auto page = [&] {
    game.tap(GLFW_KEY_PAGE_DOWN);
    return game.untilShown([](const Picture& p) { return !PagingArrows(p); }, STEP_FRAMES) && atRest();
  };
  // Screenshot names count whole seconds: each is looked at and moved aside before the next.
  const auto screenshot = [&] {
    game.tap(GLFW_KEY_F12);
    if (!game.until([&] { return game.screenshots().size() == 1; }, STEP_FRAMES)) return false;
    boost::filesystem::remove(game.screenshots().front());
    return true;
  };

  game.tap(GLFW_KEY_ENTER);
  ASSERT_TRUE(atRest()) << "enter opened no menu";
  std::vector<Picture> pages;
  for (size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(screenshot()) << "no screenshot";
    pages.push_back(game.look());
    EXPECT_GT(Changed(room, pages.back()), 0.2) << "a page stands over the room";
    ASSERT_TRUE(page()) << "the next page never came to rest";
  }
  EXPECT_TRUE(game.untilShown([&](const Picture& p) { return samePage(pages[0], p); }, STEP_FRAMES))
      << "six pages round: the first page again";
  int distinct = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || samePage(pages[i], pages[j]);
    distinct += !seen;
  }
  EXPECT_EQ(distinct, 6) << "two pages look alike";

  game.tap(GLFW_KEY_ENTER);
  EXPECT_TRUE(game.untilShown([](const Picture& p) { return !PagingArrows(p) && InView(p); }, STEP_FRAMES))
      << "enter did not close the menu";
  CloseCleanly(game);
}

// The top of the selection brackets within the part of the picture given as fractions of
// its size, or -1 when none show (they blink).
int Selection(const Picture& picture, float left, float top, float right, float bottom) {
  for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom); ++y)
    for (int x = static_cast<int>(picture.width * left); x < static_cast<int>(picture.width * right); ++x)
      if (Near(picture.at(x, y), BRACKET)) return y;
  return -1;
}

// The audio page's knobs (drawn in the brackets' gold) from the top: master, music,
// effects, as their middles across.
std::vector<int> Knobs(const Picture& picture) {
  std::vector<int> middles;
  Box knob;
  const auto close = [&] {
    if (knob.count >= 20) middles.push_back(knob.centreX());
    knob = Box{};
  };
  for (int y = picture.height * 3 / 10; y < picture.height * 7 / 10; ++y) {
    bool found = false;
    for (int x = picture.width * 66 / 100; x < picture.width * 84 / 100; ++x)
      if (Near(picture.at(x, y), BRACKET)) {
        found = true;
        knob.left = std::min(knob.left, x);
        knob.right = std::max(knob.right, x);
        ++knob.count;
      }
    if (!found && knob.count > 0) close();
  }
  close();
  return middles;
}

TEST_F(PlayFlowTest, AMusicVolumeLoweredOnTheTitleShowsOnTheGamesAudioPageAndBackOnTheTitleTheNewSaveContinuesWhereItWasLeft) {
  GameHarness game(user.path());
  // A key, and the picture that shows it taken.
  const auto press = [&](int key, const std::function<bool(const Picture&)>& answered) {
    game.tap(key);
    return game.untilShown(answered, STEP_FRAMES);
  };
  // The selection on the title's screens, left of the audio page's knobs.
  const auto selected = [](const Picture& p) { return Selection(p, 0.0f, 0.0f, 0.6f, 1.0f); };
  // A selection's brackets blink: a row is read once they show, and a move needs both rows.
  const auto shownAt = [&](const std::function<int(const Picture&)>& selection) {
    int row = -1;
    game.untilShown([&](const Picture& p) { return (row = selection(p)) >= 0; }, STEP_FRAMES);
    return row;
  };
  const auto movedFrom = [&](int row) {
    return [&, row](const Picture& p) {
      const int now = selected(p);
      return row >= 0 && now >= 0 && std::abs(now - row) > 20;
    };
  };
  const auto knobs = [](const Picture& p) { return Knobs(p).size() == 3; };
  const auto brackets = [](const Picture& p) { return Count(p, BRACKET) >= 20; };
  const auto slots = [](const Picture& p) { return Count(p, FLOOR_EDGE) >= 50; };

  // The title: down to options, into its audio page, down to the music, which page up lowers.
  ASSERT_TRUE(press(GLFW_KEY_ENTER, brackets)) << "no title menu";
  int row = shownAt(selected);
  const int startRow = row;
  ASSERT_TRUE(press(GLFW_KEY_DOWN, movedFrom(row))) << "the title's selection did not move down";
  row = shownAt(selected);
  ASSERT_TRUE(press(GLFW_KEY_SPACE, movedFrom(row))) << "no options page";
  row = shownAt(selected);
  ASSERT_TRUE(press(GLFW_KEY_DOWN, movedFrom(row))) << "the options' selection did not move down";
  ASSERT_TRUE(press(GLFW_KEY_SPACE, knobs)) << "no audio page";
  row = shownAt(selected);
  ASSERT_TRUE(press(GLFW_KEY_DOWN, movedFrom(row))) << "the audio page's selection did not move down";
  const std::vector<int> before = Knobs(game.picture());
  const auto lowered = [&] { return user.read("config.json").find("\"MusicVolume\": \"40\"") != std::string::npos; };
  game.tap(GLFW_KEY_PAGE_UP);
  ASSERT_TRUE(game.until(lowered, STEP_FRAMES)) << "page up did not save a lower music volume";
  std::vector<int> after;
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return (after = Knobs(p)).size() == 3 && after[1] < before[1]; },
                              STEP_FRAMES))
      << "the music's knob did not move left";

  // Back twice to the title, up to start: the slots, a new save "AB", and into the game.
  ASSERT_TRUE(press(GLFW_KEY_ESCAPE, [&](const Picture& p) { return Knobs(p).empty() && selected(p) >= 0; }))
      << "escape left no audio page";
  ASSERT_TRUE(press(GLFW_KEY_ESCAPE, [&](const Picture& p) { return Count(p, FLOOR_EDGE) == 0 && selected(p) > startRow; }))
      << "escape never went back to the title";
  ASSERT_TRUE(press(GLFW_KEY_UP, [&](const Picture& p) { return std::abs(selected(p) - startRow) <= 2; })) << "no start row";
  ASSERT_TRUE(press(GLFW_KEY_SPACE, slots)) << "no save slots";
  ASSERT_TRUE(NameTheFirstSlot(game));
  const auto entered = [&] { return game.logCount("Entered area [duskspire/c01.level]"); };
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.until([&] { return entered() == 1; }, START_FRAMES)) << "AB's game never started";
  ASSERT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";

  // Enter opens the in-game menu. Its arrows show only while no page slides and the pause
  // page has nothing open; of its pages only the pause page leaves the room in view beside
  // its frame, where the others show their frame's black.
  const auto pauseRows = [](const Picture& p) {
    return PagingArrows(p) && Count(p, Rgb{0, 0, 0}, 0.1f, 0.3f, 0.22f, 0.5f) < 100;
  };
  ASSERT_TRUE(press(GLFW_KEY_ENTER, PagingArrows)) << "enter opened no menu";
  // Page down until the pause page is at rest, a page at a time.
  bool paused = pauseRows(game.picture());
  for (int round = 0; round < 6 && !paused; ++round) {
    ASSERT_TRUE(press(GLFW_KEY_PAGE_DOWN, [](const Picture& p) { return !PagingArrows(p); })) << "no page slid";
    ASSERT_TRUE(game.untilShown(PagingArrows, STEP_FRAMES)) << "a page never came to rest";
    paused = pauseRows(game.picture());
  }
  ASSERT_TRUE(paused) << "paging never reached the pause page";

  // The pause page's rows (resume, options, back to title, quit) and the options' pages, whose
  // selection moves a cell a row.
  const auto menuSelected = [](const Picture& p) { return Selection(p, 0.28f, 0.3f, 0.74f, 0.66f); };
  const auto menuMovedFrom = [&](int row) {
    return [&, row](const Picture& p) {
      const int now = menuSelected(p);
      return row >= 0 && now >= 0 && std::abs(now - row) > 20;
    };
  };
  // The options' top page is the only window whose frame reaches this far down.
  const auto optionsTop = [](const Picture& p) { return Count(p, BRACKET, 0.3f, 0.76f, 0.7f, 0.785f) > 200; };
  ASSERT_TRUE(press(GLFW_KEY_DOWN, menuMovedFrom(shownAt(menuSelected)))) << "the pause page's selection did not move down";
  const int optionsRow = shownAt(menuSelected);
  ASSERT_TRUE(press(GLFW_KEY_SPACE, optionsTop)) << "the pause menu's options never opened";
  ASSERT_TRUE(press(GLFW_KEY_DOWN, menuMovedFrom(shownAt(menuSelected)))) << "the options' selection did not move down";
  ASSERT_TRUE(press(GLFW_KEY_SPACE, knobs)) << "no audio page in the game";
  // The game's audio page is built from the saved settings: every knob where the title left it.
  std::vector<int> shown;
  const auto asLeft = [&](const Picture& p) {
    shown = Knobs(p);
    if (shown.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
      if (std::abs(shown[i] - after[i]) > 2) return false;
    return true;
  };
  EXPECT_TRUE(game.untilShown(asLeft, STEP_FRAMES)) << "the audio page shows the knobs at " << ::testing::PrintToString(shown)
                                                    << " where the title left them at " << ::testing::PrintToString(after);

  // Back twice to the pause page's rows, down to "back to title", and yes (the question starts
  // on no, a row below).
  ASSERT_TRUE(press(GLFW_KEY_ESCAPE, [&](const Picture& p) { return Knobs(p).size() != 3 && optionsTop(p); }))
      << "escape left no audio page";
  ASSERT_TRUE(press(GLFW_KEY_ESCAPE, pauseRows)) << "escape on the options never went back to the pause page";
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return std::abs(menuSelected(p) - optionsRow) <= 2; }, STEP_FRAMES))
      << "the pause page no longer has its options row selected";
  ASSERT_TRUE(press(GLFW_KEY_DOWN, menuMovedFrom(optionsRow))) << "no back-to-title row";
  const int backRow = shownAt(menuSelected);
  ASSERT_TRUE(press(GLFW_KEY_SPACE, [&](const Picture& p) { return !PagingArrows(p) && menuMovedFrom(backRow)(p); }))
      << "back to title asked nothing";
  const int noRow = shownAt(menuSelected);
  ASSERT_TRUE(press(GLFW_KEY_UP, menuMovedFrom(noRow))) << "no yes on the question";
  ASSERT_TRUE(press(GLFW_KEY_SPACE, [](const Picture& p) { return Hearts(p) == 0; })) << "yes never left the game";

  // The splash again, the title on start, the slots with AB's card, and AB's game where it was left.
  ASSERT_TRUE(press(GLFW_KEY_ENTER, brackets)) << "no title menu";
  ASSERT_TRUE(game.untilShown([&](const Picture& p) { return std::abs(selected(p) - startRow) <= 2; }, STEP_FRAMES))
      << "the title is not on start";
  ASSERT_TRUE(press(GLFW_KEY_SPACE, slots)) << "no save slots";
  ASSERT_TRUE(game.untilShown(InView, STEP_FRAMES)) << "no figure on AB's card";
  game.tap(GLFW_KEY_SPACE);
  ASSERT_TRUE(game.until([&] { return entered() == 2; }, START_FRAMES)) << "AB's game never continued in the start room";
  EXPECT_TRUE(game.untilShown(InView, START_FRAMES)) << "no player in view";
  CloseCleanly(game);

  EXPECT_NE(user.read("config.json").find("\"MusicVolume\": \"40\""), std::string::npos);
  const auto saved = SavedSlot();
  EXPECT_EQ("AB", saved->name());
  EXPECT_EQ("duskspire/c01.level", saved->checkpointArea());
}

} // namespace
} // namespace Velkor::Tests
