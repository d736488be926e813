/*
 * Turns sound-layer messages into engine log lines, with the sender and a colon in front and the
 * level mapped to the engine's: a critical "x" from "SoundEngine" is written as the error
 * "SoundEngine: x".
 */
#include "audio/audiologreceiver.h"

namespace Velkor {

bool AudioLogReceiver::OnLogMessage(const std::string& sender, const std::string& message,
                                    SoundEngine::LogLevel level, float) {
  switch (level) {
  case SoundEngine::LOG_DEBUG:
  case SoundEngine::LOG_INFO: logMessage(Log::debug, sender, message); break;
  case SoundEngine::LOG_WARNING: logMessage(Log::warn, sender, message); break;
  case SoundEngine::LOG_ERROR:
  case SoundEngine::LOG_CRITICAL: logMessage(Log::error, sender, message); break;
  }
  return true;
}

void AudioLogReceiver::logMessage(Log::Level level, const std::string& sender, const std::string& message) {
  Log::Write(level, sender + ": " + message);
}

} // namespace Velkor
