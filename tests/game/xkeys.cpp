#include "xkeys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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
  XRaiseWindow(dpy(display_), window);
  XSetInputFocus(dpy(display_), window, RevertToParent, CurrentTime);
  XSync(dpy(display_), False);
}

void XSession::key(unsigned long keysym, bool down) const {
  const KeyCode code = XKeysymToKeycode(dpy(display_), keysym);
  XTestFakeKeyEvent(dpy(display_), code, down ? True : False, CurrentTime);
  XSync(dpy(display_), False);
}

Capture XSession::capture(unsigned long window) const {
  Capture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(dpy(display_), window, &attributes) || attributes.map_state != IsViewable) return picture;
  XImage* image =
      XGetImage(dpy(display_), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[static_cast<size_t>(y) * picture.width + x] =
          static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff);
  XDestroyImage(image);
  return picture;
}

} // namespace Velkor::Tests
