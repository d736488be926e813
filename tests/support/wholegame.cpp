/*
 * Judges a run of the game from outside, by the pixels of a captured picture and the text of its
 * log. A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the colour tests
 * take it apart, and the counting and bounding functions build on them. The log functions read
 * engine.log in the user folder, and CloseCleanly joins the exit code to a search of that log.
 */
#include "support/wholegame.h"

#include "support/gameprocess.h"
#include "support/tempdir.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace Velkor::Tests {

namespace {
// The limit is inclusive and holds for each channel alone: a red of 236 accepts 230 to 242, and
// one channel outside its range rejects the pixel.
constexpr int TOLERANCE = 6;
int Red(uint32_t pixel) { return (pixel >> 16) & 0xff; }
int Green(uint32_t pixel) { return (pixel >> 8) & 0xff; }
int Blue(uint32_t pixel) { return pixel & 0xff; }
} // namespace

bool Near(uint32_t pixel, const Rgb& colour) {
  return std::abs(Red(pixel) - colour.r) <= TOLERANCE && std::abs(Green(pixel) - colour.g) <= TOLERANCE &&
         std::abs(Blue(pixel) - colour.b) <= TOLERANCE;
}

bool Black(uint32_t pixel) { return Red(pixel) < 24 && Green(pixel) < 24 && Blue(pixel) < 24; }

// Green alone is not enough: white passes the first limit but fails those on red and blue.
bool Grass(uint32_t pixel) { return Green(pixel) >= 110 && Red(pixel) <= 110 && Blue(pixel) <= 90; }

bool Stone(uint32_t pixel) {
  const int r = Red(pixel), g = Green(pixel), b = Blue(pixel);
  // Blue must lead red by 4 to 16, which keeps neutral greys out: (100, 103, 110) passes, (100,
  // 100, 100) does not.
  return r >= 50 && r <= 170 && std::abs(r - g) <= 6 && b - r >= 4 && b - r <= 16;
}

int Count(const Capture& picture, const Rgb& colour) {
  return static_cast<int>(
      std::count_if(picture.pixels.begin(), picture.pixels.end(), [&](uint32_t p) { return Near(p, colour); }));
}

int Count(const Capture& picture, const Rgb& colour, float left, float top, float right, float bottom) {
  int found = 0;
  // Bounds are cut to whole pixels and the far edge is left out, so parts that share an edge count
  // no pixel twice: 0 to 0.5 of a width of 640 covers columns 0 to 319. The fractions must stay
  // within 0 to 1.
  for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom); ++y)
    for (int x = static_cast<int>(picture.width * left); x < static_cast<int>(picture.width * right); ++x)
      found += Near(picture.at(x, y), colour);
  return found;
}

int Blacks(const Capture& picture) {
  return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), Black));
}

Box Find(const Capture& picture, const Rgb& colour) {
  // The first match replaces all four starting bounds. Without a match they stay inverted, so
  // check count before using the bounds or centreX.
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

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search moves on by one character, so overlapping finds count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> LogLines(const TempDir& user) {
  std::vector<std::string> lines;
  // A log not yet created gives no lines, where read would throw; callers can therefore ask before
  // the game has written anything.
  if (!boost::filesystem::exists(user.file("engine.log"))) return lines;
  std::istringstream in(user.read("engine.log"));
  // Without the time stamp: "[Tue Dec 15 06:42:16 2026] " is 27 characters.
  for (std::string line; std::getline(in, line);) lines.push_back(line.size() > 27 ? line.substr(27) : line);
  return lines;
}

int FindLine(const std::vector<std::string>& lines, const std::string& text, int from) {
  // A negative start counts as 0, and one past the end finds nothing.
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == text) return i;
  return -1;
}

void CloseCleanly(GameProcess& game, unsigned long window, const TempDir& user, size_t logFrom) {
  game.requestClose(window);
  // The log is read only after the wait, so that it includes what the game writes while closing.
  const auto exit = game.wait(START_TIMEOUT);
  EXPECT_TRUE(exit.exited) << "ended by signal " << exit.code;
  EXPECT_EQ(exit.code, 0);
  const std::string log = user.read("engine.log");
  // substr throws when the start lies past the end; the min turns a log shorter than logFrom into
  // an empty text.
  std::istringstream lines(log.substr(std::min(logFrom, log.size())));
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

} // namespace Velkor::Tests
