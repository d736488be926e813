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

  // Enter on the title screen starts the game; the player falls to the floor and stands.
  x.key(XK_Return, true);
  x.key(XK_Return, false);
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

// How many pixels of the grid rectangle [x0, x1] x [y0, y1] (the screen spans x -12.5 to
// 12.5 and y -7.5 to 7.5, y up) show the colour, and how many there are.
std::pair<int, int> InGrid(const Capture& picture, const Rgb& colour, float x0, float y0, float x1, float y1) {
  const auto column = [&](float x) { return static_cast<int>((x * 0.08f + 1.0f) * 0.5f * picture.width); };
  const auto row = [&](float y) { return static_cast<int>((1.0f - y * 0.13333334f) * 0.5f * picture.height); };
  int found = 0, all = 0;
  for (int y = row(y1); y < row(y0); ++y)
    for (int x = column(x0); x < column(x1); ++x, ++all) found += Near(picture.at(x, y), colour);
  return {found, all};
}

TEST_F(GamePlayTest, AtTheMarketTheMerchantBanksGoldAndThePortalStoneLeadsToTheSpire) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"town-1/market.level", "--log-level=trace"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  x.focus(window);
  const auto logged = [&](const std::string& text) {
    return user.read("engine.log").find(text) != std::string::npos;
  };
  const auto press = [&x](unsigned long key) {
    x.key(key, true);
    x.key(key, false);
  };
  // Right of the vendor's portraits and below its greeting, the window is black; the
  // bank's smaller window is black there too. The merchant's portrait has a brown ground.
  const auto windowShown = [&] {
    const auto [black, all] = InGrid(x.capture(window), {0, 0, 0}, 2.0f, -1.7f, 4.0f, -1.1f);
    return all > 0 && black * 10 >= all * 9;
  };
  const auto portrait = [&] { return InGrid(x.capture(window), {44, 34, 30}, -10.0f, 3.0f, -7.0f, 6.0f).first; };

  // A game started in the market stands the player beside the merchant; ok opens the vendor.
  ASSERT_TRUE(Until(START_TIMEOUT, [&] { return logged("Entered area [town-1/market.level]"); }))
      << "the game never entered the market";
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return logged("Merchant: the player is beside it"); }))
      << "the player never reached the merchant";
  press(XK_space);
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return windowShown() && portrait() > 100; })) << "no vendor";
  EXPECT_TRUE(logged("Merchant: at your service"));

  // Down and ok choose the bank, shown from the next frame on, in place of the greeting.
  press(XK_Down);
  press(XK_space);
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return logged("Created bank sub UI") && portrait() == 0 && windowShown(); }))
      << "no bank";
  // Right twice and ok: 200 of the market's 300 gold into the account; the vendor closes.
  // Presses within one frame may count once: each step waits for the amount to change.
  const auto amount = [&] { return InGrid(x.capture(window), {0, 0, 0}, -1.5f, -0.2f, 1.5f, 0.7f).first; };
  for (int step = 0; step < 2; ++step) {
    const int before = amount();
    press(XK_Right);
    ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return amount() != before; })) << "right did not move the amount";
  }
  press(XK_space);
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return !windowShown(); })) << "the vendor stayed open";

  // Right along the market to the portal stone by the wall; ok opens the picker, whose
  // first row is the spire's portal.
  x.key(XK_Right, true);
  const bool walked = Until(STEP_TIMEOUT, [&] { return logged("Portal stone: the player is beside it"); });
  x.key(XK_Right, false);
  ASSERT_TRUE(walked) << "the player never reached the portal stone";
  press(XK_space);
  ASSERT_TRUE(Until(STEP_TIMEOUT, [&] { return logged("Portal stone: at your service"); }));
  press(XK_space);
  EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return logged("Entered area [duskspire/c01.level]"); }))
      << "the portal never led to the spire";
  EXPECT_TRUE(logged("Selected portal: "));

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

  const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
  {
    const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    EXPECT_EQ(200u, saved.goldInAccount()) << "the deposit is in the profile file";
    EXPECT_EQ(100u, saved.gold());
  }
  ProfileApi::ClearConfiguration();
}

} // namespace
} // namespace Velkor::Tests
