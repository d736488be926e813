#pragma once

#include "support/poll.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Velkor::Tests {

class XDisplay;

// The game executable run as a child process in a working folder, with its per-user
// folder pointed at a test folder.
class GameProcess {
public:
  GameProcess(const std::string& executable, const std::string& workingFolder, const std::string& userFolder,
              const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits up to timeoutSeconds for the window to show a first frame; its X id or 0.
  unsigned long waitForFirstFrame(double timeoutSeconds);
  // Seconds from the start to the first frame seen by waitForFirstFrame.
  double secondsToFirstFrame() const { return firstFrame_; }
  // Waits up to timeoutSeconds for the window's first presented frame, black or not: once the
  // window is there it is painted in background, and the first frame is the first time it
  // shows anything else (a frame presented before that paint is missed: the next one counts).
  // Its X id or 0.
  unsigned long waitForFirstPresent(double timeoutSeconds, unsigned long background);
  // Seconds from the start to the frame seen by waitForFirstPresent.
  double secondsToFirstPresent() const { return firstPresent_; }
  void requestClose(unsigned long window);
  // The title the waits look for ("Duskspire" unless set; the start-up benchmark runs a peer).
  void windowTitle(const std::string& title) { title_ = title; }

  struct Exit {
    bool exited = false;  // false: ended by a signal
    int code = 0;         // exit status or signal number
    long peakKilobytes = 0;
    double cpuSeconds = 0.0;  // user and system time of all its threads
  };
  // Waits up to timeoutSeconds; kills the process when it has not ended by then.
  Exit wait(double timeoutSeconds);

  // What the running process has used so far, from /proc; false when it cannot be read.
  // Processor time counts in the kernel's ticks (10 ms here).
  struct Usage {
    double cpuSeconds = 0.0;  // user and system time of all its threads, ended ones too
    long peakKilobytes = 0;   // peak resident memory so far
  };
  bool usageNow(Usage* usage) const;

private:
  unsigned long waitForWindow(double timeoutSeconds, const std::function<bool(const XDisplay&, unsigned long)>& shows, double* seconds);

  std::string title_ = "Duskspire";
  pid_t pid_ = -1;
  int exitFd_ = -1;  // a pidfd of the child, or -1
  double started_ = 0.0;
  double firstFrame_ = 0.0;
  double firstPresent_ = 0.0;
};

} // namespace Velkor::Tests
