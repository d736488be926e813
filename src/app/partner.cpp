/*
 * Logs one line at start-up and passes achievement names to a callback when one has been set;
 * without it they are dropped, and the other hooks are empty or constant.
 */
#include "app/partner.h"

#include "app/logger.h"

#include <utility>

namespace Velkor {

namespace {
Partner::AchievementSink& Sink() {
  static Partner::AchievementSink sink;
  return sink;
}
} // namespace

void Partner::StartUp() { Log::Write(Log::info, "Duskspire, standalone edition"); }

void Partner::ShutDown() {}

void Partner::Process() {}

void Partner::SetupHandlers(EventAggregator*) {}

void Partner::Achievement(const std::string& name) {
  if (Sink()) Sink()(name);
}

void Partner::SetAchievementSink(AchievementSink sink) { Sink() = std::move(sink); }

bool Partner::IsDevBuild() { return false; }

} // namespace Velkor
