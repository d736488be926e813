#include "xkeys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <cmath>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace Velkor::Tests {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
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

GameChanges::GameChanges(unsigned long window, const std::string& folder)
    : display_(XOpenDisplay(nullptr)), folder_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // The window and its damage go when the game ends, maybe before this does.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  if (folder_ >= 0) inotify_add_watch(folder_, folder.c_str(), IN_MODIFY | IN_CREATE | IN_MOVED_TO);
  int event = 0, error = 0;
  if (display_ != nullptr && XDamageQueryExtension(dpy(display_), &event, &error)) {
    damage_ = XDamageCreate(dpy(display_), window, XDamageReportNonEmpty);
    XSync(dpy(display_), False);
  }
}

GameChanges::~GameChanges() {
  if (folder_ >= 0) close(folder_);
  if (display_ == nullptr) return;
  if (damage_ != 0) XDamageDestroy(dpy(display_), damage_);
  XCloseDisplay(dpy(display_));
}

bool GameChanges::drawn() {
  if (display_ == nullptr) return false;
  bool any = false;
  while (XPending(dpy(display_)) > 0) {
    XEvent event;
    XNextEvent(dpy(display_), &event);
    any = true;
  }
  // A report comes once the damage is new; cleared, the next frame reports again.
  if (any && damage_ != 0) XDamageSubtract(dpy(display_), damage_, None, None);
  XFlush(dpy(display_));
  return any;
}

void GameChanges::wait(double seconds) {
  if (drawn()) return;
  pollfd sources[2];
  nfds_t count = 0;
  if (display_ != nullptr) sources[count++] = {ConnectionNumber(dpy(display_)), POLLIN, 0};
  if (folder_ >= 0) sources[count++] = {folder_, POLLIN, 0};
  ::poll(sources, count, static_cast<int>(std::ceil(seconds * 1000.0)));
  if (folder_ >= 0) {
    char events[4096];
    while (read(folder_, events, sizeof(events)) > 0) {
    }
  }
  drawn();
}

} // namespace Velkor::Tests
