/*
 * Passes each message to the registered receivers in name order, on the calling thread, with the
 * seconds since the logger was built. One lock covers both the list and the calls, so a slow
 * receiver holds up other threads that log or register.
 */
#include "audio/soundengine.h"

namespace Velkor::SoundEngine {

Logger::Logger() : start_(std::chrono::steady_clock::now()) {}

bool Logger::registerLogReceiver(LogReceiver* receiver, const std::string& name) {
  std::lock_guard<std::mutex> guard(lock_);
  return receivers_.emplace(name, receiver).second;
}

void Logger::unregisterLogReceiver(const std::string& name) {
  std::lock_guard<std::mutex> guard(lock_);
  receivers_.erase(name);
}

void Logger::log(LogLevel level, const std::string& sender, const std::string& message) {
  std::lock_guard<std::mutex> guard(lock_);
  const float time = std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
  for (const auto& entry : receivers_) entry.second->OnLogMessage(sender, message, level, time);
}

} // namespace Velkor::SoundEngine
