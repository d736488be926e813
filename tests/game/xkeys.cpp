#include "xkeys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace Velkor::Tests {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
constexpr std::chrono::milliseconds CAPTURE_INTERVAL{40};
} // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) return;
  int event = 0, error = 0, major = 0, minor = 0;
  xtest_ = XTestQueryExtension(dpy(display_), &event, &error, &major, &minor) != 0;
}

XSession::~XSession() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

bool XSession::usable() const { return display_ != nullptr && xtest_; }

void XSession::focus(unsigned long window) const {
  focused_ = window;
  XRaiseWindow(dpy(display_), window);
  XSetInputFocus(dpy(display_), window, RevertToParent, CurrentTime);
  XSync(dpy(display_), False);
}

void XSession::key(unsigned long keysym, bool down) const {
  if (focused_ != 0) focus(focused_);
  const KeyCode code = XKeysymToKeycode(dpy(display_), keysym);
  XTestFakeKeyEvent(dpy(display_), code, down ? True : False, CurrentTime);
  XSync(dpy(display_), False);
}

void XSession::keyRepeat(bool on) const {
  if (on) XAutoRepeatOn(dpy(display_));
  else XAutoRepeatOff(dpy(display_));
  XSync(dpy(display_), False);
}

Capture XSession::capture(unsigned long window) const {
  // Pictures in quick succession would only take the server from the game, which draws
  // through it too: they come no closer than the interval (a polling rate, not a wait for
  // anything the tests look for).
  const auto due = lastCapture_ + CAPTURE_INTERVAL;
  if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  lastCapture_ = std::chrono::steady_clock::now();
  Capture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(dpy(display_), window, &attributes) || attributes.map_state != IsViewable) return picture;
  // Windows that other tests open on the same display may lie over it; raised, it shows its
  // own pixels again from its next frame on.
  XRaiseWindow(dpy(display_), window);
  XSync(dpy(display_), False);
  XImage* image =
      XGetImage(dpy(display_), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // The usual 24-bit screen keeps a pixel as 0x00RRGGBB in four bytes of the machine's order:
  // its rows are copied as they are, far cheaper than a call a pixel.
  const uint32_t one = 1;
  const int hostOrder = *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
  const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                      image->blue_mask == 0xff && image->byte_order == hostOrder;
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
    if (direct) {
      std::memcpy(row, image->data + static_cast<size_t>(y) * image->bytes_per_line, sizeof(uint32_t) * picture.width);
      for (int x = 0; x < picture.width; ++x) row[x] &= 0xffffff;
    } else {
      for (int x = 0; x < picture.width; ++x) row[x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff);
    }
  }
  XDestroyImage(image);
  return picture;
}

} // namespace Velkor::Tests
