/*
 * Opens the game window with its OpenGL context, applies display settings to it and reports its
 * size and the monitor's resolutions. GetMonitor() turns the full-screen setting into a monitor or
 * null, and GLFW reads null as windowed, so creating and updating need no separate windowed path.
 * CreateRenderWindow() has to run first: it starts GLFW, which the other calls here rely on.
 */
#include "render/renderwindow.h"

#include "core/config.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "core/stopwatch.h"
#include "core/userdata.h"
#include "render/screenshot.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <set>
#include <utility>

namespace Velkor {

namespace {

std::string monitorString(GLFWmonitor* monitor) {
  const GLFWvidmode* mode = glfwGetVideoMode(monitor);
  return std::string(glfwGetMonitorName(monitor)) + " @ " + std::to_string(mode->width) + "x" +
         std::to_string(mode->height);
}

// Null means windowed, but full screen also gives null when GLFW reports no primary monitor, so
// that case falls back to a window. The list of monitors is only logged and does not affect the
// choice.
GLFWmonitor* GetMonitor(bool fullscreen) {
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  Log::Write(Log::debug, "Found " + std::to_string(count) + " monitors, listed below:");
  for (int i = 0; i < count; ++i) Log::Write(Log::debug, monitorString(monitors[i]));

  GLFWmonitor* primary = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  if (primary != nullptr) {
    Log::Write(Log::debug, "Determined primary monitor as:");
    Log::Write(Log::debug, monitorString(primary));
    return primary;
  }
  Log::Write(Log::debug, "No primary monitor found - the game is most likely running in windowed mode");
  return nullptr;
}

// The swap interval belongs to the current context, so one must be current first. With 1 a buffer
// swap waits for a screen refresh, with 0 it does not.
void SetVSync(bool on) {
  Log::Write(Log::info, on ? "VSync is ON" : "VSync is OFF");
  glfwSwapInterval(on ? 1 : 0);
}

// glfwGetError() also clears the error, so a second call for the same failure would return the
// fallback text.
std::string GlfwErrorText() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description != nullptr ? description : "no reason given";
}

} // namespace

GLFWwindow* CreateRenderWindow(const Config::WindowParams& params, const std::string& title) {
  Log::Write(Log::debug, "Creating initial render window");
  if (glfwInit() != GLFW_TRUE) throw InitFailedException();

  GLFWmonitor* monitor = GetMonitor(params.Fullscreen);
  if (monitor != nullptr) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    Log::Write(Log::debug, "Resolution: " + std::to_string(mode->width) + "x" + std::to_string(mode->height));
    Log::Write(Log::debug, "Refresh rate: " + std::to_string(mode->refreshRate));
    Log::Write(Log::debug, "Bits (r, g, b): (" + std::to_string(mode->redBits) + ", " +
                               std::to_string(mode->greenBits) + ", " + std::to_string(mode->blueBits) + ")");
    // Hints affect only windows created after them. Copying the desktop mode's values lets GLFW
    // keep that mode, without a switch, when the requested size matches it too.
    glfwWindowHint(GLFW_RED_BITS, mode->redBits);
    glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
  }

  // Every frame is drawn into the off-screen image, which has a depth buffer of its own; the
  // window only ever takes that image in one opaque pass, so depth and stencil there would
  // be memory the size of the window for nothing.
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  GLFWwindow* window = glfwCreateWindow(params.Width, params.Height, title.c_str(), monitor, nullptr);
  if (window == nullptr) {
    throw EngineException("Could not create the " + std::to_string(params.Width) + "x" +
                          std::to_string(params.Height) + " game window with an OpenGL context: " +
                          GlfwErrorText());
  }
  // The loader resolves OpenGL entry points for whichever context is current.
  glfwMakeContextCurrent(window);

  if (epoxy_has_gl_extension("GL_EXT_framebuffer_object"))
    Log::Write(Log::info, "Framebuffer extension is supported");
  else
    Log::Write(Log::warn, "Framebuffer extension is NOT supported");

  SetVSync(params.VSync);
  return window;
}

void UpdateRenderWindow(GLFWwindow* window) {
  Log::Write(Log::debug, "Refreshing render window");
  const Config::Store store(UserData::Path());
  const Config::WindowParams params = store.createWritableSettings()->windowParams();

  GLFWmonitor* monitor = GetMonitor(params.Fullscreen);
  int x = 0;
  int y = 0;
  // GLFW uses the position only for a windowed result, so passing the present one keeps a resized
  // window where it is.
  glfwGetWindowPos(window, &x, &y);
  glfwSetWindowMonitor(window, monitor, x, y, params.Width, params.Height, GLFW_DONT_CARE);
  SetVSync(params.VSync);
}

RenderWindow::RenderWindow(GLFWwindow* window) : window_(window) {}

void RenderWindow::getWindowSize(int* width, int* height) const {
  glfwGetWindowSize(window_, width, height);
}

void RenderWindow::refresh() {
  UpdateRenderWindow(window_);
}

void RenderWindow::screenshot() {
  int width = 0;
  int height = 0;
  // Reading pixels needs the framebuffer size, not the window size, which is in screen
  // coordinates: at a display scale of 2 a 1280x720 window can have 2560x1440 pixels.
  glfwGetFramebufferSize(window_, &width, &height);
  Screenshot::Take(width, height);
}

std::vector<VideoMode> RenderWindow::resolutions() const {
  Log::Write(Log::trace, "Starting video mode enumeration");
  const Debug::Stopwatch stopwatch;
  const auto elapsed = [&stopwatch] { return std::to_string(stopwatch.elapsedMilliseconds()); };

  // A windowed window belongs to no monitor, so the primary one stands in. With neither, count
  // stays 0 and the result is empty.
  GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
  if (monitor == nullptr) monitor = glfwGetPrimaryMonitor();
  Log::Write(Log::trace, "Got monitor handle. Time elapsed: " + elapsed() + " ms");

  int count = 0;
  const GLFWvidmode* modes = monitor != nullptr ? glfwGetVideoModes(monitor, &count) : nullptr;
  Log::Write(Log::trace, "Got list of supported video modes. Time elapsed: " + elapsed() + " ms");
  Log::Write(Log::info, "Found " + std::to_string(count) + " video modes.");
  Log::Write(Log::trace, "Video modes:");

  // GLFW can list one size several times, so 1920x1080 at 60 and 144 Hz is kept once. The set only
  // detects repeats; the vector keeps GLFW's order.
  std::set<std::pair<int, int>> seen;
  std::vector<VideoMode> result;
  for (int i = 0; i < count; ++i) {
    if (!seen.insert({modes[i].width, modes[i].height}).second) continue;
    Log::Write(Log::trace, "    " + std::to_string(modes[i].width) + "x" + std::to_string(modes[i].height));
    result.push_back(VideoMode{modes[i].width, modes[i].height});
  }
  Log::Write(Log::trace, "Excluding duplicates, we found " + std::to_string(result.size()) + " video modes.");
  Log::Write(Log::trace, "Video mode enumeration done in " + elapsed() + " ms");
  return result;
}

} // namespace Velkor
