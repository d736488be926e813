#include "core/partner.h"

#include "core/logger.h"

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

// The standalone edition's answer. A development build links game/devedition.cpp, whose
// definition takes the place of this one.
__attribute__((weak)) bool Partner::IsDevBuild() { return false; }

} // namespace Velkor
