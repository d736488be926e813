#pragma once

#include "support/capture.h"
#include "support/poll.h"

#include <string>

namespace Velkor::Tests {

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
  // Presses (down) or releases a key given by its X key symbol, in the window last focused:
  // other tests' windows on the same display take the focus when they open.
  void key(unsigned long keysym, bool down) const;
  // Turns the display's key repeat on or off, for every client of the display. Off, a key held
  // until the game answers it is one press however long a loaded machine takes to answer.
  void keyRepeat(bool on) const;
  // Empty when the window cannot be read. Raises the window first.
  Capture capture(unsigned long window) const;

private:
  void* display_;
  bool xtest_ = false;
  mutable unsigned long focused_ = 0;
};

// Wakes a wait each time the game's window is drawn and each time a file in the game's
// per-user folder (its log) changes: what the whole-game tests look at changes only then.
class GameChanges : public Wake {
public:
  GameChanges(unsigned long window, const std::string& folder);
  ~GameChanges() override;
  GameChanges(const GameChanges&) = delete;
  GameChanges& operator=(const GameChanges&) = delete;

  void wait(double seconds) override;

private:
  // Takes the window's damage reports and asks for the next; whether there were any.
  bool drawn();

  void* display_;
  unsigned long damage_ = 0;
  int folder_ = -1;
};

} // namespace Velkor::Tests
