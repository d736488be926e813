#pragma once

#include "support/capture.h"

#include "core/config.h"
#include "core/keyevent.h"
#include "devtools/heapprofiler.h"
#include "support/fakes.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace Velkor {
class GameState;
class I18n;
class RenderWindow;
namespace Pak {
class Atlas;
}
} // namespace Velkor

namespace Velkor::Tests {

// A frame of the game's window read back, top row first, 0xRRGGBB per pixel.
using Picture = Capture;

// The whole game in this process, built as the executable builds it (settings, window, pack,
// game state and frame driver) on the generated sample content, but stepped by the test: each
// frame advances the game by exactly a thirtieth of a second, and keys reach the frame driver
// where GLFW's key callback hands them over, between two frames. The window is hidden and the
// size the game takes on the test display (its whole screen); pictures are read back from it.
// The working folder is a folder of its own linking the sample content, so screenshots stay
// apart; the per-user folder is the given one.
class GameHarness {
public:
  static constexpr double STEP = 1.0 / 30.0;
  static constexpr int WIDTH = 1280;
  static constexpr int HEIGHT = 1024;

  // An empty level starts at the title, as the game started without one does.
  GameHarness(const std::string& userFolder, const std::string& level = "");
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // One pass of the main loop; false once the game asked to end.
  bool frame();
  // Frames that pass with nothing looked at.
  void advance(int count);
  // Frames until the condition holds, at most limit; whether it came to hold.
  bool until(const std::function<bool()>& condition, int limit);
  // A frame, and the picture it showed.
  const Picture& look();
  // Frames until the picture of one satisfies the condition, at most limit.
  bool untilShown(const std::function<bool(const Picture&)>& condition, int limit);
  // The picture of the last frame looked at.
  const Picture& picture() const { return picture_; }
  int frames() const { return frames_; }

  // A key by its GLFW code, delivered before the next frame.
  void press(int key);
  void release(int key);
  // Down for one frame, then up.
  void tap(int key);
  // Held while frames pass until the condition holds (at most limit), then let go.
  bool hold(int key, const std::function<bool()>& condition, int limit);
  bool holdShown(int key, const std::function<bool(const Picture&)>& condition, int limit);

  // The window closed: the frame driver and the game state go as the game ends, which saves
  // the running profile and any settings not yet written.
  void close();
  // Log lines since the game started (after the time stamp).
  std::vector<std::string> log() const { return log_.lines(); }
  bool logged(const std::string& text) const { return log_.count(text) > 0; }
  int logCount(const std::string& text) const { return log_.count(text); }
  // The error lines logged since the game started.
  std::vector<std::string> errors() const;
  // The screenshots taken so far, by name.
  std::vector<std::string> screenshots() const;
  const std::string& workFolder() const { return work_.path(); }

  GameState& state() { return *state_; }

private:
  class Driver;

  // One pass of the loop, its picture read back before it is swapped out when asked.
  bool step(bool readBack);
  void readBack();

  TempDir work_;
  std::unique_ptr<ScopedCwd> cwd_;
  LogCapture log_;
  std::unique_ptr<Config::Store> store_;
  std::unique_ptr<Config::Settings> settings_;
  std::unique_ptr<I18n> i18n_;
  GLFWwindow* window_ = nullptr;
  std::unique_ptr<RenderWindow> renderWindow_;
  std::unique_ptr<Pak::Atlas> atlas_;
  RecordingAudio audio_;
  Heaps::HeapProfiler profiler_{false, 100};
  std::unique_ptr<GameState> state_;
  std::unique_ptr<Driver> driver_;
  std::vector<std::pair<int, bool>> pending_;
  Picture picture_;
  int frames_ = 0;
  bool ended_ = false;
};

} // namespace Velkor::Tests
