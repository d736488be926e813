#pragma once

#include <string>

namespace Velkor::Tests {

// Talks to the X display the tests run on, the way a window manager would.
class XDisplay {
public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool open() const { return display_ != nullptr; }
  // The top-level window with this title, or 0; with a process id, only a window that
  // process made (several games may share the display while tests run in parallel).
  unsigned long findWindow(const std::string& title, long pid = 0) const;
  // Asks the window to close, as a window manager's close button does.
  void requestClose(unsigned long window) const;
  // True when any pixel of the window's part on the screen is not black.
  bool showsAnything(unsigned long window) const;
  // True when a pixel of a corner of the window's part on the screen differs from rgb (0xRRGGBB).
  bool showsOtherThan(unsigned long window, unsigned long rgb) const;
  // Gives the window the background rgb and paints it: the window shows it until its owner
  // next presents a frame, whatever that frame holds.
  void paintBackground(unsigned long window, unsigned long rgb) const;
  // The window's size in pixels; false when it cannot be read.
  bool windowSize(unsigned long window, int* width, int* height) const;
  // The size of the default screen in pixels; false without a display.
  bool screenSize(int* width, int* height) const;

private:
  void* display_;
};

} // namespace Velkor::Tests
