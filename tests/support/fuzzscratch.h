#pragma once

// The fuzz targets' readers take paths: each input is written into one scratch file kept
// in memory. A file on disk that is truncated and rewritten is flushed on every close,
// which made a run wait on the disk for each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace Velkor::Tests {

class FuzzScratch {
public:
  // An unnamed file, opened by its /proc name.
  FuzzScratch() {
    fd_ = memfd_create("dusk-fuzz", 0);
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }

  // A file of that name in a folder of its own, for readers that take a folder.
  explicit FuzzScratch(const std::string& name) {
    std::string folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/dusk-fuzz-XXXXXX");
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    folder_ = folder;
    path_ = folder + "/" + name;
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd_ < 0) std::abort();
  }

  ~FuzzScratch() {
    close(fd_);
    if (!folder_.empty()) {
      unlink(path_.c_str());
      rmdir(folder_.c_str());
    }
  }

  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  // The file holds exactly these bytes afterwards.
  void write(const uint8_t* data, size_t size) const {
    if (ftruncate(fd_, 0) != 0) std::abort();
    for (size_t written = 0; written < size;) {
      const ssize_t n = pwrite(fd_, data + written, size - written, static_cast<off_t>(written));
      if (n <= 0) std::abort();
      written += static_cast<size_t>(n);
    }
  }

  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

private:
  int fd_ = -1;
  std::string path_;
  std::string folder_;
};

} // namespace Velkor::Tests
