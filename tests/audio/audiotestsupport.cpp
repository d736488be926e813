/*
 * Polls a condition, yielding the thread between tries, until it holds or the time limit passes;
 * even a zero limit tests it once.
 */
#include "audiotestsupport.h"

#include "core/logger.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <thread>

namespace Velkor::Tests {

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

} // namespace Velkor::Tests
