/*
 * Lowers the soft file size limit to 64 bytes while the object lives, then restores the limit and
 * the signal handler.
 */
#include "support/fulldisk.h"

#include <csignal>

namespace Velkor::Tests {

FullDisk::FullDisk() {
  getrlimit(RLIMIT_FSIZE, &saved_);
  // Exceeding the limit raises SIGXFSZ, which by default ends the process; with the signal ignored
  // the write returns an error instead.
  previous_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved_;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
}

FullDisk::~FullDisk() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, previous_);
}

} // namespace Velkor::Tests
