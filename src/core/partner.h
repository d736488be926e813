#pragma once

#include <functional>
#include <string>

namespace Velkor {

class EventAggregator;

// Hooks for a store-integration layer. This is the standalone edition: apart from
// the release line at start-up every hook does nothing.
class Partner {
public:
  // Where achievement ids go instead of nowhere (a test's recorder); empty restores the default.
  using AchievementSink = std::function<void(const std::string&)>;

  static void StartUp();
  static void ShutDown();
  static void Process();
  static void SetupHandlers(EventAggregator* events);
  static void Achievement(const std::string& name);
  static void SetAchievementSink(AchievementSink sink);
  // True only in a development build (the build option DUSK_DEV_BUILD, or the test
  // variant duskspire-devbuild): the developer console opens there.
  static bool IsDevBuild();
};

} // namespace Velkor
