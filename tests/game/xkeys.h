#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velkor::Tests {

// One picture of a window as the X server shows it, 0xRRGGBB per pixel.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A connection of its own to the test display that looks at a window and types into it
// through the XTest extension, as a user at the keyboard would.
class XSession {
public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // False without a display or without the XTest extension.
  bool usable() const;
  // Gives the window the keyboard.
  void focus(unsigned long window) const;
  // Presses (down) or releases a key given by its X key symbol.
  void key(unsigned long keysym, bool down) const;
  // Empty when the window cannot be read.
  Capture capture(unsigned long window) const;

private:
  void* display_;
  bool xtest_ = false;
};

} // namespace Velkor::Tests
