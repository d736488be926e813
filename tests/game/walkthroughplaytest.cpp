// The whole sample world walked as a new player meets it: the real executable (the
// development build, for its fast-forward key) on an Xvfb of its own from an empty per-user
// folder, keys typed through XTest, each step waiting on what the player would see (the
// log's trace lines and the window's pixels).
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "samplecontent/places.h"
#include "support/display.h"
#include "support/gameprocess.h"
#include "support/ownxserver.h"
#include "support/tempdir.h"
#include "support/wholegame.h"
#include "worlddata/mapreader.h"
#include "xkeys.h"

#include <X11/keysym.h>
#include <boost/filesystem.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace Velkor::Tests {
namespace {

Box Player(const Capture& picture) { return Find(picture, PLAYER); }

// A stone wall within a cell ahead of the player: over half a cell's width of columns that
// are stone from its head to its knees (posts and frames are narrower).
bool WallAhead(const Capture& picture, const Box& player, int direction) {
  if (player.count < 20) return false;
  const int reach = picture.width / 25;
  const int from = direction > 0 ? player.right + 1 : player.left - reach;
  const int top = player.top, bottom = player.bottom - (player.bottom - player.top) / 3;
  int columns = 0;
  for (int x = std::max(0, from); x < std::min(picture.width, from + reach); ++x) {
    int stones = 0;
    for (int y = top; y < bottom; ++y) stones += Stone(picture.at(x, y));
    columns += stones * 10 >= (bottom - top) * 8;
  }
  return columns * 2 > reach;
}

// The wood of the platform that rides between the walls, within a player's height above
// the head.
bool PlatformOverhead(const Capture& picture, const Box& player) {
  constexpr Rgb WOOD{128, 84, 46};
  const int height = player.bottom - player.top;
  int wood = 0;
  for (int y = std::max(0, player.top - height); y < player.top; ++y)
    for (int x = std::max(0, player.left); x <= std::min(picture.width - 1, player.right); ++x)
      wood += Near(picture.at(x, y), WOOD);
  return wood >= 10;
}

// Feet on the floor: the first grass or stone below the player's middle lies within a few pixels.
bool OnFloor(const Capture& picture, const Box& player) {
  if (player.count < 20) return false;
  const auto ground = [&](int y) { return Grass(picture.at(player.centreX(), y)) || Stone(picture.at(player.centreX(), y)); };
  int floor = player.bottom + 1;
  while (floor < picture.height && floor <= player.bottom + 8 && !ground(floor)) ++floor;
  return floor <= player.bottom + 4 && floor < picture.height;
}

// The death screen: black but for the coin, the equation and the hint.
bool GameOverShown(const Capture& picture) {
  return !picture.pixels.empty() && Count(picture, COIN) > 20 &&
         static_cast<size_t>(Blacks(picture)) > picture.pixels.size() * 8 / 10;
}

// The walk runs on a small screen of its own: the game's window takes the screen's one size,
// and the pass that scales each frame into the window and every picture read back cost by
// the window's pixels.
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 512;

class WalkthroughPlayTest : public ::testing::Test {
protected:
  // Without a server of its own (no Xvfb to start) the walk takes the display it was given.
  void SetUp() override { DUSK_REQUIRE_DISPLAY(); }
  // A failed step shows the end of the game's log, which goes with the per-user folder.
  void TearDown() override {
    if (!HasFailure()) return;
    const std::string all = wholeLog();
    size_t from = all.size();
    for (int lines = 0; lines <= 40 && from > 0; ++lines) {
      const size_t newline = all.rfind('\n', from - 1);
      from = newline == std::string::npos ? 0 : newline;
    }
    std::cerr << "The end of the game's log:\n" << all.substr(from) << "\n";
  }

  std::string wholeLog() const {
    return boost::filesystem::exists(user.path() + "/engine.log") ? user.read("engine.log") : std::string();
  }
  // The log since the game last started.
  std::string log() const {
    const std::string all = wholeLog();
    return all.substr(std::min(logStart_, all.size()));
  }
  int logged(const std::string& line) const { return Occurrences(log(), line); }
  std::string entered(const std::string& level) const { return "Entered area [" + level + "]"; }

  unsigned long start() {
    logStart_ = wholeLog().size();
    game_ = std::make_unique<GameProcess>(DUSK_DEV_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(),
                                          std::vector<std::string>{"--log-level=trace"});
    window_ = game_->waitForFirstFrame(START_TIMEOUT);
    if (window_ != 0 && x.usable()) x.focus(window_);
    changes_ = std::make_unique<GameChanges>(window_, user.path());
    return window_;
  }

  void quit() {
    CloseCleanly(*game_, window_, user, logStart_);
    changes_.reset();
    game_.reset();
  }

  Capture capture() const { return x.capture(window_); }

  // Looks again each time the game draws a frame or writes its log.
  bool until(double seconds, const std::function<bool()>& condition) const {
    return PollUntil(seconds, condition, *changes_);
  }

  // With DUSK_WALKTHROUGH_PICTURES set to a folder, the window as the step ends, for a
  // person to look at.
  void picture(const std::string& name) const {
    const char* folder = std::getenv("DUSK_WALKTHROUGH_PICTURES");
    if (folder == nullptr) return;
    const Capture now = capture();
    std::vector<unsigned char> rgb;
    for (uint32_t p : now.pixels) rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
    stbi_write_png((std::string(folder) + "/" + name + ".png").c_str(), now.width, now.height, 3, rgb.data(), now.width * 3);
  }

  // Holds a key until the game shows that it took it: the game reads keys once a frame.
  bool hold(unsigned long key, const std::function<bool()>& answered) const {
    x.key(key, true);
    const bool taken = until(STEP_TIMEOUT, answered);
    x.key(key, false);
    return taken;
  }

  // Walks one way until the condition holds. With walls, jumps each stone wall met on the way
  // as a player would: space goes down when a wall stands just ahead and stays down through
  // the rise, since letting go cuts a jump short. It comes up when a newly drawn frame shows
  // the player no longer rising (the top, or a bump under the platform that rides between the
  // walls) or not raised at all (pressed in the air, or while a room slid in), and goes down
  // again if the wall is still ahead. Only a new frame tells: a loaded machine may not have
  // drawn one since the last picture. Under the platform it waits, as a player would, for
  // the platform to ride off: on a slow machine, jumping into it each time the player landed
  // kept the player under it for good.
  bool walk(unsigned long key, const std::function<bool()>& arrived, bool walls = false) const {
    const int direction = key == XK_Right ? 1 : -1;
    bool held = false, rose = false;
    int last = 0, unmoved = 0, polls = 0, jumps = 0;
    Capture shown;
    Box seen;
    x.key(key, true);
    const bool done = until(STEP_TIMEOUT, [&] {
      if (arrived()) return true;
      if (!walls) return false;
      Capture now = capture();
      const Box player = Player(now);
      const bool drawn = now.pixels != shown.pixels;
      shown = std::move(now);
      if (player.count < 20) return false;
      seen = player;
      if (!held) {
        if (WallAhead(shown, player, direction) && !PlatformOverhead(shown, player)) {
          x.key(XK_space, true);
          held = true;
          rose = false;
          unmoved = polls = 0;
          last = player.bottom;
          ++jumps;
        }
        return false;
      }
      if (player.bottom < last) {
        rose = true;
      } else {
        // A still screen draws its frames alike: there a press that raised nobody comes up
        // after ten pictures.
        const bool settled = drawn && (rose || ++unmoved >= 2);
        if (settled || (!rose && ++polls >= 10)) {
          x.key(XK_space, false);
          held = false;
        }
      }
      last = player.bottom;
      return false;
    });
    if (held) x.key(XK_space, false);
    x.key(key, false);
    if (!done) {
      picture("stuck");
      if (walls)
        ADD_FAILURE() << "stuck after " << jumps << " jumps, the player last seen at x " << seen.left << "-"
                      << seen.right << ", y " << seen.top << "-" << seen.bottom;
    }
    return done;
  }

  // Walks until the log shows a new line of this kind: the player touching a thing.
  bool walkTo(unsigned long key, const std::string& line, bool walls = false) const {
    const int before = logged(line);
    return walk(key, [&] { return logged(line) > before; }, walls);
  }

  // Two pictures in a row show the player at one place, standing on the floor.
  bool standsOnTheFloor() const {
    Box before;
    return until(STEP_TIMEOUT, [&] {
      const Capture now = capture();
      const Box player = Player(now);
      const bool still = player.count >= 20 && player.bottom == before.bottom && player.left == before.left &&
                         OnFloor(now, player);
      before = player;
      return still;
    });
  }

  // Through a doorway, a gate or a room's edge, the next room is entered (built) as the
  // transition starts, while the screen still shows the room left. It shows once the log
  // has the player arrived there that many times in all, and the player stands on its floor.
  bool arrives(const std::string& level, int times) const {
    return until(STEP_TIMEOUT, [&] { return logged("Arrived in area [" + level + "]") == times; }) &&
           standsOnTheFloor();
  }

  // A dialogue's black window over the middle of the screen, and the room there again.
  int middleBlack() const {
    const Capture now = capture();
    if (now.pixels.empty()) return 0;
    int black = 0, all = 0;
    for (int y = now.height * 2 / 5; y < now.height * 3 / 5; y += 2)
      for (int i = now.width * 2 / 5; i < now.width * 3 / 5; i += 2, ++all) black += Black(now.at(i, y));
    return black * 100 / all;
  }
  std::function<bool()> windowOver() const {
    return [this] { return middleBlack() >= 90; };
  }
  std::function<bool()> windowGone() const {
    return [this] { return middleBlack() < 50; };
  }
  // A window's hint line at the bottom of the screen, once the window takes keys.
  bool hint() const {
    const Capture now = capture();
    int lit = 0;
    for (int y = now.height * 9 / 10; y < now.height; ++y)
      for (int i = 0; i < now.width; ++i) lit += Near(now.at(i, y), WHITE);
    return lit > 20;
  }

  // The gold the save holds, and the share of it a death takes, in percent.
  std::pair<unsigned, unsigned> savedGold() const {
    const ScopedCwd cwd(DUSK_SAMPLE_CONTENT);
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    const Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    ProfileApi::ClearConfiguration();
    const double level = std::clamp(profile.getNumber("ouro_level"), 0.0, 10.0);
    return {profile.gold(), static_cast<unsigned>(10.0 - level)};
  }

private:
  OwnXServer server_{SCREEN_WIDTH, SCREEN_HEIGHT};
  ScopedDisplay display_{server_.name()};

protected:
  TempDir user;
  XSession x;

private:
  size_t logStart_ = 0;
  std::unique_ptr<GameProcess> game_;
  unsigned long window_ = 0;
  std::unique_ptr<GameChanges> changes_;
};

std::string Beside(const std::string& figure) { return figure + ": the player is beside it"; }
std::string InDoorway(const std::string& id) { return "Doorway " + id + ": the player is in it"; }
std::string Gate(const std::string& level) { return "Gate to " + level; }

TEST_F(WalkthroughPlayTest, FromTheTitleThroughEveryPlaceToTheEnding) {
  const std::string START = "duskspire/c01.level";
  ASSERT_NE(start(), 0u) << "no frame was presented";
  ASSERT_TRUE(x.usable()) << "the display has no XTest extension";
  // Each key is held until the game answers it: one press, however long that takes.
  x.keyRepeat(false);

  // The title, Start, and a new slot named AB.
  x.key(XK_Return, true);
  x.key(XK_Return, false);
  ASSERT_TRUE(until(START_TIMEOUT, [&] { return Count(capture(), BRACKET) >= 20; })) << "no title menu";
  picture("01-title");
  ASSERT_TRUE(hold(XK_space, [&] { return Count(capture(), FLOOR_EDGE) >= 50; })) << "no save slots after start";
  picture("02-slots");
  ASSERT_TRUE(hold(XK_space, [&] {
    const Capture now = capture();
    return Count(now, FLOOR_EDGE) == 0 && Count(now, BRACKET) >= 20;
  })) << "no name entry";
  for (unsigned long key : {XK_space, XK_Right, XK_space}) {
    const Capture last = capture();
    ASSERT_TRUE(hold(key, [&] { return capture().pixels != last.pixels; })) << "name entry did not answer key " << key;
  }
  ASSERT_TRUE(hold(XK_Return, [&] { return Count(capture(), FLOOR_EDGE) >= 50; })) << "name entry never went back";
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(START)) == 1; })) << "the new slot did not start the game";
  ASSERT_TRUE(standsOnTheFloor()) << "the player never stood in the start room";
  picture("03-start-room");

  // Right through the start room, over its stone walls, into the cavern.
  ASSERT_TRUE(walk(XK_Right, [&] { return logged(entered(Sample::CAVERN_LEVEL)) == 1; }, true))
      << "the player never walked into the cavern";
  EXPECT_EQ(logged(Beside(Gate(Sample::MARKET_LEVEL))), 1) << "the town gate is on the way";
  ASSERT_TRUE(arrives(Sample::CAVERN_LEVEL, 1)) << "the cavern never showed";
  picture("04-cavern");

  // The vault's doorway, up; the shrine's doorway by the vault's east wall, up.
  ASSERT_TRUE(walkTo(XK_Right, InDoorway(Sample::CAVERN_DOOR))) << "no doorway to the vault";
  ASSERT_TRUE(hold(XK_Up, [&] { return logged(entered(Sample::VAULT_LEVEL)) == 1; })) << "up led not to the vault";
  ASSERT_TRUE(arrives(Sample::VAULT_LEVEL, 1)) << "the vault never showed";
  picture("05-vault");
  // On the way east the pedestal gives its five gifts, each in a window of its own that takes
  // space once it shows its hint at the bottom.
  ASSERT_TRUE(walk(XK_Right, windowOver())) << "no gift at the vault's pedestal";
  picture("05-vault-gift");
  for (int gift = 1; gift <= 5; ++gift) {
    ASSERT_TRUE(until(STEP_TIMEOUT, [&] { return windowOver()() && hint(); })) << "no hint for gift " << gift;
    ASSERT_TRUE(hold(XK_space, [&] { return !hint(); })) << "gift " << gift << " was not accepted";
  }
  ASSERT_TRUE(until(STEP_TIMEOUT, windowGone())) << "the gifts' window stayed open";
  ASSERT_TRUE(walkTo(XK_Right, InDoorway(Sample::VAULT_SHRINE_DOOR))) << "no doorway to the story shrine";
  ASSERT_TRUE(hold(XK_Up, [&] { return logged(entered(Sample::STORY_SHRINE_LEVEL)) == 1; }));
  ASSERT_TRUE(arrives(Sample::STORY_SHRINE_LEVEL, 1)) << "the story shrine never showed";
  picture("06-story-shrine");

  // The book: space tells the story, which hides the room; a key shows the prompt at the
  // top, Enter ends it and the room shows again.
  ASSERT_TRUE(walkTo(XK_Right, "Story book: the player is at it")) << "the player never reached the book";
  ASSERT_TRUE(hold(XK_space, [&] { return Player(capture()).count == 0; })) << "space at the book told no story";
  picture("07-story");
  const auto prompt = [&] {
    const Capture now = capture();
    int lit = 0;
    for (int y = 0; y < now.height / 10; ++y)
      for (int i = 0; i < now.width; ++i) lit += Near(now.at(i, y), WHITE);
    return lit > 20;
  };
  ASSERT_TRUE(hold(XK_space, prompt)) << "a key showed no prompt";
  ASSERT_TRUE(hold(XK_Return, [&] { return !prompt(); })) << "enter did not end the story";
  ASSERT_TRUE(standsOnTheFloor()) << "the shrine never showed again";

  // Back: the shrine's doorway, the vault's west doorway, the cavern's left edge.
  ASSERT_TRUE(walkTo(XK_Left, InDoorway(Sample::STORY_SHRINE_DOOR)));
  ASSERT_TRUE(hold(XK_Up, [&] { return logged(entered(Sample::VAULT_LEVEL)) == 2; }));
  ASSERT_TRUE(walkTo(XK_Left, InDoorway(Sample::VAULT_DOOR)));
  ASSERT_TRUE(hold(XK_Up, [&] { return logged(entered(Sample::CAVERN_LEVEL)) == 2; }));
  ASSERT_TRUE(walk(XK_Left, [&] { return logged(entered(START)) == 2; })) << "the cavern's left edge led not back";
  ASSERT_TRUE(arrives(START, 1)) << "the start room never showed again";
  picture("08-start-room-again");

  // Left over the walls to the town gate, space: the market.
  ASSERT_TRUE(walkTo(XK_Left, Beside(Gate(Sample::MARKET_LEVEL)), true)) << "the player never reached the town gate";
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(Sample::MARKET_LEVEL)) == 1; })) << "the gate led not to the market";
  ASSERT_TRUE(arrives(Sample::MARKET_LEVEL, 1)) << "the market never showed";
  picture("09-market");

  // The healer: space opens her window, Escape closes it.
  if (logged(Beside("Healer")) == 0) {
    ASSERT_TRUE(walkTo(XK_Right, Beside("Healer")));
  }
  ASSERT_TRUE(hold(XK_space, windowOver())) << "no healer";
  picture("10-healer");
  ASSERT_TRUE(hold(XK_Escape, windowGone())) << "the healer stayed open";

  // The merchant: his shop, closed; again, down to the bank, closed.
  ASSERT_TRUE(walkTo(XK_Right, Beside("Merchant")));
  ASSERT_TRUE(hold(XK_space, windowOver())) << "no merchant";
  {
    const Capture greeting = capture();
    ASSERT_TRUE(hold(XK_space, [&] { return capture().pixels != greeting.pixels; })) << "no shop";
  }
  picture("11-shop");
  ASSERT_TRUE(hold(XK_Escape, windowGone())) << "the shop stayed open";
  ASSERT_TRUE(hold(XK_space, windowOver())) << "no merchant the second time";
  {
    const Capture greeting = capture();
    ASSERT_TRUE(hold(XK_Down, [&] { return capture().pixels != greeting.pixels; }));
  }
  ASSERT_TRUE(hold(XK_space, [&] { return logged("Created bank sub UI") == 1; })) << "no bank";
  picture("12-bank");
  ASSERT_TRUE(hold(XK_Escape, windowGone())) << "the bank stayed open";

  // The portal stone by the east wall: its list of places, closed.
  ASSERT_TRUE(walkTo(XK_Right, Beside("Portal stone")));
  ASSERT_TRUE(hold(XK_space, [&] { return logged("Portal stone: at your service") == 1 && windowOver()(); }))
      << "no list of places";
  picture("13-portal-stone");
  ASSERT_TRUE(hold(XK_Escape, windowGone())) << "the list of places stayed open";

  // Back left to the second gate: the end shrine; right onto its spikes with gold in hand.
  ASSERT_TRUE(walkTo(XK_Left, Beside(Gate(Sample::END_SHRINE_LEVEL))));
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(Sample::END_SHRINE_LEVEL)) == 1; }));
  ASSERT_TRUE(arrives(Sample::END_SHRINE_LEVEL, 1)) << "the end shrine never showed";
  picture("14-end-shrine");
  const auto [gold, share] = savedGold();
  ASSERT_GT(gold, 100u) << "the market's purse is in hand";
  ASSERT_TRUE(walk(XK_Right, [&] { return GameOverShown(capture()); })) << "the spikes never killed the player";
  // The equation of the share lost stands whole on the screen before anything is taken.
  const unsigned loss = gold * share / 100;
  const std::string equation = std::to_string(gold) + " - " + std::to_string(share) + "% = " + std::to_string(gold - loss);
  ASSERT_TRUE(until(STEP_TIMEOUT, [&] { return logged("Game over: the screen shows " + equation) == 1; }))
      << "the game-over screen never showed " << equation;
  ASSERT_TRUE(GameOverShown(capture()));
  picture("15-game-over");

  // Enter skips to the fade; the game starts again at the start room's checkpoint, the
  // player standing on its floor, the share lost taken from the gold.
  ASSERT_TRUE(hold(XK_Return, [&] { return !GameOverShown(capture()); }));
  ASSERT_TRUE(until(STEP_TIMEOUT, [&] { return logged(entered(START)) == 3; })) << "no restart at the checkpoint";
  ASSERT_TRUE(standsOnTheFloor()) << "the restart did not stand the player on the floor";
  picture("16-restart");
  EXPECT_EQ(savedGold().first, gold - loss);
  quit();

  // Continue: the title, Start, the named slot; the player stands at the checkpoint again.
  ASSERT_NE(start(), 0u);
  x.key(XK_Return, true);
  x.key(XK_Return, false);
  ASSERT_TRUE(until(START_TIMEOUT, [&] { return Count(capture(), BRACKET) >= 20; })) << "no title menu";
  ASSERT_TRUE(hold(XK_space, [&] { return Count(capture(), FLOOR_EDGE) >= 50; })) << "no save slots";
  picture("17-slots-again");
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(START)) == 1; })) << "the slot did not continue";
  ASSERT_TRUE(standsOnTheFloor()) << "Continue did not stand the player on the floor";
  picture("18-continue");

  // The town gate, the market's second gate, the end stone: the end credits, then the ending.
  ASSERT_TRUE(walkTo(XK_Left, Beside(Gate(Sample::MARKET_LEVEL)), true));
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(Sample::MARKET_LEVEL)) == 1; }));
  ASSERT_TRUE(walkTo(XK_Right, Beside(Gate(Sample::END_SHRINE_LEVEL))));
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(Sample::END_SHRINE_LEVEL)) == 1; }));
  ASSERT_TRUE(walkTo(XK_Right, Beside("End stone")));
  ASSERT_TRUE(hold(XK_space, [&] { return Player(capture()).count == 0; })) << "no end credits";
  picture("19-end-credits");
  // The credits and the player's figures roll for over two minutes of game time, with nothing
  // to do but wait: the development build's fast-forward key, held, runs them eight times as
  // fast.
  ASSERT_TRUE(hold(XK_grave, [&] { return logged("End credits: ok goes on to the ending") == 1; }))
      << "the end credits never let the player go on";
  picture("20-end-statistics");
  ASSERT_TRUE(hold(XK_space, [&] { return logged(entered(Sample::ENDING_LEVEL)) == 1; })) << "no ending";
  picture("21-ending");
  quit();
}

} // namespace
} // namespace Velkor::Tests
