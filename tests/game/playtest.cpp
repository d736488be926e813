// The game as a user plays it: the real executable on the sample rooms under Xvfb,
// keys typed through XTest, the player found in window captures by the colour only its
// armour uses.
#include "core/jsonio.h"
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "worlddata/mapreader.h"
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
constexpr Rgb STORY_END{240, 220, 140};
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

// The game's window, given the keyboard once its first frame is shown; 0 when no frame came
// or the display cannot take typed keys.
unsigned long Focus(GameProcess& game, const XSession& x) {
  const unsigned long window = game.waitForFirstFrame(START_TIMEOUT);
  if (window == 0 || !x.usable()) return 0;
  x.focus(window);
  return window;
}

// Closes the game's window: the game ends with exit code 0 and logged no error.
void CloseCleanly(GameProcess& game, unsigned long window, const TempDir& userFolder) {
  game.requestClose(window);
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(userFolder.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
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
  if (!PollUntil(START_TIMEOUT, [&] { return Count(x.capture(window), BRACKET) >= 20; }))
    return ::testing::AssertionFailure() << "no title menu";
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "no save slots after start";
  return ::testing::AssertionSuccess();
}

// On the slots, with the first one empty and selected: name it "AB" (space opens name
// entry, space A, right, space B, enter writes it) and wait for the slots again.
::testing::AssertionResult NameTheFirstSlot(const XSession& x, unsigned long window) {
  Tap(x, XK_space);
  if (!PollUntil(STEP_TIMEOUT, [&] {
        const Capture now = x.capture(window);
        return Count(now, FLOOR_EDGE) == 0 && Count(now, BRACKET) >= 20;
      }))
    return ::testing::AssertionFailure() << "no name entry";
  // Each key is held until the picture shows a change: the game reads the keys once a
  // frame, and a press and release between two frames would go unseen.
  for (unsigned long key : {XK_space, XK_Right, XK_space, XK_Return}) {
    Capture last = x.capture(window);
    x.key(key, true);
    const bool shown = PollUntil(STEP_TIMEOUT, [&] { return x.capture(window).pixels != last.pixels; });
    x.key(key, false);
    if (!shown) return ::testing::AssertionFailure() << "name entry did not answer key " << key;
  }
  if (!PollUntil(STEP_TIMEOUT, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; }))
    return ::testing::AssertionFailure() << "name entry never went back to the slots";
  return ::testing::AssertionSuccess();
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
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";

  // A new save in the first slot starts the game; the player falls to the floor and stands.
  ASSERT_TRUE(ReachTheSlots(x, window));
  ASSERT_TRUE(NameTheFirstSlot(x, window));
  Tap(x, XK_space);
  Capture picture;
  Box standing;
  int floor = -1;
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] {
    picture = x.capture(window);
    standing = player(picture);
    if (standing.count < 20) return false;
    floor = standing.bottom + 1;
    while (floor < picture.height && !Grass(picture.at(standing.centreX(), floor))) ++floor;
    return floor - standing.bottom <= 4;
  })) << "the player never stood on the grass; its feet are at " << standing.bottom << ", the grass at " << floor;

  // Space jumps: the player rises well above the floor and comes down on it again.
  x.key(XK_space, true);
  const bool rose = PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).bottom < standing.bottom - 30; });
  x.key(XK_space, false);
  EXPECT_TRUE(rose) << "no jump";
  Box landed;
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] {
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
  const bool moved = PollUntil(STEP_TIMEOUT, [&] {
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

  CloseCleanly(game, window, user);
}

// A PNG file as a picture; empty when it cannot be read.
Capture ReadPng(const std::string& png) {
  Capture picture;
  int channels = 0;
  unsigned char* rgb = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
  if (rgb == nullptr) return Capture{};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  stbi_image_free(rgb);
  return picture;
}

// The cavern's water-green rock, against the violet of the dusk sky: how many of 19 points
// along the top of a picture show it (-1 for no picture).
int CavernPoints(const Capture& picture) {
  if (picture.pixels.empty()) return -1;
  int cavern = 0;
  for (int i = 1; i < 20; ++i) {
    const uint32_t p = picture.at(picture.width * i / 20, picture.height / 20);
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    cavern += g > r + 10 && b < g + 20;
  }
  return cavern;
}

std::vector<std::string> Screenshots(const std::string& folder) {
  std::vector<std::string> files;
  boost::system::error_code ec;
  for (boost::filesystem::directory_iterator it(folder + "/screenshots", ec), end; !ec && it != end; ++it)
    if (it->path().extension() == ".png") files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A working folder of its own for the screenshots, holding the sample content.
void LinkContent(const std::string& work) {
  for (boost::filesystem::directory_iterator it(DUSK_SAMPLE_CONTENT), end; it != end; ++it)
    if (it->path().filename() != "screenshots")
      boost::filesystem::create_symlink(it->path(), boost::filesystem::path(work) / it->path().filename());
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

// Pixels near the colour within the part of the picture from (left, top) to (right, bottom),
// given as fractions of its size.
int Count(const Capture& picture, const Rgb& colour, float left, float top, float right, float bottom) {
  int found = 0;
  for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom); ++y)
    for (int x = static_cast<int>(picture.width * left); x < static_cast<int>(picture.width * right); ++x)
      found += Near(picture.at(x, y), colour);
  return found;
}

// The in-game menu's paging arrows at the screen's edges, which show only while its pages
// are at rest. A sliding page's gold frame crosses the same places, but as a border running
// through the whole band; an arrow keeps clear of the band's top and bottom rows.
bool PagingArrows(const Capture& picture) {
  const auto arrow = [&](float left, float right) {
    return Count(picture, BRACKET, left, 0.36f, right, 0.52f) > 10 && Count(picture, BRACKET, left, 0.36f, right, 0.37f) == 0 &&
           Count(picture, BRACKET, left, 0.51f, right, 0.52f) == 0;
  };
  return arrow(0.0f, 0.05f) && arrow(0.95f, 1.0f);
}

// The share of pixels that differ clearly between two pictures of one window.
double Changed(const Capture& a, const Capture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
  size_t changed = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const uint32_t p = a.pixels[i], q = b.pixels[i];
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
    changed += d > 30;
  }
  return static_cast<double>(changed) / a.pixels.size();
}

// The HUD's full hearts: the sample icon sheet's heart red in the upper left quarter.
constexpr Rgb HEART{214, 38, 58};
int Hearts(const Capture& picture) { return Count(picture, HEART, 0.0f, 0.0f, 0.5f, 0.25f); }

TEST_F(GamePlayTest, RightThroughTheStartRoomsEdgeTheGameEntersTheCavern) {
  TempDir work;
  LinkContent(work.path());
  // Slot one stands at the right end of the start room, between its last wall and the portal.
  StartAt(user.path(), 2.921f, -0.2f);

  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"duskspire/c01.level", "--log-level=trace"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";

  x.key(XK_F12, true);
  x.key(XK_F12, false);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Screenshots(work.path()).size() == 1; })) << "no screenshot";
  const std::string first = Screenshots(work.path()).front();
  EXPECT_EQ(CavernPoints(ReadPng(first)), 0) << "the start room's screenshot shows the cavern";

  const auto entered = [&] {
    return user.read("engine.log").find("Entered area [duskspire/c02.level]") != std::string::npos;
  };
  x.key(XK_Right, true);
  const bool walkedIn = PollUntil(STEP_TIMEOUT, entered);
  EXPECT_TRUE(walkedIn) << "the log never showed the cavern being entered";
  const bool slid = walkedIn && PollUntil(STEP_TIMEOUT, [&] { return CavernPoints(x.capture(window)) >= 15; });
  x.key(XK_Right, false);
  EXPECT_TRUE(slid) << "the cavern was never shown";
  if (slid) {
    // Screenshot names count whole seconds, so this one may take the first one's place.
    x.key(XK_F12, true);
    x.key(XK_F12, false);
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] {
      for (const std::string& shot : Screenshots(work.path()))
        if (CavernPoints(ReadPng(shot)) >= 15) return true;
      return false;
    })) << "no screenshot shows the cavern";
  }

  CloseCleanly(game, window, user);
}

TEST_F(GamePlayTest, EscapeOpensTheBigMapAndMHidesTheMinimapForGood) {
  TempDir work;
  LinkContent(work.path());
  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"duskspire/c01.level"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";

  // The start room's area colours on the map: the player's room blinks between them.
  const auto areas = Json::ReadFile(std::string(DUSK_SAMPLE_CONTENT) + "/data/config.json");
  const auto colour = [&](const std::string& key) {
    return Rgb{areas.get<int>(key + ".r"), areas.get<int>(key + ".g"), areas.get<int>(key + ".b")};
  };
  const Rgb room = colour("areas.duskspire.map_color"), lit = colour("areas.duskspire.map_highlight");
  constexpr Rgb CROSSHAIR{244, 236, 214};
  const auto crosshair = [&](const Capture& picture) { return Count(picture, CROSSHAIR, 0.4f, 0.4f, 0.6f, 0.6f); };
  EXPECT_EQ(crosshair(x.capture(window)), 0);

  Tap(x, XK_Escape);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return crosshair(x.capture(window)) > 10; })) << "no big map";
  Tap(x, XK_F12);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Screenshots(work.path()).size() == 1; })) << "no screenshot";
  const Capture picture = ReadPng(Screenshots(work.path()).front());
  EXPECT_GT(Count(picture, CROSSHAIR, 0.4f, 0.4f, 0.6f, 0.6f), 10) << "the screenshot shows the crosshair";
  EXPECT_GT(Count(picture, room, 0.2f, 0.2f, 0.8f, 0.8f) + Count(picture, lit, 0.2f, 0.2f, 0.8f, 0.8f), 100)
      << "the screenshot shows the start room in its area's colour";
  Tap(x, XK_Escape);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return crosshair(x.capture(window)) == 0; })) << "the big map stays open";

  // M hides the minimap, and the user's settings keep the choice.
  const auto minimap = [&] {
    const std::string file = user.path() + "/config.json";
    if (!boost::filesystem::exists(file)) return true;
    return Json::ReadFile(file).get<bool>("Context.GameplayParams.ShowMiniMap", true);
  };
  EXPECT_TRUE(minimap());
  Tap(x, XK_m);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return !minimap(); })) << "config.json still shows the minimap";

  CloseCleanly(game, window, user);
}

// Standing: the player is in view and two pictures in a row show it at one place; the last
// picture is left in *last.
bool Stands(const XSession& x, unsigned long window, Capture* last) {
  return PollUntil(START_TIMEOUT, [&] {
    const Capture now = x.capture(window);
    const bool still = Find(now, PLAYER).count >= 20 && Find(now, PLAYER).bottom == Find(*last, PLAYER).bottom;
    *last = now;
    return still;
  });
}

TEST_F(GamePlayTest, AtEachOfTheStartRoomsThingsOkOpensItsScreenAndOkClosesIt) {
  struct Thing {
    const char* name;
    float x; // the middle of its column in the start room
  };
  // Below the one-way floor and the ledge over them, falling to the floor.
  constexpr float Y = -0.4f;
  const Thing things[] = {{"signpost", -0.72f}, {"lectern", -0.56f}, {"note", -0.40f}, {"keeper", -0.24f},
                          {"shrine", -0.08f}};
  // Wall-clock time a screen is given to show that it closed, and then that it stays closed.
  constexpr double SETTLE = 3.0;
  for (const Thing& thing : things) {
    SCOPED_TRACE(thing.name);
    TempDir work, slot;
    LinkContent(work.path());
    StartAt(slot.path(), thing.x, Y);
    GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), slot.path(), {"duskspire/c01.level"});
    XSession x;
    const unsigned long window = Focus(game, x);
    ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
    Capture before;
    ASSERT_TRUE(Stands(x, window, &before)) << "the player never stood";
    const int hearts = Hearts(before);

    // Ok (space) opens the screen over the room.
    const auto open = [&] { return Changed(before, x.capture(window)) > 0.03; };
    const auto shut = [&] { return Changed(before, x.capture(window)) < 0.01; };
    Tap(x, XK_space);
    ASSERT_TRUE(PollUntil(STEP_TIMEOUT, open)) << "nothing opened";
    Tap(x, XK_F12);
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Screenshots(work.path()).size() == 1; })) << "no screenshot";

    // Ok closes it: a line at a time for the dialogue, after its first second for the banner.
    // A press that came before the game drew the close opens it again: it is pressed only
    // while it shows, and counts as closed once it stays so.
    bool closed = false;
    for (int round = 0; round < 20 && !closed; ++round) {
      if (open()) Tap(x, XK_space);
      closed = PollUntil(SETTLE, shut) && !PollUntil(SETTLE, open);
    }
    EXPECT_TRUE(closed) << "the screen never closed";
    if (std::string(thing.name) == "shrine")
      EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Hearts(x.capture(window)) > hearts; }))
          << "the HUD shows no further heart";

    CloseCleanly(game, window, slot);
  }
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
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] {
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
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return where(before, x.capture(window)) > 20; }))
        << name << " showed nothing";
    x.key(key, false);
  };
  // Until the fragments of what broke have fallen out of view: the picture ahead stays
  // the same for half a second. On a loaded machine two captures in a row can both show one
  // slow frame, and the next key would be let go at a falling fragment, not at its own effect.
  const auto settle = [&] {
    using Clock = std::chrono::steady_clock;
    Capture last = x.capture(window);
    Clock::time_point since = Clock::now();
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] {
      Capture now = x.capture(window);
      if (ahead(last, now) != 0) {
        last = std::move(now);
        since = Clock::now();
        return false;
      }
      return Clock::now() - since >= std::chrono::milliseconds(500);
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
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return logged("Entered area [town-1/market.level]"); }))
      << "the game never entered the market";
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return logged("Merchant: the player is beside it"); }))
      << "the player never reached the merchant";
  press(XK_space);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return windowShown() && portrait() > 100; })) << "no vendor";
  EXPECT_TRUE(logged("Merchant: at your service"));

  // Down and ok choose the bank, shown from the next frame on, in place of the greeting.
  press(XK_Down);
  press(XK_space);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return logged("Created bank sub UI") && portrait() == 0 && windowShown(); }))
      << "no bank";
  // Right twice and ok: 200 of the market's 300 gold into the account; the vendor closes.
  // Presses within one frame may count once: each step waits for the amount to change.
  const auto amount = [&] { return InGrid(x.capture(window), {0, 0, 0}, -1.5f, -0.2f, 1.5f, 0.7f).first; };
  for (int step = 0; step < 2; ++step) {
    const int before = amount();
    press(XK_Right);
    ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return amount() != before; })) << "right did not move the amount";
  }
  press(XK_space);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return !windowShown(); })) << "the vendor stayed open";

  // Right along the market to the portal stone by the wall; ok opens the picker, whose
  // first row is the spire's portal.
  x.key(XK_Right, true);
  const bool walked = PollUntil(STEP_TIMEOUT, [&] { return logged("Portal stone: the player is beside it"); });
  x.key(XK_Right, false);
  ASSERT_TRUE(walked) << "the player never reached the portal stone";
  press(XK_space);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return logged("Portal stone: at your service"); }));
  press(XK_space);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return logged("Entered area [duskspire/c01.level]"); }))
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
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
    Tap(x, XK_space);
    EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() == 1; })) << "the game never entered the start room";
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
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
  Tap(x, XK_space);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return entered() > before; })) << "AB's game never entered the start room";
  again.requestClose(window);
  const auto exit = again.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited);
  EXPECT_EQ(exit.code, 0);
  std::istringstream log(user.read("engine.log"));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

// The frame the charm window draws around the worn charm.
constexpr Rgb WORN_FRAME{236, 196, 80};

TEST_F(GamePlayTest, AtTheCavernsShrineOkOpensTheCharmsOkWearsOneAndEscapeCloses) {
  TempDir work;
  LinkContent(work.path());
  // Standing at the shrine, five columns into the cavern.
  StartAt(user.path(), -0.56f, -0.4f, "duskspire/c02.level");
  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"duskspire/c02.level"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  Capture before;
  ASSERT_TRUE(Stands(x, window, &before)) << "the player never stood";

  // The first magic charm's cell, which the cursor starts on and the room script unlocked.
  const auto worn = [&] { return Count(x.capture(window), WORN_FRAME, 0.40f, 0.38f, 0.52f, 0.55f); };
  Tap(x, XK_space);
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Changed(before, x.capture(window)) > 0.03; })) << "no window";
  const int unworn = worn();
  Tap(x, XK_space);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return worn() > unworn + 20; })) << "no frame around the worn charm";

  Tap(x, XK_Escape);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return Changed(before, x.capture(window)) < 0.01; }))
      << "the room never showed again";
  CloseCleanly(game, window, user);
}

TEST_F(GamePlayTest, AtTheStoryShrineAKeyShowsThePromptAndStartEndsTheStoryThreeSecondsLater) {
  TempDir work;
  LinkContent(work.path());
  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"shrine/book.level"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  // Standing at the book: two pictures in a row show the player at one place.
  Capture before;
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] {
    const Capture now = x.capture(window);
    const bool still = player(now).count >= 20 && player(now).bottom == player(before).bottom;
    before = now;
    return still;
  })) << "the player never stood";

  // Each key is held until the picture answers: the game reads the keys once a frame.
  const auto hold = [&](unsigned long key, const std::function<bool()>& answered, double seconds = STEP_TIMEOUT) {
    x.key(key, true);
    const bool shown = PollUntil(seconds, answered);
    x.key(key, false);
    return shown;
  };
  // The prompt is the only text in the top tenth of the screen; the story hides the room.
  const Rgb white{255, 255, 255};
  const auto prompt = [&] { return Count(x.capture(window), white, 0.0f, 0.0f, 1.0f, 0.1f) > 20; };
  const auto roomGone = [&] { return player(x.capture(window)).count == 0; };
  // The book hears ok only while the player touches it: pressed again until it answers.
  bool told = false;
  for (int round = 0; round < 10 && !told; ++round) told = hold(XK_space, roomGone, 10.0);
  ASSERT_TRUE(told) << "space at the book told no story";
  ASSERT_FALSE(prompt());
  ASSERT_TRUE(hold(XK_space, prompt)) << "a key showed no prompt";

  using Clock = std::chrono::steady_clock;
  const Clock::time_point skipped = Clock::now();
  ASSERT_TRUE(hold(XK_Return, [&] { return !prompt(); })) << "start did not end the story";
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; }))
      << "the room never showed again";
  // Game time never runs ahead of the wall clock.
  EXPECT_GE(std::chrono::duration<double>(Clock::now() - skipped).count(), 2.9);
  CloseCleanly(game, window, user);
}

int GrassPixels(const Capture& picture) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += Grass(pixel);
  return count;
}

// The white pixels of the console's input line (the typed text and the caret) along the
// bottom of the window, as positions. The band stops short of the last answer above it.
std::vector<int> InputLine(const Capture& picture) {
  std::vector<int> lit;
  for (int y = picture.height * 92 / 100; y < picture.height; ++y)
    for (int x = picture.width / 20; x < picture.width * 9 / 10; ++x) {
      const uint32_t p = picture.at(x, y);
      if (((p >> 16) & 0xff) > 220 && ((p >> 8) & 0xff) > 220 && (p & 0xff) > 220) lit.push_back(y * picture.width + x);
    }
  return lit;
}

// How far right the input line reaches (the caret's right edge), or -1 without one.
int InputEnd(const Capture& picture) {
  int end = -1;
  for (int position : InputLine(picture)) end = std::max(end, position % picture.width);
  return end;
}

// Types a command line into the open console (letters, digits and spaces). Each key is
// tapped until the input line shows it (a character or the caret moving on): a key can go
// unseen while the window takes the focus again, and a key held on would repeat.
::testing::AssertionResult TypeLine(const XSession& x, unsigned long window, const std::string& line) {
  for (char c : line) {
    const unsigned long key = c == ' ' ? XK_space : static_cast<unsigned long>(c);
    const std::vector<int> before = InputLine(x.capture(window));
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
      Tap(x, key);
      shown = PollUntil(STEP_TIMEOUT / 5, [&] { return InputLine(x.capture(window)) != before; });
    }
    if (!shown) return ::testing::AssertionFailure() << "the console did not show '" << c << "'";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(GamePlayTest, InTheStandaloneGameTabOpensNoConsoleAndKeysStillMoveThePlayer) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"duskspire/c01.level"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";
  const int grass = GrassPixels(x.capture(window));
  ASSERT_GT(grass, 0);
  const int startX = player(x.capture(window)).centreX();

  // Tab is down before Right: an open console would take Right from the game.
  x.key(XK_Tab, true);
  x.key(XK_Right, true);
  const bool walked = PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).centreX() > startX + 20; });
  x.key(XK_Right, false);
  x.key(XK_Tab, false);
  EXPECT_TRUE(walked) << "the keys after Tab did not reach the game";
  EXPECT_GT(GrassPixels(x.capture(window)), grass / 2) << "the scene is not dimmed under a console";
  CloseCleanly(game, window, user);
}

TEST_F(GamePlayTest, InTheDevelopmentBuildTheConsoleTakesTheSaveToTheLastCheckpointWhoseStoryEndRollsTheCreditsIntoTheEnding) {
  GameProcess game(DUSK_DEV_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(),
                   {"duskspire/c01.level", "--log-level=trace"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";
  const int grass = GrassPixels(x.capture(window));

  // Tab is tapped again until the console shows or goes, as the display can lose a key. The
  // open console dims the scene past the player's colours; the closed one leaves no input line.
  const auto toggleConsole = [&](bool open) {
    bool done = false;
    for (int attempt = 0; attempt < 3 && !done; ++attempt) {
      Tap(x, XK_Tab);
      done = PollUntil(STEP_TIMEOUT / 3, [&] {
        const Capture now = x.capture(window);
        return open ? player(now).count < 20 : InputLine(now).empty() && player(now).count >= 20;
      });
    }
    return done;
  };
  ASSERT_TRUE(toggleConsole(true)) << "Tab opened no console";
  EXPECT_LT(GrassPixels(x.capture(window)), grass / 2) << "the open console dims the scene";
  ASSERT_TRUE(TypeLine(x, window, "progress ardur3"));
  const auto restarted = [&] {
    return user.read("engine.log").find("Entered area [ardur/bosspath-01.level]") != std::string::npos;
  };
  // Enter again on the emptied line runs nothing, so a lost Enter is simply typed again.
  bool there = false;
  for (int attempt = 0; attempt < 3 && !there; ++attempt) {
    Tap(x, XK_Return);
    there = PollUntil(STEP_TIMEOUT / 3, restarted);
  }
  ASSERT_TRUE(there) << "the game never restarted in the last checkpoint's room";
  ASSERT_TRUE(toggleConsole(false)) << "the checkpoint's room never showed with the console closed";

  // Right held until the player is at the story's end (the only pale gold in the room). A
  // wall stands behind it, so a slow capture cannot let the player walk past it, and the
  // player drawn over it can hide all of its gold.
  ASSERT_GT(Find(x.capture(window), STORY_END).count, 10) << "the story's end is not in view";
  const auto overTheEnd = [&] {
    const Capture now = x.capture(window);
    const Box end = Find(now, STORY_END), figure = player(now);
    return figure.count >= 20 && (end.count <= 10 || (figure.right >= end.left && figure.left <= end.right));
  };
  x.key(XK_Right, true);
  const bool reached = PollUntil(STEP_TIMEOUT, overTheEnd);
  x.key(XK_Right, false);
  ASSERT_TRUE(reached) << "the player never reached the story's end";

  // The credits roll at eight times the speed; they take ok only once the checkpoint's
  // statistics have scrolled by, so ok is pressed again until the ending room is entered.
  // On a loaded machine the game runs far slower than the wall clock: hence the long wait.
  ASSERT_TRUE(toggleConsole(true)) << "Tab opened no console at the story's end";
  int empty = -1;
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return (empty = InputEnd(x.capture(window))) >= 0; })) << "no caret";
  ASSERT_TRUE(TypeLine(x, window, "time 8"));
  const auto logged = [&](const std::string& line) { return user.read("engine.log").find(line) != std::string::npos; };
  // A line that ran is emptied: the caret is back where it stood.
  bool scaled = false;
  for (int attempt = 0; attempt < 3 && !scaled; ++attempt) {
    Tap(x, XK_Return);
    scaled = PollUntil(STEP_TIMEOUT / 3, [&] {
      const int end = InputEnd(x.capture(window));
      return end >= 0 && end <= empty + 2;
    });
  }
  ASSERT_TRUE(scaled) << "the console never ran \"time 8\"";
  // Until the console is gone its dimmed scene hides the player as the credits would.
  ASSERT_TRUE(toggleConsole(false)) << "the console never closed over the story's end";
  bool rolled = false;
  for (int attempt = 0; attempt < 10 && !rolled; ++attempt) {
    Tap(x, XK_space);
    rolled = PollUntil(STEP_TIMEOUT / 10, [&] { return player(x.capture(window)).count == 0; });
  }
  ASSERT_TRUE(rolled) << "ok at the story's end rolled no credits";
  bool ended = false;
  for (int attempt = 0; attempt < 90 && !ended; ++attempt) {
    Tap(x, XK_space);
    ended = PollUntil(STEP_TIMEOUT / 30, [&] { return logged("Entered area [town-1/ending.level]"); });
  }
  EXPECT_TRUE(ended) << "ok after the credits never entered the ending";
  CloseCleanly(game, window, user);

  const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(saved.checkpointArea(), "ardur/bosspath-01.level");
  EXPECT_EQ(saved.getNumber("bottle-count-max"), 6.0);
  EXPECT_EQ(saved.sword(), 2);
  EXPECT_EQ(saved.armor(), 3);
}

TEST_F(GamePlayTest, EnterOpensTheMenuPageDownGoesThroughItsSixPagesAndEnterClosesIt) {
  TempDir work;
  LinkContent(work.path());
  GameProcess game(DUSK_GAME_EXECUTABLE, work.path(), user.path(), {"duskspire/c01.level"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";
  const Capture room = x.capture(window);

  const auto arrows = PagingArrows;
  const auto atRest = [&] { return PollUntil(STEP_TIMEOUT, [&] { return arrows(x.capture(window)); }); };
  // Two pictures of one page are alike but for the blinking selector and the bobbing
  // arrows, which this box leaves out.
  const auto samePage = [](const Capture& a, const Capture& b) {
    return Changed(a, b, a.width / 5, a.height * 3 / 10, a.width * 9 / 10, a.height * 9 / 10) < 200;
  };
  // Keys are tapped, never held: a held key repeats. A page key taken hides the arrows while
  // its page slides; one the display lost leaves them, and is tapped again. (The pause page's
  // selection blinks inside the compared box, so a changed picture does not show a new page.)
  const auto page = [&] {
    for (int round = 0; round < 3; ++round) {
      Tap(x, XK_Next);
      if (PollUntil(STEP_TIMEOUT / 3, [&] { return !arrows(x.capture(window)); })) return atRest();
    }
    return false;
  };
  // Screenshot names count whole seconds: one taken in the same second replaces the last.
  const auto screenshot = [&](size_t count) {
    for (int round = 0; round < 10; ++round) {
      Tap(x, XK_F12);
      if (PollUntil(3.0, [&] { return Screenshots(work.path()).size() == count; })) return true;
    }
    return false;
  };

  Tap(x, XK_Return);
  ASSERT_TRUE(atRest()) << "enter opened no menu";
  std::vector<Capture> pages;
  for (size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(screenshot(n + 1)) << "no screenshot";
    pages.push_back(x.capture(window));
    EXPECT_GT(Changed(room, pages.back()), 0.2) << "a page stands over the room";
    ASSERT_TRUE(page()) << "the next page never came to rest";
  }
  // The last slide may still be under way when the arrows' place looks right.
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return samePage(pages[0], x.capture(window)); }))
      << "six pages round: the first page again";
  int distinct = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || samePage(pages[i], pages[j]);
    distinct += !seen;
  }
  EXPECT_EQ(distinct, 6) << "two pages look alike";

  Tap(x, XK_Return);
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, [&] {
    const Capture now = x.capture(window);
    return !arrows(now) && player(now).count >= 20;
  })) << "enter did not close the menu";
  CloseCleanly(game, window, user);
}

// The top of the selection brackets within the part of the picture given as fractions of
// its size, or -1 when none show (they blink).
int Selection(const Capture& picture, float left, float top, float right, float bottom) {
  for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom); ++y)
    for (int x = static_cast<int>(picture.width * left); x < static_cast<int>(picture.width * right); ++x)
      if (Near(picture.at(x, y), BRACKET)) return y;
  return -1;
}

// The audio page's knobs (drawn in the brackets' gold) from the top: master, music,
// effects, as their middles across.
std::vector<int> Knobs(const Capture& picture) {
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

TEST_F(GamePlayTest, AMusicVolumeLoweredOnTheTitleShowsOnTheGamesAudioPageAndBackOnTheTitleTheNewSaveContinuesWhereItWasLeft) {
  GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {"--log-level=trace"});
  XSession x;
  const unsigned long window = Focus(game, x);
  ASSERT_NE(window, 0u) << "no frame was presented, or the display has no XTest extension";
  // A key is tapped again while the picture has not answered it: a held key would repeat.
  const auto press = [&](unsigned long key, const std::function<bool()>& answered) {
    for (int round = 0; round < 6; ++round) {
      Tap(x, key);
      if (PollUntil(STEP_TIMEOUT / 6, answered)) return true;
    }
    return false;
  };
  // The selection on the title's screens, left of the audio page's knobs.
  const auto selected = [&] { return Selection(x.capture(window), 0.0f, 0.0f, 0.6f, 1.0f); };
  // A selection's brackets blink: a row is read once they show, and a move needs both rows.
  const auto shownAt = [](const std::function<int()>& selection) {
    int row = -1;
    PollUntil(STEP_TIMEOUT, [&] { return (row = selection()) >= 0; });
    return row;
  };
  const auto movedFrom = [&](int row) {
    return [&, row] {
      const int now = selected();
      return row >= 0 && now >= 0 && std::abs(now - row) > 20;
    };
  };
  const auto knobs = [&] { return Knobs(x.capture(window)); };

  // The title: down to options, into its audio page, down to the music, which page up lowers.
  ASSERT_TRUE(press(XK_Return, [&] { return Count(x.capture(window), BRACKET) >= 20; })) << "no title menu";
  int row = shownAt(selected);
  const int startRow = row;
  ASSERT_TRUE(press(XK_Down, movedFrom(row))) << "the title's selection did not move down";
  row = shownAt(selected);
  ASSERT_TRUE(press(XK_space, movedFrom(row))) << "no options page";
  row = shownAt(selected);
  ASSERT_TRUE(press(XK_Down, movedFrom(row))) << "the options' selection did not move down";
  row = shownAt(selected);
  ASSERT_TRUE(press(XK_space, [&] { return knobs().size() == 3; })) << "no audio page";
  row = shownAt(selected);
  ASSERT_TRUE(press(XK_Down, movedFrom(row))) << "the audio page's selection did not move down";
  const std::vector<int> before = knobs();
  const auto lowered = [&] { return user.read("config.json").find("\"MusicVolume\": \"40\"") != std::string::npos; };
  ASSERT_TRUE(press(XK_Prior, lowered)) << "page up did not save a lower music volume";
  std::vector<int> after;
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return (after = knobs()).size() == 3 && after[1] < before[1]; }))
      << "the music's knob did not move left";

  // Back twice to the title, up to start: the slots, a new save "AB", and into the game.
  ASSERT_TRUE(press(XK_Escape, [&] { return knobs().empty() && selected() >= 0; })) << "escape left no audio page";
  ASSERT_TRUE(press(XK_Escape, [&] { return Count(x.capture(window), FLOOR_EDGE) == 0 && selected() > startRow; }))
      << "escape never went back to the title";
  ASSERT_TRUE(press(XK_Up, [&] { return std::abs(selected() - startRow) <= 2; })) << "no start row";
  ASSERT_TRUE(press(XK_space, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; })) << "no save slots";
  ASSERT_TRUE(NameTheFirstSlot(x, window));
  const auto entered = [this] {
    const std::string log = user.read("engine.log");
    int count = 0;
    for (size_t at = log.find("Entered area [duskspire/c01.level]"); at != std::string::npos;
         at = log.find("Entered area [duskspire/c01.level]", at + 1))
      ++count;
    return count;
  };
  ASSERT_TRUE(press(XK_space, [&] { return entered() == 1; })) << "AB's game never started";
  ASSERT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";

  // Enter opens the in-game menu. Its arrows show only while no page slides and the pause
  // page has nothing open; of its pages only the pause page leaves the room in view beside
  // its frame, where the others show their frame's black.
  const auto arrows = PagingArrows;
  const auto pauseRows = [&] {
    const Capture now = x.capture(window);
    return arrows(now) && Count(now, Rgb{0, 0, 0}, 0.1f, 0.3f, 0.22f, 0.5f) < 100;
  };
  ASSERT_TRUE(press(XK_Return, [&] { return arrows(x.capture(window)); })) << "enter opened no menu";
  // Page down until the pause page is at rest. A page key taken hides the arrows while its
  // page slides; one the display lost leaves them, and is tapped again. A key that lands in a
  // slide is dropped, and one page too far only means going round once more.
  bool paused = pauseRows();
  for (int round = 0; round < 20 && !paused; ++round) {
    Tap(x, XK_Next);
    if (!PollUntil(STEP_TIMEOUT / 18, [&] { return !arrows(x.capture(window)); })) continue;
    ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return arrows(x.capture(window)); })) << "a page never came to rest";
    paused = pauseRows();
  }
  ASSERT_TRUE(paused) << "paging never reached the pause page";

  // The pause page's rows (resume, options, back to title, quit) and the options' pages, whose
  // selection moves a cell a row.
  const auto menuSelected = [&] { return Selection(x.capture(window), 0.28f, 0.3f, 0.74f, 0.66f); };
  const auto menuMovedFrom = [&](int row) {
    return [&, row] {
      const int now = menuSelected();
      return row >= 0 && now >= 0 && std::abs(now - row) > 20;
    };
  };
  // The options' top page is the only window whose frame reaches this far down.
  const auto optionsTop = [&] { return Count(x.capture(window), BRACKET, 0.3f, 0.76f, 0.7f, 0.785f) > 200; };
  ASSERT_TRUE(press(XK_Down, menuMovedFrom(shownAt(menuSelected)))) << "the pause page's selection did not move down";
  const int optionsRow = shownAt(menuSelected);
  ASSERT_TRUE(press(XK_space, optionsTop)) << "the pause menu's options never opened";
  ASSERT_TRUE(press(XK_Down, menuMovedFrom(shownAt(menuSelected)))) << "the options' selection did not move down";
  ASSERT_TRUE(press(XK_space, [&] { return knobs().size() == 3; })) << "no audio page in the game";
  // The game's audio page is built from the saved settings: every knob where the title left it.
  std::vector<int> shown;
  const auto asLeft = [&] {
    shown = knobs();
    if (shown.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
      if (std::abs(shown[i] - after[i]) > 2) return false;
    return true;
  };
  EXPECT_TRUE(PollUntil(STEP_TIMEOUT, asLeft)) << "the audio page shows the knobs at " << ::testing::PrintToString(shown)
                                               << " where the title left them at " << ::testing::PrintToString(after);

  // Back twice to the pause page's rows, down to "back to title", and yes (the question starts
  // on no, a row below).
  ASSERT_TRUE(press(XK_Escape, [&] { return knobs().size() != 3 && optionsTop(); })) << "escape left no audio page";
  ASSERT_TRUE(press(XK_Escape, pauseRows)) << "escape on the options never went back to the pause page";
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return std::abs(menuSelected() - optionsRow) <= 2; }))
      << "the pause page no longer has its options row selected";
  ASSERT_TRUE(press(XK_Down, menuMovedFrom(optionsRow))) << "no back-to-title row";
  const int backRow = shownAt(menuSelected);
  ASSERT_TRUE(press(XK_space, [&] { return !arrows(x.capture(window)) && menuMovedFrom(backRow)(); }))
      << "back to title asked nothing";
  const int noRow = shownAt(menuSelected);
  ASSERT_TRUE(press(XK_Up, menuMovedFrom(noRow))) << "no yes on the question";
  ASSERT_TRUE(press(XK_space, [&] { return Hearts(x.capture(window)) == 0; })) << "yes never left the game";

  // The splash again, the title on start, the slots with AB's card, and AB's game where it was left.
  ASSERT_TRUE(press(XK_Return, [&] { return Count(x.capture(window), BRACKET) >= 20; })) << "no title menu";
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return std::abs(selected() - startRow) <= 2; })) << "the title is not on start";
  ASSERT_TRUE(press(XK_space, [&] { return Count(x.capture(window), FLOOR_EDGE) >= 50; })) << "no save slots";
  ASSERT_TRUE(PollUntil(STEP_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no figure on AB's card";
  ASSERT_TRUE(press(XK_space, [&] { return entered() == 2; })) << "AB's game never continued in the start room";
  EXPECT_TRUE(PollUntil(START_TIMEOUT, [&] { return player(x.capture(window)).count >= 20; })) << "no player in view";
  CloseCleanly(game, window, user);

  EXPECT_NE(user.read("config.json").find("\"MusicVolume\": \"40\""), std::string::npos);
  const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ("AB", saved.name());
  EXPECT_EQ("duskspire/c01.level", saved.checkpointArea());
}

} // namespace
} // namespace Velkor::Tests
