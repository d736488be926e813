#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

namespace Velkor {

namespace Config {
struct WindowParams;
}

// One offered resolution.
struct VideoMode {
  int32_t width = 0;
  int32_t height = 0;
};

// Initialises GLFW, opens the window (full screen on the primary monitor or a
// decorated window) with its OpenGL context current, and applies vertical sync.
// Throws InitFailedException when GLFW cannot start and EngineException when the
// window or its context cannot be made.
GLFWwindow* CreateRenderWindow(const Config::WindowParams& params, const std::string& title);

// Applies the saved window settings to an existing window.
void UpdateRenderWindow(GLFWwindow* window);

// The game window; it does not own the GLFW window (the window loop ends GLFW).
class RenderWindow {
public:
  explicit RenderWindow(GLFWwindow* window);

  void getWindowSize(int* width, int* height) const;
  void refresh();
  // Writes the frame buffer that is bound for reading, at the window's pixel size.
  void screenshot();
  std::vector<VideoMode> resolutions() const;

private:
  GLFWwindow* window_;
};

} // namespace Velkor
