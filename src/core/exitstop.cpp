/*
 * Keeps a process-wide list of stop functions, each filed under the address of the Registration
 * that added it. Constructing a Registration adds an entry and destroying it removes the entry,
 * both under one mutex. The first use also installs an exit handler, which runs whatever is still
 * listed.
 */
#include "core/exitstop.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace Velkor::ExitStop {

namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::pair<Registration*, std::function<void()>>> live;
};

void StopAll();

// Made before the exit handler is installed, so it outlives the handler's run.
Registry& TheRegistry() {
  static Registry registry;
  static const bool installed = std::atexit(StopAll) == 0;
  (void)installed;
  return registry;
}

void StopAll() {
  Registry& registry = TheRegistry();
  std::vector<std::pair<Registration*, std::function<void()>>> stops;
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    // Emptied under the lock but run outside it: a stop may destroy a Registration, whose
    // destructor takes the same mutex.
    stops.swap(registry.live);
  }
  for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) stop->second();
}

} // namespace

Registration::Registration(std::function<void()> stop) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.live.emplace_back(this, std::move(stop));
}

Registration::~Registration() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto& live = registry.live;
  live.erase(std::remove_if(live.begin(), live.end(), [this](const auto& entry) { return entry.first == this; }),
             live.end());
}

} // namespace Velkor::ExitStop
