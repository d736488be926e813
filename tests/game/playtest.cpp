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
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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

const std::string ARMOURY = "duskspire/armoury.level";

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
  // One game at a time types on a display: each takes the keyboard's focus from the other.
  void SetUp() override {
    DUSK_REQUIRE_DISPLAY();
    const char* display = std::getenv("DISPLAY");
    std::string name = std::string("/tmp/dusk-game-keys-") + (display != nullptr ? display : "") + ".lock";
    std::replace(name.begin() + 5, name.end(), '/', '_');
    keyboard_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(keyboard_, 0) << name;
    ASSERT_EQ(::flock(keyboard_, LOCK_EX), 0) << name;
  }
  void TearDown() override {
    if (keyboard_ >= 0) ::close(keyboard_);
  }

  Box player(const Capture& picture) const { return Find(picture, PLAYER); }

  TempDir user;

private:
  int keyboard_ = -1;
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

// How many pixels differ between two pictures inside a box.
int Changed(const Capture& before, const Capture& after, int left, int top, int right, int bottom) {
  if (before.width != after.width || before.height != after.height) return -1;
  int changed = 0;
  for (int y = std::max(0, top); y <= std::min(before.height - 1, bottom); ++y)
    for (int x = std::max(0, left); x <= std::min(before.width - 1, right); ++x)
      changed += before.at(x, y) != after.at(x, y);
  return changed;
}

TEST_F(GamePlayTest, InTheArmouryBlockFightSecondaryAndNextEachShowAndTheSaveKeepsTheirResult) {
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

  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {ARMOURY, "--log-level=debug"});
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  ASSERT_NE(window, 0u) << "no frame was presented";
  XSession x;
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  x.focus(window);
  // Standing: the figure stays where it is over two pictures.
  Box figure;
  ASSERT_TRUE(Until(START_TIMEOUT, [&] {
    const Box first = player(x.capture(window));
    figure = player(x.capture(window));
    return figure.count >= 20 && first.bottom == figure.bottom && first.left == figure.left;
  })) << "the player never stood in view";

  // Around the player, and right of it along its rows, where the blocks float.
  const int reach = (figure.bottom - figure.top) * 2;
  const auto near = [&](const Capture& before, const Capture& after) {
    return Changed(before, after, figure.left - reach, figure.top - reach, figure.right + reach, figure.bottom + reach);
  };
  const auto ahead = [&](const Capture& before, const Capture& after) {
    return Changed(before, after, figure.right + reach / 2, figure.top - reach, before.width, figure.bottom);
  };
  // Held until the picture shows it: the player's script reads the keys held at each frame,
  // so a press and release within one frame would pass unseen. Every change looked for
  // lasts: a raised shield while held, broken blocks, another item's overlay.
  const auto act = [&](unsigned long key, const char* name,
                       const std::function<int(const Capture&, const Capture&)>& where) {
    const Capture before = x.capture(window);
    x.key(key, true);
    EXPECT_TRUE(Until(STEP_TIMEOUT, [&] { return where(before, x.capture(window)) > 20; }))
        << name << " showed nothing";
    x.key(key, false);
  };
  // Until the fragments of what broke have fallen out of view.
  const auto settle = [&] {
    EXPECT_TRUE(Until(STEP_TIMEOUT, [&] {
      const Capture first = x.capture(window);
      return ahead(first, x.capture(window)) == 0;
    })) << "the picture never came to rest";
  };

  act(XK_Shift_L, "block", near);
  act(XK_Control_L, "fight", ahead);
  settle();
  // The arrow leaves at the end of the shooting pose and breaks the next block it meets.
  act(XK_Alt_L, "secondary", ahead);
  settle();
  act(XK_Next, "next", near);

  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

  const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
  Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  EXPECT_EQ(saved.getEquippedIndex(), 1) << "next selected the lantern";
  EXPECT_EQ(saved.getNumber(MAGNUS_AMMO), 4.0) << "the gauntlet shot one of its five arrows";
  int broken = 0;
  // Keyed by the block's cell; half a row up, its centre lies on a row's edge.
  for (int column = 2; column <= 6; ++column) {
    const std::string key = ARMOURY + "-" + std::to_string(column) + "-";
    broken += saved.getBoolean(key + "-5") || saved.getBoolean(key + "-6");
  }
  EXPECT_GE(broken, 2) << "the sword and the arrow each broke a block";
  ProfileApi::ClearConfiguration();
}

} // namespace
} // namespace Velkor::Tests
