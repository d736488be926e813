#pragma once

#include <functional>

namespace Velkor::ExitStop {

// Stops a worker thread when the process ends through exit() (a fatal content error, Xlib
// losing its display) rather than through its owner's destructor. Without it the thread runs
// on beside the static destructors and the tools that inspect the process at its end.
// The owner holds one while its threads run, declared after them: destroyed, it no longer
// applies. Stops run on the thread that called exit(), the latest registered first.
class Registration {
public:
  explicit Registration(std::function<void()> stop);
  ~Registration();
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

} // namespace Velkor::ExitStop
