/*
 * Runs the game as a child process, times its window from a stamp taken just before the fork, and
 * collects how it ended. The constructor sets the pid the later methods work on. Both frame waits
 * go through one polling loop and differ in the test they hand it. That loop only peeks at an
 * ended child, so wait() can still collect the status. Once wait() has reaped the child the pid is
 * -1, which makes usageNow() return false and leaves the destructor nothing to kill.
 */
#include "support/gameprocess.h"

#include "support/xwindow.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <poll.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Velkor::Tests {

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Polling interval while waiting for the child's window; not a timing assumption of any test.
void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

// Readable once the child has ended, so its end is waited on rather than polled for; -1 where
// the kernel refuses one.
int ExitDescriptor(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Blocks until the descriptor says the child ended or the deadline passes.
void AwaitExit(int descriptor, double deadline) {
  pollfd ended{descriptor, POLLIN, 0};
  // The time left is worked out anew each round, so a signal that interrupts poll does not stretch
  // the deadline.
  for (double left = deadline - now(); left > 0; left = deadline - now()) {
    // The cast rounds down, so 0.4 ms left would become a zero timeout and spin; the added 1 makes
    // it a 1 ms sleep.
    const int polled = poll(&ended, 1, static_cast<int>(left * 1000) + 1);
    if (polled > 0 || (polled < 0 && errno != EINTR)) return;
  }
}

} // namespace

GameProcess::GameProcess(const std::string& executable, const std::string& workingFolder,
                         const std::string& userFolder, const std::vector<std::string>& arguments) {
  started_ = now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The child leaves through _exit, so it neither returns into the test program nor flushes its
    // copy of the parent's buffers. wait() then reports a plain exit with code 127.
    if (chdir(workingFolder.c_str()) != 0) _exit(127);
    setenv("DUSK_TEST_USER_FOLDER", userFolder.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  exitFd_ = ExitDescriptor(pid_);
}

GameProcess::~GameProcess() {
  if (exitFd_ >= 0) close(exitFd_);
  if (pid_ > 0) {
    // SIGKILL cannot be caught, so the blocking waitpid after it comes back, and no zombie is left
    // behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

unsigned long GameProcess::waitForFirstFrame(double timeoutSeconds) {
  return waitForWindow(
      timeoutSeconds, [](const XDisplay& display, unsigned long window) { return display.showsAnything(window); },
      &firstFrame_);
}

unsigned long GameProcess::waitForFirstPresent(double timeoutSeconds, unsigned long background) {
  unsigned long painted = 0;
  return waitForWindow(
      timeoutSeconds,
      [&painted, background](const XDisplay& display, unsigned long window) {
        // The first sight of a window only paints it; the comparison starts with the next poll. A
        // window with another id is painted afresh before it is compared.
        if (painted != window) {
          display.paintBackground(window, background);
          painted = window;
          return false;
        }
        return display.showsOtherThan(window, background);
      },
      &firstPresent_);
}

unsigned long GameProcess::waitForWindow(double timeoutSeconds, const std::function<bool(const XDisplay&, unsigned long)>& shows,
                                         double* seconds) {
  XDisplay display;
  if (!display.open()) return 0;
  const double deadline = now() + timeoutSeconds;
  while (now() < deadline) {
    // With WNOHANG, waitid also returns 0 while the child still runs. Only a nonzero si_pid means
    // it ended, so the structure starts zeroed.
    siginfo_t info{};
    // Ended early: leave it unreaped for wait() to report.
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) return 0;
    const unsigned long window = display.findWindow(title_, pid_);
    if (window != 0 && shows(display, window)) {
      *seconds = now() - started_;
      return window;
    }
    pause();
  }
  return 0;
}

void GameProcess::requestClose(unsigned long window) {
  XDisplay display;
  if (display.open()) display.requestClose(window);
}

bool GameProcess::usageNow(Usage* usage) const {
  if (pid_ <= 0) return false;
  const std::string folder = "/proc/" + std::to_string(pid_) + "/";
  std::ifstream statFile(folder + "stat");
  std::string stat;
  if (!std::getline(statFile, stat)) return false;
  // The name in brackets may hold spaces: the fields are counted after its closing bracket,
  // from the state (field 3) on; utime and stime are fields 14 and 15.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long ticks[2] = {0, 0};
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks[number - 14] = std::stoull(field);
  }
  const long perSecond = sysconf(_SC_CLK_TCK);
  // A line that ends before field 15 leaves the stream failed, and the ticks are not used.
  if (!fields || perSecond <= 0) return false;
  // At 100 ticks per second, 150 user and 50 system ticks give 2.0 seconds.
  usage->cpuSeconds = static_cast<double>(ticks[0] + ticks[1]) / static_cast<double>(perSecond);
  std::ifstream status(folder + "status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      // "VmHWM:" is six characters; stol skips the blanks after it and stops at the unit.
      usage->peakKilobytes = std::stol(line.substr(6));
      return true;
    }
  }
  return false;
}

GameProcess::Exit GameProcess::wait(double timeoutSeconds) {
  Exit result;
  const double deadline = now() + timeoutSeconds;
  int status = 0;
  rusage usage{};
  pid_t done = 0;
  if (exitFd_ >= 0) {
    AwaitExit(exitFd_, deadline);
    // WNOHANG because AwaitExit also returns on a passed deadline; a result of 0 then means the
    // child still runs and leads to the kill below.
    done = wait4(pid_, &status, WNOHANG, &usage);
  } else {
    while ((done = wait4(pid_, &status, WNOHANG, &usage)) == 0 && now() < deadline) pause();
  }
  if (done == 0) {
    kill(pid_, SIGKILL);
    wait4(pid_, &status, 0, &usage);
  }
  pid_ = -1;
  result.exited = WIFEXITED(status);
  // A child killed on time-out shows up here as exited false with code 9, the number of SIGKILL.
  result.code = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.peakKilobytes = usage.ru_maxrss;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return result;
}

} // namespace Velkor::Tests
