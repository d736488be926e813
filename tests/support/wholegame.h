#pragma once

// What the tests of the whole game as a process share: their time-outs, the colours of the
// sample content and how to find them in a window's picture, and a clean close.
#include "support/capture.h"

#include <limits>
#include <string>
#include <vector>

namespace Velkor::Tests {

class GameProcess;
class TempDir;

// Generous: a frame that takes longer than a fifteenth of a second advances the game by only a
// sixtieth, so on a loaded machine game time runs far slower than the wall clock. A passing
// run never waits for them.
constexpr double START_TIMEOUT = 120.0;
constexpr double STEP_TIMEOUT = 120.0;

struct Rgb {
  int r, g, b;
};

// The colours of the sample content that only one thing shows: the player's figure, the
// selection brackets of the title's menu and the save slots, the slots' floor edge (which no
// other screen shows), a coin and the hints' white.
constexpr Rgb PLAYER{236, 40, 172};
constexpr Rgb BRACKET{222, 176, 92};
constexpr Rgb FLOOR_EDGE{90, 200, 210};
constexpr Rgb COIN{242, 196, 60};
constexpr Rgb WHITE{255, 255, 255};

// Within a few steps of the colour in each channel: the window's scaling blends only edges.
bool Near(uint32_t pixel, const Rgb& colour);
bool Black(uint32_t pixel);
// Earth under grass: clearly green.
bool Grass(uint32_t pixel);
// The grey-blue of the stone tiles and their mortar.
bool Stone(uint32_t pixel);

// Pixels near the colour; with a part, only those from (left, top) to (right, bottom) given
// as fractions of the picture's size.
int Count(const Capture& picture, const Rgb& colour);
int Count(const Capture& picture, const Rgb& colour, float left, float top, float right, float bottom);
int Blacks(const Capture& picture);

// The bounds of the pixels of one colour and how many there are.
struct Box {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;
  int bottom = -1;
  int count = 0;
  int centreX() const { return (left + right) / 2; }
};
Box Find(const Capture& picture, const Rgb& colour);

// How often part occurs in text.
int Occurrences(const std::string& text, const std::string& part);
// The lines of the game's log in the user folder without their time stamps.
std::vector<std::string> LogLines(const TempDir& user);
// Index of the first line at or after from that equals text, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& text, int from = 0);

// Closes the game's window: the game ends with exit code 0, and its log from the byte
// logFrom on (what it wrote since it started, when the folder held an older log) has no
// error.
void CloseCleanly(GameProcess& game, unsigned long window, const TempDir& user, size_t logFrom = 0);

} // namespace Velkor::Tests
