/*
 * Assembles the game around a hidden window and runs it one frame at a time on a clock that counts
 * frames. press and release queue keys, and the next step hands them to the driver, renders, reads
 * the picture back if asked and swaps the buffers. frame, look and the waiting methods all go
 * through that step, which does nothing more once the game has ended. Construction and teardown
 * follow a fixed order, because the game state and the driver hold plain pointers to the window,
 * the atlas and the audio recorder.
 */
#include "support/gameharness.h"

#include "game/gamestate.h"
#include "game/levelgame.h"
#include "game/setup.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "profile/profileapi.h"
#include "render/renderwindow.h"
#include "resources/atlas.h"
#include "resources/i18n.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>
#include <boost/filesystem.hpp>

#include <algorithm>

namespace Velkor::Tests {

// The frame driver on a clock of its own: one fixed step a frame.
class GameHarness::Driver : public LevelGame {
public:
  Driver(GLFWwindow* window, GameState* state, Heaps::HeapProfiler* profiler)
      : LevelGame(window, state, profiler), window_(window) {}

  // What the game does before its first frame, without running its loop: the loop ends
  // before the first frame when the window is already asked to close.
  void begin() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
    start();
    glfwSetWindowShouldClose(window_, GLFW_FALSE);
  }

  // The main loop's body, from its end to its start: the input that came since the last
  // frame, then the frame. Without the picture swapped in, so it can still be read back.
  bool step(const std::vector<std::pair<int, bool>>& keys) {
    glfwPollEvents();
    for (const auto& [key, down] : keys) {
      // What GLFW's key callback does.
      keyboardActivity();
      if (down) keyboardMonitor().onKeyPressed(KeyInput(key));
      else keyboardMonitor().onKeyReleased(KeyInput(key));
    }
    // Raised after the queued keys are in the monitor, so that a key pressed between two frames
    // takes effect in this one.
    raiseKeyboardEvents();
    raiseJoystickEvents();
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    // Counted before rendering, so the frame sees a clock exactly one step later than the last.
    ++frames_;
    return LevelGame::render();
  }

protected:
  // Multiplying the count avoids the rounding error that adding up steps would gather: after 30
  // frames the clock stands at 1 s, however long they really took.
  double now() const override { return frames_ * STEP; }

private:
  GLFWwindow* window_;
  int frames_ = 0;
};

namespace {

// Links the entries one by one and leaves out "screenshots", so that a folder of that name in the
// work folder is not a link into the shared sample content.
void LinkContent(const std::string& work) {
  for (boost::filesystem::directory_iterator it(DUSK_SAMPLE_CONTENT), end; it != end; ++it)
    if (it->path().filename() != "screenshots")
      boost::filesystem::create_symlink(it->path(), boost::filesystem::path(work) / it->path().filename());
}

} // namespace

GameHarness::GameHarness(const std::string& userFolder, const std::string& level) {
  LinkContent(work_.path());
  // The working folder changes once the links are in place, since relative paths such as
  // "data/config.json" and "resources.pak" below are found through them.
  cwd_ = std::make_unique<ScopedCwd>(work_.path());
  const std::wstring user = Utf8::ToWide(userFolder);
  UserData::OverridePath(userFolder);

  Config::Store::DestroyCurrentContext();
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  store_ = std::make_unique<Config::Store>(user);
  ProfileApi::UsePath(user);
  ProfileApi::UseConfiguration("data/config.json");
  SetupHeaps(&profiler_);
  settings_ = store_->createWritableSettings();
  settings_->flush();
  i18n_ = std::make_unique<I18n>(I18n::ReadLanguages(), Intl::DEFAULT_LANG);
  i18n_->lang(settings_->gameplayParams().Lang);

  // The test display's screen is the only size it offers: the game takes it.
  Config::WindowParams params = settings_->windowParams();
  if (params.Width != WIDTH || params.Height != HEIGHT) {
    params.Width = WIDTH;
    params.Height = HEIGHT;
    settings_->saveWindowParams(params);
  }
  // Set after any saving above, so windowed mode applies to this window without being written to
  // the settings by that call.
  params.Fullscreen = false;
  if (glfwInit() != GLFW_TRUE) throw std::runtime_error("GLFW did not start");
  // Hints count for windows created later, and glfwInit resets them, so this has to stand between
  // the two calls.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  window_ = CreateRenderWindow(params, "Duskspire");
  renderWindow_ = std::make_unique<RenderWindow>(window_);
  atlas_ = Pak::Atlas::Parse("resources.pak");
  const Config::AudioParams volumes = settings_->audioParams();
  audio_.volume(AudioVolume::MASTER, volumes.MasterVolume);
  audio_.volume(AudioVolume::MUSIC, volumes.MusicVolume);
  audio_.volume(AudioVolume::EFFECTS, volumes.FxVolume);

  if (level.empty()) state_ = std::make_unique<GameState>(atlas_.get(), &audio_, renderWindow_.get(), i18n_.get());
  else state_ = std::make_unique<GameState>(atlas_.get(), &audio_, renderWindow_.get(), i18n_.get(), level);
  driver_ = std::make_unique<Driver>(window_, state_.get(), &profiler_);
  driver_->begin();
}

GameHarness::~GameHarness() {
  // The state and the driver go while the window, atlas and audio they point to still exist; the
  // window then goes before GLFW is shut down.
  close();
  renderWindow_.reset();
  if (window_ != nullptr) glfwDestroyWindow(window_);
  glfwTerminate();
  atlas_.reset();
  settings_.reset();
  store_.reset();
  Config::Store::DestroyCurrentContext();
  ProfileApi::ClearConfiguration();
  UserData::OverridePath(UserFolder());
}

bool GameHarness::step(bool pictured) {
  if (ended_ || !driver_) return false;
  // Emptying the queue as it is read delivers each key event once, in the order it was queued.
  const std::vector<std::pair<int, bool>> keys = std::exchange(pending_, {});
  ++frames_;
  ended_ = !driver_->step(keys);
  // Has to come before the swap, after which the back buffer's contents are undefined.
  if (pictured) readBack();
  glfwSwapBuffers(window_);
  return !ended_;
}

bool GameHarness::frame() { return step(false); }

// Stops early when the game ends, so fewer than count frames may pass.
void GameHarness::advance(int count) {
  for (int i = 0; i < count && frame(); ++i) {
  }
}

// The condition is asked before each frame and once more at the end, so a limit of 0 is a plain
// check and a condition met by the last frame still counts.
bool GameHarness::until(const std::function<bool()>& condition, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (condition()) return true;
    if (!frame()) break;
  }
  return condition();
}

void GameHarness::readBack() {
  picture_.width = WIDTH;
  picture_.height = HEIGHT;
  std::vector<unsigned char> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, matching the buffer of WIDTH * HEIGHT * 3 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  picture_.pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT);
  for (int y = 0; y < HEIGHT; ++y) {
    // OpenGL delivers the bottom row first, so the picture's row 0 is taken from row 1023. Bytes
    // 0x12, 0x34, 0x56 become the pixel 0x123456.
    const unsigned char* row = &rgb[static_cast<size_t>(HEIGHT - 1 - y) * WIDTH * 3];
    for (int x = 0; x < WIDTH; ++x)
      picture_.pixels[static_cast<size_t>(y) * WIDTH + x] =
          static_cast<uint32_t>(row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
  }
}

// The reference is to the one stored picture, which the next look overwrites; copy it to compare
// two frames. Once the game has ended, the last picture is returned again.
const Picture& GameHarness::look() {
  step(true);
  return picture_;
}

// Unlike until, this runs a frame before it first asks, because a picture is needed to judge.
bool GameHarness::untilShown(const std::function<bool(const Picture&)>& condition, int limit) {
  for (int i = 0; i < limit && !ended_; ++i)
    if (condition(look())) return true;
  return false;
}

void GameHarness::press(int key) { pending_.emplace_back(key, true); }

void GameHarness::release(int key) { pending_.emplace_back(key, false); }

// The release is queued and reaches the game with the next frame, so a tap at the very end of a
// test leaves the key down.
void GameHarness::tap(int key) {
  press(key);
  frame();
  release(key);
}

// If the condition holds at once, no frame runs here, and the press and the release arrive
// together in the next one.
bool GameHarness::hold(int key, const std::function<bool()>& condition, int limit) {
  press(key);
  const bool held = until(condition, limit);
  release(key);
  return held;
}

bool GameHarness::holdShown(int key, const std::function<bool(const Picture&)>& condition, int limit) {
  press(key);
  const bool held = untilShown(condition, limit);
  release(key);
  return held;
}

void GameHarness::close() {
  // Makes a second call harmless, as when a test closes the game and the destructor then closes it
  // again. After closing, frames return false and state() must not be used.
  if (!driver_) return;
  // As the game ends: the frame driver, then the game state, then settings a full folder
  // kept from the file.
  driver_.reset();
  state_.reset();
  settings_->writeUnsaved();
}

std::vector<std::string> GameHarness::errors() const {
  std::vector<std::string> found;
  for (const std::string& line : log_.lines())
    if (line.find("[error]") != std::string::npos) found.push_back(line);
  return found;
}

std::vector<std::string> GameHarness::screenshots() const {
  std::vector<std::string> files;
  // With an error code, a folder that does not exist yet gives an empty list instead of an
  // exception.
  boost::system::error_code ec;
  for (boost::filesystem::directory_iterator it(work_.path() + "/screenshots", ec), end; !ec && it != end; ++it)
    if (it->path().extension() == ".png") files.push_back(it->path().string());
  // Directory order is unspecified, so sorting is what makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace Velkor::Tests
