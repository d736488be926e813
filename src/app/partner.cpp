#include "app/partner.h"

#include "app/logger.h"

namespace Velkor {

void Partner::StartUp() { Log::Write(Log::info, "Duskspire, standalone edition"); }

void Partner::ShutDown() {}

void Partner::Process() {}

void Partner::SetupHandlers(EventAggregator*) {}

void Partner::Achievement(const std::string&) {}

bool Partner::IsDevBuild() { return false; }

} // namespace Velkor
