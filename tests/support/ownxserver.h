#pragma once

#include <string>
#include <sys/types.h>

namespace Velkor::Tests {

// An X server (Xvfb) of the test's own: its keyboard focus, pointer and windows belong to
// no other test, so whole-game tests that type into a window can run side by side.
class OwnXServer {
public:
  // Starts Xvfb with one screen of this size at 24 bits, and waits until it takes
  // connections.
  OwnXServer(int width, int height);
  ~OwnXServer();
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  bool running() const { return !name_.empty(); }
  // The display's name for DISPLAY (":N"); empty when the server did not start.
  const std::string& name() const { return name_; }
  // Why the server did not start.
  const std::string& error() const { return error_; }

private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};

// Points DISPLAY at a display for its lifetime; the former value comes back after. An empty
// name leaves DISPLAY as it is.
class ScopedDisplay {
public:
  explicit ScopedDisplay(const std::string& name);
  ~ScopedDisplay();
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
  bool active_ = false;
  bool had_ = false;
  std::string former_;
};

} // namespace Velkor::Tests
