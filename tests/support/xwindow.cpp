#include "support/xwindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <functional>

namespace Velkor::Tests {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }

unsigned long search(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    const bool match = title == name;
    XFree(name);
    if (match) return window;
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) found = search(display, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}
} // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
  // A window may vanish between two requests; that is not an error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

unsigned long XDisplay::findWindow(const std::string& title) const {
  if (display_ == nullptr) return 0;
  return search(dpy(display_), DefaultRootWindow(dpy(display_)), title);
}

void XDisplay::requestClose(unsigned long window) const {
  Display* d = dpy(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &event);
  XFlush(d);
}

bool XDisplay::showsAnything(unsigned long window) const {
  Display* d = dpy(display_);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(d, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool any = false;
  for (int y = 0; y < attributes.height && !any; y += 4)
    for (int x = 0; x < attributes.width && !any; x += 4) any = (XGetPixel(image, x, y) & 0xffffff) != 0;
  XDestroyImage(image);
  return any;
}

} // namespace Velkor::Tests
