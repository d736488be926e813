#include "support/ownxserver.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velkor::Tests {

namespace {

// Generous: Xvfb compiles its keymap as it starts, which a loaded machine can make slow. A
// start that works never waits that long.
constexpr int START_TIMEOUT_MS = 60000;

} // namespace

OwnXServer::OwnXServer(int width, int height) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(ready[1]);
  pid_ = fork();
  if (pid_ == 0) {
    // Only the end Xvfb writes the display number to stays open across exec.
    fcntl(ready[1], F_SETFD, 0);
    // A test process killed on a time-out takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // It warns of its keymap and its socket folder on every start.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    // -noreset: the server otherwise resets whenever its last client leaves, and a client
    // connecting meanwhile finds no display.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  if (pid_ < 0) {
    close(ready[0]);
    error_ = "fork failed";
    return;
  }
  // Xvfb writes the number once it listens; the pipe ends without one when it exits.
  std::string number;
  bool done = false;
  while (!done) {
    pollfd wait{ready[0], POLLIN, 0};
    const int polled = poll(&wait, 1, START_TIMEOUT_MS);
    if (polled < 0 && errno == EINTR) continue;
    char c = 0;
    if (polled <= 0 || read(ready[0], &c, 1) != 1) break;
    if (c == '\n') done = true;
    else number += c;
  }
  close(ready[0]);
  if (!done || number.empty()) {
    error_ = "Xvfb gave no display number (is it installed?)";
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  name_ = ":" + number;
  // A server that turns clients away is no display for the tests.
  Display* display = XOpenDisplay(name_.c_str());
  if (display == nullptr) {
    error_ = "Xvfb on " + name_ + " takes no connection";
    name_.clear();
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  XCloseDisplay(display);
}

OwnXServer::~OwnXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

ScopedDisplay::ScopedDisplay(const std::string& name) : active_(!name.empty()) {
  if (!active_) return;
  const char* former = std::getenv("DISPLAY");
  had_ = former != nullptr;
  if (had_) former_ = former;
  setenv("DISPLAY", name.c_str(), 1);
}

ScopedDisplay::~ScopedDisplay() {
  if (!active_) return;
  if (had_) setenv("DISPLAY", former_.c_str(), 1);
  else unsetenv("DISPLAY");
}

} // namespace Velkor::Tests
