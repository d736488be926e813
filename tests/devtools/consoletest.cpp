// The console's commands over a stand-in player of save slot 1, and its line editor.
#include "devtools/consolefixture.h"

#include "core/events.h"
#include "support/fakes.h"
#include "devtools/worldevents.h"

#include <GLFW/glfw3.h>

#include <limits>

namespace Velkor::Tests {
namespace {

using Lines = std::vector<std::string>;

struct Exchange {
  std::string line;
  Lines answer;
};

TEST_F(ConsoleTest, LinesGetTheirExactAnswers) {
  // The rows run in order on one player and one save, so a row may lean on those before it: the
  // second shield finds it unlocked, and the second god switches back off. A new row that changes
  // gold, bottles or armour also changes the figures checked after the loop.
  play();
  const std::vector<Exchange> table = {
      {"nonsense  with two", {"Unknown command 'nonsense  with two'"}},
      {"HELP", {"Unknown command 'HELP'"}},
      {"   ", {}},
      {"add-gold 12abc", {"Increased gold by 12"}},
      {"add-gold +007", {"Increased gold by 7"}},
      {"add-gold abc", {"Invalid argument 'abc'. Should be an integer"}},
      {"add-gold 12345678901", {"Invalid argument '12345678901'. Should be an integer"}},
      {"add-gold -5", {"Invalid argument '-5'. Should be an integer"}},
      {"remove-gold -5", {"Invalid argument '-5'. Should be an integer"}},
      {"remove-gold 4", {"Reduced gold by 4"}},
      {"add-gold", {"Expected exactly 1 argument (amount of gold)"}},
      {"add-gold 1 2", {"Expected exactly 1 argument (amount of gold)"}},
      {"unlock 0 x 2", {"Unlocked 0", "Not a valid ID 'x'. Should be an integer", "Unlocked 2"}},
      {"unlock 99 -1 30", {"No secondary item 99. Should be 0 to 30", "No secondary item -1. Should be 0 to 30",
                           "Unlocked 30"}},
      {"unlock", {"Expected at least 1 argument", "Example: 'unlock 0 1 2'"}},
      {"shield", {"Unlocked shield"}},
      {"shield", {"Shield already unlocked"}},
      {"hp 1", {"Expected exactly 0 arguments"}},
      {"hp", {"Your health is full"}},
      {"charm 1", {"Expected exactly 2 arguments", "Example: 'charm 0 0'", "First number is charm type",
                   "  (0=combat, 1=magic, 2=movement)", "Second number (0-2) is charm number"}},
      {"charm a 1", {"Invalid arguments. Both args need to be numbers"}},
      {"charm 0 7", {"No charm number 7. Should be 0 to 4"}},
      {"charm 2 1", {"Unlocked charm [2, 1]"}},
      {"quest MAIN_QUEST_4", {"MAIN_QUEST_4 unlocked"}},
      {"quest NOPE", {"No such quest: NOPE"}},
      {"quest", {"Expected 1 argument", "Example: 'quest THE-QUEST'"}},
      {"armor 2 9", {"Switched armor"}},
      {"sword x", {"Not a valid index 'x'. Should be an integer"}},
      {"bottle-up", {"Bottles upgraded by 1"}},
      {"bottle-down", {"Bottles downgraded by 1"}},
      {"add-bottle", {"Bottle added"}},
      {"debug", {"sub-commands:", "  fps:    Show/hide FPS"}},
      {"debug fps 2", {"sub-commands:", "  fps:    Show/hide FPS"}},
      {"debug frames", {"Unkown command: frames"}},
      {"debug fps", {"FPS counter toggled"}},
      {"ui", {"Message pump not created yet."}},
      {"god", {"God mode enabled"}},
      {"god", {"God mode disabled"}},
      {"level", {"Toggled level info display"}},
      {"free-mode", {"Toggling free mode"}},
      {"outline", {"Toggling physics engine outlines"}},
      {"cp", {"Checkpoint set"}},
      {"time", {"Expected exactly 1 argument:", "Example: 'time 0.5'"}},
      {"time fast", {"Expected 'fast' to be a floating point number"}},
      {"progress nowhere", {"Unknown progress point 'nowhere'"}},
  };
  for (const Exchange& exchange : table) EXPECT_EQ(run(exchange.line), exchange.answer) << exchange.line;

  EXPECT_EQ(profile->gold(), 15u) << "12 + 7 - 4, and the refused amounts changed nothing";
  EXPECT_TRUE(profile->secondaryUnlocked(0));
  EXPECT_TRUE(profile->secondaryUnlocked(2));
  EXPECT_TRUE(profile->specialUnlocked());
  // The fake player starts at 4 of 10 hit points, so hp must have healed it by at least 6.
  EXPECT_EQ(player->hitPoints, player->maxHitPoints);
  EXPECT_TRUE(profile->charmUnlocked(CharmType::Movement, 1));
  EXPECT_FALSE(profile->charmUnlocked(CharmType::Combat, 4));
  EXPECT_TRUE(profile->questUnlocked("MAIN_QUEST_4"));
  EXPECT_EQ(profile->armor(), 2);
  EXPECT_EQ(profile->getNumber(BOTTLE_LEVEL), 0.0);
  EXPECT_TRUE(ui->context.showFps);
  EXPECT_FALSE(player->godMode);
  EXPECT_TRUE(player->levelInfo);
  EXPECT_EQ(player->freeModeToggles, 1);
  EXPECT_EQ(profile->checkpointArea(), "duskspire/c01.level");
  EXPECT_TRUE(console->history().empty()) << "sent lines are not remembered";
}

// Saves and scripts may hold any number where the bottle commands expect a small count.
TEST_F(ConsoleTest, BottleCommandsReadStoredNumbersOfAnySize) {
  play();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The expected results show how extreme numbers are handled before the step of one. For the
  // bottle count, infinity becomes 2147483647 and then 2147483648, so the sum cannot be made in a
  // signed 32-bit int; -1e30 becomes -2147483648 and then -2147483647; NaN counts as 0. The bottle
  // level behaves as if held to 0 to 3 first, so -inf gives 0 + 1 = 1 and 1e30 gives 3 - 1 = 2.
  struct Case {
    const char* line;
    const std::string& key;
    double stored, after;
  } cases[] = {
      {"add-bottle", MAX_BOTTLES, inf, 2147483648.0},  {"add-bottle", MAX_BOTTLES, -1e30, -2147483647.0},
      {"add-bottle", MAX_BOTTLES, nan, 1},             {"bottle-up", BOTTLE_LEVEL, nan, 1},
      {"bottle-up", BOTTLE_LEVEL, -inf, 1},            {"bottle-down", BOTTLE_LEVEL, 1e30, 2},
  };
  for (const Case& c : cases) {
    profile->setNumber(c.key, c.stored, false);
    run(c.line);
    EXPECT_EQ(profile->getNumber(c.key), c.after) << c.line << " over " << c.stored;
  }
}

TEST_F(ConsoleTest, WithoutAPlayerCommandsSaySoButUsageComesFirstForArmourAndSword) {
  // play() is not called, so the console has no player link. add-gold 5 and sword 1 are well
  // formed, which leaves the missing profile as what stops them, while sword and armor without an
  // argument answer with their usage first. The row for r holds the two lines of reload between
  // one more refusal and Reloaded.
  const std::vector<Exchange> table = {
      {"add-gold 5", {"Profile not set (yet)."}},
      {"sword", {"Expected 1 argument", "    Usage: 'sword <0-2>'"}},
      {"armor", {"Expected 1 argument", "    Usage: 'armor <0-3>'"}},
      {"sword 1", {"Profile not set (yet)."}},
      {"ui charm", {"Profile not set (yet)."}},
      {"reload", {"Profile not set (yet).", "No player object yet. Start a game, will ya!"}},
      {"r", {"Profile not set (yet).", "Profile not set (yet).", "No player object yet. Start a game, will ya!",
             "Reloaded"}},
      {"progress first", {"Profile not set (yet)."}},
  };
  for (const Exchange& exchange : table) EXPECT_EQ(run(exchange.line), exchange.answer) << exchange.line;
}

TEST_F(ConsoleTest, HelpListsEveryOtherCommandInNameOrderAndProgressItsCheckpoints) {
  const Lines help = run("help");
  ASSERT_EQ(help.size(), 31u);
  EXPECT_EQ(help.front(), "add-bottle: Add a health bottle");
  EXPECT_EQ(help.back(), "unlock: Unlock a secondary item");
  // rfind with position 0 can match at the start alone, so this tests for a prefix: a line that
  // begins with "help:" would return 0.
  for (const std::string& line : help) EXPECT_NE(line.rfind("help:", 0), 0u);

  const Lines progress = run("progress");
  ASSERT_EQ(progress.size(), 28u);
  EXPECT_EQ(progress.front(), "first: The very beginning");
  EXPECT_EQ(progress[16], "bluehaven1: Jungle entrance after retrieving the dash charm");
  EXPECT_EQ(progress.back(), "ardur3: Just before the final boss");
}

TEST_F(ConsoleTest, KillTakesThePlayerAwayUntilANewOneIsSet) {
  FakePlayer& first = play();
  EXPECT_EQ(run("kill"), Lines{"You died!"});
  // first refers to the player owned by the fixture; the next play() destroys it, so its hit
  // points have to be read before then.
  EXPECT_EQ(first.hitPoints, 0);
  EXPECT_EQ(run("kill"), Lines{"Profile not set (yet)."});
  EXPECT_EQ(run("add-heart"), Lines{"Added a heart container"}) << "only kill let go of the player";
  play();
  EXPECT_EQ(run("kill"), Lines{"You died!"});
}

TEST_F(ConsoleTest, GodModeAndLevelInfoCarryOverToTheNextPlayer) {
  play();
  run("god");
  // play() links null before the new player, so the console itself must keep the switch through
  // the gap. The new FakePlayer starts with godMode false, so true here shows that the console
  // handed the setting on.
  FakePlayer& next = play();
  EXPECT_TRUE(next.godMode);
  EXPECT_FALSE(next.levelInfo);
}

TEST_F(ConsoleTest, TimeTakesOnlyFiniteScalesUpToEight) {
  Recorder<Event::AdjustTimeScale> scales(&events);
  EXPECT_EQ(run("time 0.5"), Lines{"Timescale set to 0.5"});
  EXPECT_EQ(run("time 8"), Lines{"Timescale set to 8"});
  // inf and nan are not finite, -1 and 9 lie outside 0 to 8, and 1e40 is beyond the range of a
  // float. The loop does not fix the wording of these refusals; it asks for one line that names
  // the rejected text.
  for (const char* refused : {"inf", "-1", "9", "nan", "1e40"}) {
    const Lines answer = run(std::string("time ") + refused);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(answer[0].find(refused), std::string::npos) << answer[0];
  }
  EXPECT_EQ(run("time -1"), Lines{"Time scale '-1' is out of range: use a number from 0 to 8"});
  ASSERT_EQ(scales.received.size(), 2u) << "refused scales publish nothing";
  EXPECT_EQ(scales.received[0].scale, 0.5);
  EXPECT_EQ(scales.received[1].scale, 8.0);
}

TEST_F(ConsoleTest, LoadChecksTheLevelFileAndDashAlternatesBetweenTheLastTwoRooms) {
  Recorder<Event::DebugLoadLevel> loads(&events);
  EXPECT_EQ(run("load"), (Lines{"Expected exactly 1 argument (the level to load)",
                                "Example: 'load duskspire/duskspire-01.level'", "",
                                "Use the shorthand 'load -' to load the previous level"}));
  EXPECT_EQ(run("load -"), Lines{"Could not find ''"}) << "nothing remembered yet";
  FakePlayer& me = play();
  EXPECT_EQ(run("load nowhere/none.level"), Lines{"Could not find 'nowhere/none.level'"});
  EXPECT_TRUE(loads.received.empty());

  // The fake player does not move when a load is requested, so its level is set by hand before
  // each step. A load stores the room the player is in, and "-" goes to the one stored before. The
  // failed load stored c01; from c02, "-" loads c01 and stores c02; from c01 it loads c02 and
  // stores c01.
  me.level = "duskspire/c02.level";
  EXPECT_EQ(run("load -"), Lines{"Loaded 'duskspire/c01.level'"}) << "the failed load still moved the memory";
  me.level = "duskspire/c01.level";
  EXPECT_EQ(run("load -"), Lines{"Loaded 'duskspire/c02.level'"});
  me.level = "duskspire/c02.level";
  EXPECT_EQ(run("load -"), Lines{"Loaded 'duskspire/c01.level'"});
  ASSERT_EQ(loads.received.size(), 3u);
  EXPECT_EQ(loads.received[2].level, "duskspire/c01.level");

  // The last request was for c01 but the player still stands in c02, so reload goes by the
  // player's room.
  EXPECT_EQ(run("reload"), (Lines{"Loaded 'duskspire/c02.level'", "Reloading level"}));
}

TEST_F(ConsoleTest, ClearSentWhileClosedEmptiesTheOutputAndNotTheHistory) {
  // Typed lines enter the history and sent ones do not, so this one typed line leaves a single
  // entry that clear must spare.
  console->press(KeyInput('A'));
  console->press(KeyInput(GLFW_KEY_ENTER));
  run("help");
  // send() is used here because run() slices from the old line count, which is past the end once
  // the output is empty.
  console->send("clear");
  EXPECT_TRUE(console->output().empty());
  EXPECT_EQ(console->history().size(), 1u);
}

// The line editor: keys typed on an empty console, then the line, the caret and the history.
struct Typing {
  std::string name;
  std::vector<int> keys;  // a negative number releases that key
  std::string line;
  // Counted back from the end of the line: 0 is after the last character and minus the length is
  // before the first. With "abxcd" and -2 the caret stands between x and c.
  int cursor;
  // -1 while no old line is recalled, 0 for the newest line, higher for older ones.
  int historyIndex;
};

TEST_F(ConsoleTest, TheLineEditorFollowsItsKeys) {
  const int SHIFT = GLFW_KEY_LEFT_SHIFT, CTRL = GLFW_KEY_LEFT_CONTROL, ENTER = GLFW_KEY_ENTER;
  const int LEFT = GLFW_KEY_LEFT, RIGHT = GLFW_KEY_RIGHT, UP = GLFW_KEY_UP, DOWN = GLFW_KEY_DOWN;
  const int BACK = GLFW_KEY_BACKSPACE, DEL = GLFW_KEY_DELETE, HOME = GLFW_KEY_HOME, END = GLFW_KEY_END;
  // Key codes of letters are the capitals, so the editor makes the small letters when Shift is up.
  // For keys without a character the low byte counts: GLFW_KEY_F1 is 290, or 0x122, whose low byte
  // 0x22 is a double quote; GLFW_KEY_KP_0 is 320, or 0x140, giving 0x40, the at sign. Where a and
  // then b are entered, index 0 is b and index 1 is a, and a third up stays there.
  const std::vector<Typing> table = {
      {"letters come out small", {'A', 'B'}, "ab", 0, -1},
      {"shift gives capitals and underscores, not other symbols", {SHIFT, 'A', '-', '1', -SHIFT, 'A', '-'}, "A_1a-", 0,
       -1},
      {"typing lands before the caret", {'A', 'B', 'C', 'D', LEFT, LEFT, 'X'}, "abxcd", -2, -1},
      {"left stops at the start, right at the end", {'A', 'B', LEFT, LEFT, LEFT, RIGHT}, "ab", -1, -1},
      {"left on an empty line stays at 0", {LEFT}, "", 0, -1},
      {"backspace at the start changes nothing", {'A', 'B', HOME, BACK}, "ab", -2, -1},
      {"backspace erases before the caret", {'A', 'B', 'C', LEFT, BACK}, "ac", -1, -1},
      {"delete at the end changes nothing", {'A', 'B', DEL}, "ab", 0, -1},
      {"delete erases under the caret", {'A', 'B', 'C', HOME, DEL}, "bc", -2, -1},
      {"end moves to the end", {'A', 'B', HOME, END}, "ab", 0, -1},
      {"page keys do nothing", {'A', GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN}, "a", 0, -1},
      {"control with another key inserts nothing", {CTRL, 'A', -CTRL, 'B'}, "b", 0, -1},
      {"keys without a character insert their low byte", {GLFW_KEY_F1, GLFW_KEY_KP_0}, "\"@", 0, -1},
      {"a low byte of 128 or more comes through as it is", {GLFW_KEY_WORLD_1, SHIFT, GLFW_KEY_WORLD_2}, "\xA1\xA2", 0,
       -1},
      {"up on an empty history moves the caret only", {'A', LEFT, UP}, "a", 0, -1},
      {"down while not browsing clears the line", {'A', DOWN}, "", 0, -1},
      {"enter empties the line", {'A', ENTER}, "", 0, -1},
      {"up recalls the newest line and stays at the oldest", {'A', ENTER, 'B', ENTER, UP, UP, UP}, "a", 0, 1},
      {"down walks back and then clears", {'A', ENTER, 'B', ENTER, UP, UP, DOWN}, "b", 0, 0},
      {"typing keeps browsing on", {'A', ENTER, UP, 'C', DOWN}, "", 0, -1},
  };
  for (const Typing& t : table) {
    // A new console for each row, so a held Shift or Control, the history and the caret do not
    // carry over; one row ends with Shift still down.
    Console fresh(&ui->context);
    for (int key : t.keys) {
      if (key < 0) fresh.release(KeyInput(-key));
      else fresh.press(KeyInput(key));
    }
    EXPECT_EQ(fresh.inputLine(), t.line) << t.name;
    EXPECT_EQ(fresh.cursor(), t.cursor) << t.name;
    EXPECT_EQ(fresh.historyIndex(), t.historyIndex) << t.name;
  }
}

TEST_F(ConsoleTest, TheHistoryKeepsTheNewest21LinesAndControlLClearsOnlyTheOutput) {
  for (int i = 1; i <= 25; ++i) {
    for (char c : std::to_string(i)) console->press(KeyInput(c));
    console->press(KeyInput(GLFW_KEY_ENTER));
  }
  ASSERT_EQ(console->history().size(), 21u);
  EXPECT_EQ(console->history().front(), "25");
  EXPECT_EQ(console->history().back(), "5");
  EXPECT_EQ(console->output().size(), 25u) << "each an unknown command";
  for (int i = 0; i < 30; ++i) console->press(KeyInput(GLFW_KEY_UP));
  EXPECT_EQ(console->inputLine(), "5");
  EXPECT_EQ(console->historyIndex(), 20);

  console->press(KeyInput(GLFW_KEY_LEFT_CONTROL));
  console->press(KeyInput('L'));
  console->release(KeyInput(GLFW_KEY_LEFT_CONTROL));
  EXPECT_TRUE(console->output().empty());
  EXPECT_EQ(console->history().size(), 21u);
  EXPECT_EQ(console->inputLine(), "5") << "Control with L types nothing";
}

} // namespace
} // namespace Velkor::Tests
