#include "support/standin.h"

#include "support/tempdir.h"

#include <atomic>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <fcntl.h>
#include <exception>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Velkor::Tests {

// A reader that opens the pipe the blocking way meets this writer, which goes at once: the
// reader sees an empty file instead of waiting for ever, so a test whose reader lost its
// guard fails on what it reads rather than hanging. It reaches the pipe through a link of
// its own, which stays when the test deletes or replaces the pipe's name.
class StandIn::PipeWriter {
public:
  explicit PipeWriter(const std::string& path) : link_(own_.file("pipe")) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a named pipe at " + path);
    boost::filesystem::create_hard_link(path, link_);
    thread_ = std::thread([this] {
      started_ = true;
      while (!stop_) {
        const int fd = ::open(link_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        else if (errno != EINTR) return;
      }
    });
    // A death test forks while this thread runs, and the child inherits any lock the
    // thread held: a sanitized allocator's, taken while it starts, would stay taken there for
    // good. Parked in its open the thread holds none.
    while (!started_) std::this_thread::yield();
  }

  ~PipeWriter() {
    stop_ = true;
    // A reader lets the writer's waiting open return; it stays open until the writer is gone.
    const int reader = ::open(link_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_.join();
    if (reader >= 0) ::close(reader);
  }

private:
  TempDir own_;
  std::string link_;
  std::atomic<bool> started_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

StandIn::StandIn(Kind kind, const std::string& path, std::size_t limit) : kind_(kind), limit_(limit) {
  switch (kind) {
  case Pipe: writer_ = std::make_unique<PipeWriter>(path); break;
  // Not an endless device: a reader that lost its guard reads nothing here and the test
  // fails on the reason, instead of filling the machine's memory first.
  case Device: boost::filesystem::create_symlink("/dev/null", path); break;
  case Oversized: {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(limit) + 1) == 0;
    if (fd >= 0) ::close(fd);
    if (!sized) throw std::runtime_error("cannot make an oversized file at " + path);
    break;
  }
  }
}

StandIn::~StandIn() = default;

const char* StandIn::what() const {
  switch (kind_) {
  case Pipe: return "a named pipe";
  case Device: return "a link to a device";
  default: return "an oversized file";
  }
}

std::string StandIn::reason() const {
  switch (kind_) {
  case Pipe: return "not a regular file but a named pipe";
  case Device: return "not a regular file but a character device";
  default: return "larger than " + std::to_string(limit_) + " bytes";
  }
}

// Holding the pipe open for reading and writing at once, the test is both the reader a
// writer's open waits for and a writer for a reader's open; the thread empties the pipe so a
// writer never waits for room either.
class DrainedPipe::Drain {
public:
  explicit Drain(const std::string& path) : link_(own_.file("pipe")) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a named pipe at " + path);
    boost::filesystem::create_hard_link(path, link_);
    fd_ = ::open(link_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("cannot open the named pipe at " + path);
    thread_ = std::thread([this] {
      pollfd wait[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      while (true) {
        if (::poll(wait, 2, -1) < 0 && errno != EINTR) return;
        if (wait[1].revents != 0) return;
        if (wait[0].revents != 0) empty();
      }
    });
  }

  ~Drain() {
    const char stop = 0;
    if (::write(stop_[1], &stop, 1) != 1) std::terminate();
    thread_.join();
    ::close(stop_[0]);
    ::close(stop_[1]);
    ::close(fd_);
  }

  std::size_t empty() {
    std::lock_guard<std::mutex> lock(mutex_);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
      if (n > 0) received_ += static_cast<std::size_t>(n);
    return received_;
  }

private:
  TempDir own_;
  std::string link_;
  int fd_ = -1;
  int stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::size_t received_ = 0;
  std::thread thread_;
};

DrainedPipe::DrainedPipe(const std::string& path) : drain_(std::make_unique<Drain>(path)) {}

DrainedPipe::~DrainedPipe() = default;

std::size_t DrainedPipe::received() { return drain_->empty(); }

} // namespace Velkor::Tests
