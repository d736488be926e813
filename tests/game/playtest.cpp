// The game as a user plays it: the real executable on the sample rooms under Xvfb,
// keys typed through XTest, the player found in window captures by the colour only its
// armour uses.
#include "app/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "world/mapreader.h"
#include "xkeys.h"

#include <X11/keysym.h>
#include <boost/filesystem.hpp>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <thread>

namespace Velkor::Tests {
namespace {

// Generous: a frame that takes longer than a fifteenth of a second advances the game by only a
// sixtieth, so on a loaded machine game time runs far slower than the wall clock. A passing
// run never waits for them.
constexpr double START_TIMEOUT = 90.0;
constexpr double STEP_TIMEOUT = 90.0;

struct Rgb {
  int r, g, b;
};

// The colours of the sample content: the player's figure and the lanterns' posts.
constexpr Rgb PLAYER{236, 40, 172};
constexpr Rgb LANTERN_POST{60, 44, 36};
constexpr int TOLERANCE = 6;

bool Near(uint32_t pixel, const Rgb& colour) {
  const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return std::abs(r - colour.r) <= TOLERANCE && std::abs(g - colour.g) <= TOLERANCE &&
         std::abs(b - colour.b) <= TOLERANCE;
}

// Earth under grass: clearly green.
bool Grass(uint32_t pixel) {
  const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return g >= 110 && r <= 110 && b <= 90;
}

struct Box {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;
  int bottom = -1;
  int count = 0;
  int centreX() const { return (left + right) / 2; }
};

Box Find(const Capture& picture, const Rgb& colour) {
  Box box;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (Near(picture.at(x, y), colour)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

// The middles of the lantern posts in view, left to right.
std::vector<int> LanternPosts(const Capture& picture) {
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

// Polls until the condition holds or the time is up; the interval is no timing assumption.
bool Until(double seconds, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// The selection brackets of the title's menu and of the save slots, and the slots' floor
// edge, which no other screen shows.
constexpr Rgb BRACKET{222, 176, 92};
constexpr Rgb FLOOR_EDGE{90, 200, 210};

int Count(const Capture& picture, const Rgb& colour) { return Find(picture, colour).count; }

void Tap(const XSession& x, unsigned long keysym) {
  x.key(keysym, true);
  x.key(keysym, false);
}

// From the splash to the save slots, as a player does it: any key skips the logo and,
// once the title's menu shows its brackets, space chooses start. Each step waits for the
// screen its key is for.
::testing::AssertionResult ReachTheSlots(const XSession& x, unsigned long window) {
  Tap(x, XK_Return);
  if (!Until(START_TIMEOUT, [&] { return Count(x.capture(window), BRACKET) >= 20; }))
    return ::testing::AssertionFailure() << "no title menu";
  Tap(x, XK_space);
  if (!Until(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "no save slots after start";
  return ::testing::AssertionSuccess();
}

// On the slots, with the first one empty and selected: name it "AB" (space opens name
// entry, space A, right, space B, enter writes it) and wait for the slots again.
::testing::AssertionResult NameTheFirstSlot(const XSession& x, unsigned long window) {
  Tap(x, XK_space);
  if (!Until(STEP_TIMEOUT, [&] {
        const Capture now = x.capture(window);
        return Count(now, FLOOR_EDGE) == 0 && Count(now, BRACKET) >= 20;
      }))
    return ::testing::AssertionFailure() << "no name entry";
  for (unsigned long key : {XK_space, XK_Right, XK_space, XK_Return}) Tap(x, key);
  if (!Until(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "name entry never went back to the slots";
  return ::testing::AssertionSuccess();
}

class GamePlayTest : public ::testing::Test {
protected:
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }

  Box player(const Capture& picture) const { return Find(picture, PLAYER); }

  TempDir user;
};

TEST_F(GamePlayTest, ThePlayerStandsJumpsAndWalksUnderTheKeyboard) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=debug"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  x.focus(window);

  // A new save in the first slot starts the game; the player falls to the floor and stands.
  ASSERT_TRUE(ReachTheSlots(x, window));
  ASSERT_TRUE(NameTheFirstSlot(x, window));
  Tap(x, XK_space);
  Capture picture;
  Box standing;
  int floor = -1;
  ASSERT_TRUE(Until(START_TIMEOUT, [&] {
    picture = x.capture(window);
    standing = player(picture);
    if (standing.count < 20) return false;
    floor = standing.bottom + 1;
    while (floor < picture.height && !Grass(picture.at(standing.centreX(), floor))) ++floor;
    return floor - standing.bottom <= 4;
  })) << "the player never stood on the grass; its feet are at " << standing.bottom << ", the grass at " << floor;

  // Space jumps: the player rises well above the floor and comes down on it again.
  x.key(XK_space, true);
  const bool rose = Until(STEP_TIMEOUT, [&] { return player(x.capture(window)).bottom < standing.bottom - 30; });
  x.key(XK_space, false);
  EXPECT_TRUE(rose) << "no jump";
  Box landed;
  EXPECT_TRUE(Until(STEP_TIMEOUT, [&] {
    landed = player(x.capture(window));
    return landed.bottom == standing.bottom;
  })) << "no landing, the player's feet are at " << landed.bottom << " instead of " << standing.bottom;

  // Right held: the player moves right of the lantern nearest to it.
  picture = x.capture(window);
  const std::vector<int> posts = LanternPosts(picture);
  ASSERT_FALSE(posts.empty()) << "no lantern in view";
  const int startX = player(picture).centreX();
  int lantern = posts[0];
  for (int post : posts)
    if (std::abs(post - startX) < std::abs(lantern - startX)) lantern = post;
  const int startGap = startX - lantern;
  int gap = startGap;
  x.key(XK_Right, true);
  const bool moved = Until(STEP_TIMEOUT, [&] {
    const Capture now = x.capture(window);
    const std::vector<int> seen = LanternPosts(now);
    if (seen.empty()) return false;
    // The camera follows the player, so the lantern drifts left by less than the player moves.
    int nearest = seen[0];
    for (int post : seen)
      if (std::abs(post - lantern) < std::abs(nearest - lantern)) nearest = post;
    lantern = nearest;
    gap = player(now).centreX() - lantern;
    return gap > startGap + 24;
  });
  x.key(XK_Right, false);
  EXPECT_TRUE(moved) << "the gap to the lantern went from " << startGap << " to " << gap << " pixels";

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

// The cavern's water-green rock, against the violet of the dusk sky: how many of 19 points
// along the top of a picture show it.
int CavernPoints(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  int cavern = 0;
  for (int i = 1; i < 20; ++i) {
    const uint32_t p = pixel(width * i / 20, height / 20);
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    cavern += g > r + 10 && b < g + 20;
  }
  return cavern;
}

int CavernPoints(const Capture& picture) {
  return CavernPoints(picture.width, picture.height, [&picture](int x, int y) { return picture.at(x, y); });
}

int CavernPoints(const std::string& png) {
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
  if (rgb == nullptr) return -1;
  const int points = CavernPoints(width, height, [rgb, width](int x, int y) {
    const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  });
  stbi_image_free(rgb);
  return points;
}

std::vector<std::string> Screenshots(const std::string& folder) {
  std::vector<std::string> files;
  boost::system::error_code ec;
  for (boost::filesystem::directory_iterator it(folder + "/screenshots", ec), end; !ec && it != end; ++it)
    if (it->path().extension() == ".png") files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(GamePlayTest, RightThroughTheStartRoomsEdgeTheGameEntersTheCavern) {
  // A working folder of its own for the screenshots, holding the sample content.
  TempDir work;
  for (boost::filesystem::directory_iterator it(DUSK_SAMPLE_CONTENT), end; it != end; ++it)
    if (it->path().filename() != "screenshots")
      boost::filesystem::create_symlink(it->path(), boost::filesystem::path(work.path()) / it->path().filename());
  // Slot one stands at the right end of the start room, between its last wall and the portal.
  {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    profile.checkpointArea("duskspire/c01.level", 2.921f, -0.2f);
    profile.flush();
    ProfileApi::ClearConfiguration();
  }

  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"duskspire/c01.level", "--log-level=trace"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  x.focus(window);
  ASSERT_TRUE(Until(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";

  x.key(XK_F12, true);
  x.key(XK_F12, false);
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return Screenshots(work.path()).size() == 1; })) << "no screenshot";
  const std::string first = Screenshots(work.path()).front();
  EXPECT_EQ(CavernPoints(first), 0) << "the start room's screenshot shows the cavern";

  const auto entered = [&] {
    return user.read("engine.log").find("Entered area [duskspire/c02.level]") != std::string::npos;
  };
  x.key(XK_Right, true);
  const bool walkedIn = Until(STEP_TIMEOUT, entered);
  EXPECT_TRUE(walkedIn) << "the log never showed the cavern being entered";
  const bool slid = walkedIn && Until(STEP_TIMEOUT, [&] { return CavernPoints(x.capture(window)) >= 15; });
  x.key(XK_Right, false);
  EXPECT_TRUE(slid) << "the cavern was never shown";
  if (slid) {
    // Screenshot names count whole seconds, so this one may take the first one's place.
    x.key(XK_F12, true);
    x.key(XK_F12, false);
    EXPECT_TRUE(Until(STEP_TIMEOUT, [&] {
      for (const std::string& shot : Screenshots(work.path()))
        if (CavernPoints(shot) >= 15) return true;
      return false;
    })) << "no screenshot shows the cavern";
  }

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(GamePlayTest, ANewSaveNamedOnTheSlotsStartsTheGameAndItsCardContinuesThereNextTime) {
  const auto entered = [this] {
    const std::string log = user.read("engine.log");
    int count = 0;
    for (size_t at = log.find("Entered area [duskspire/c01.level]"); at != std::string::npos;
         at = log.find("Entered area [duskspire/c01.level]", at + 1))
      ++count;
    return count;
  };
  {
    GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
    const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
    ASSERT_NE(window, 0u) << "no frame was presented";
    XSession x;
    ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
    x.focus(window);
    ASSERT_TRUE(ReachTheSlots(x, window));
    EXPECT_EQ(0, player(x.capture(window)).count) << "an empty slot shows no figure";
    ASSERT_TRUE(NameTheFirstSlot(x, window));
    EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
    Tap(x, XK_space);
    EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return entered() == 1; })) << "the game never entered the start room";
    game.requestClose(window);
    const auto exit = game.wait(START_TIMEOUT);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
  }
  {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    EXPECT_EQ("AB", saved.name());
    EXPECT_EQ("duskspire/c01.level", saved.checkpointArea());
  }

  // Started again: the title, the slots with AB's card, and AB's game where it was left.
  const int before = entered();
  GameProcess again(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
  const unsigned long window = again.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  x.focus(window);
  ASSERT_TRUE(ReachTheSlots(x, window));
  EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
  Tap(x, XK_space);
  EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return entered() > before; })) << "AB's game never entered the start room";
  again.requestClose(window);
  const auto exit = again.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

} // namespace
} // namespace Velkor::Tests
