/*
 * Finds, closes, paints and reads the windows of other processes over one X connection, held for
 * the object's lifetime. The connection is kept as void* so that the header needs no Xlib, and dpy
 * turns it back. A window id usually comes from findWindow and goes into the other calls. The
 * search and the two size queries answer even without a display; the calls that close, paint or
 * read pixels need open() to be true first.
 */
#include "support/xwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <functional>
#include <limits>

namespace Velkor::Tests {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }

// The process id a client declared for its window, or 0.
long windowPid(Display* display, Window window) {
  Atom type;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  long pid = 0;
  // Xlib hands out format 32 data as an array of long, even where long has 64 bits, hence the cast
  // below. A missing property or another type or format leaves the pid at 0.
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && count == 1 && format == 32)
    pid = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return pid;
}

// Walks the window tree depth first, testing a window before its children, and stops at the first
// match. The title must be equal as a whole; a pid of 0 accepts the window of any process.
unsigned long search(Display* display, Window window, const std::string& title, long pid) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    const bool match = title == name && (pid == 0 || windowPid(display, window) == pid);
    // Xlib allocated the name, so it is freed after the comparison and before either way out.
    XFree(name);
    if (match) return window;
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) found = search(display, children[i], title, pid);
  if (children != nullptr) XFree(children);
  return found;
}
} // namespace

// A null name makes Xlib take the display from the DISPLAY variable; without a connection the
// result is null. The error handler set below holds for the whole process and replaces Xlib's
// default, which would end it.
XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
  // A window may vanish between two requests; that is not an error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

unsigned long XDisplay::findWindow(const std::string& title, long pid) const {
  if (display_ == nullptr) return 0;
  return search(dpy(display_), DefaultRootWindow(dpy(display_)), title, pid);
}

void XDisplay::requestClose(unsigned long window) const {
  Display* d = dpy(display_);
  XEvent event{};
  // This is the WM_DELETE_WINDOW message of the window manager protocol: the window is not
  // destroyed here, its owner decides what to do.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that created the window.
  XSendEvent(d, window, False, NoEventMask, &event);
  // Xlib buffers requests, so without the flush the message could stay here while the caller waits
  // for the game to end.
  XFlush(d);
}

namespace {
// Whether any sampled pixel of the window's part on the screen (of at most its first side x
// side pixels) is not rgb.
bool AnyPixelOtherThan(Display* d, unsigned long window, unsigned long rgb, int side) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable) return false;
  // Only what lies on the screen can be read; a window larger than the screen is clipped.
  XWindowAttributes root;
  int left = 0, top = 0;
  Window child;
  if (!XGetWindowAttributes(d, attributes.root, &root) ||
      !XTranslateCoordinates(d, window, attributes.root, 0, 0, &left, &top, &child))
    return false;
  // left and top are the window's origin on the screen, negative when it starts outside. For a
  // window 800 wide at left -100 on a screen 1024 wide, with a side of 64, x0 is 100 and x1 is
  // min(800, 1124, 164) = 164.
  const int x0 = std::max(0, -left), y0 = std::max(0, -top);
  const int x1 = std::min({attributes.width, root.width - left, x0 + side});
  const int y1 = std::min({attributes.height, root.height - top, y0 + side});
  if (x1 <= x0 || y1 <= y0) return false;
  XImage* image = XGetImage(d, window, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool any = false;
  // Every fourth pixel in both directions is enough: a 64 x 64 corner takes at most 256 reads. The
  // mask drops what lies above the 24 colour bits.
  for (int y = 0; y < y1 - y0 && !any; y += 4)
    for (int x = 0; x < x1 - x0 && !any; x += 4) any = (XGetPixel(image, x, y) & 0xffffff) != rgb;
  XDestroyImage(image);
  return any;
}
} // namespace

bool XDisplay::showsAnything(unsigned long window) const {
  return AnyPixelOtherThan(dpy(display_), window, 0, std::numeric_limits<int>::max());
}

bool XDisplay::showsOtherThan(unsigned long window, unsigned long rgb) const {
  // A presented frame covers the whole window: a corner tells, and reading it stays cheap.
  return AnyPixelOtherThan(dpy(display_), window, rgb, 64);
}

void XDisplay::paintBackground(unsigned long window, unsigned long rgb) const {
  Display* d = dpy(display_);
  // Setting the background changes nothing on the screen yet; clearing the window fills it with
  // the new colour.
  XSetWindowBackground(d, window, rgb);
  XClearWindow(d, window);
  // Waits until the server has handled both requests, so a later showsOtherThan with the same rgb
  // starts from the painted window.
  XSync(d, False);
}

bool XDisplay::windowSize(unsigned long window, int* width, int* height) const {
  XWindowAttributes attributes;
  // On failure width and height are left untouched, so callers must look at the result first.
  if (display_ == nullptr || !XGetWindowAttributes(dpy(display_), window, &attributes)) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

bool XDisplay::screenSize(int* width, int* height) const {
  if (display_ == nullptr) return false;
  *width = DisplayWidth(dpy(display_), DefaultScreen(dpy(display_)));
  *height = DisplayHeight(dpy(display_), DefaultScreen(dpy(display_)));
  return true;
}

} // namespace Velkor::Tests
