#pragma once

#include <string>

namespace Velkor {

class EventAggregator;

// Hooks for a store-integration layer. This is the standalone edition: apart from
// the release line at start-up every hook does nothing.
class Partner {
public:
  static void StartUp();
  static void ShutDown();
  static void Process();
  static void SetupHandlers(EventAggregator* events);
  static void Achievement(const std::string& name);
  static bool IsDevBuild();
};

} // namespace Velkor
