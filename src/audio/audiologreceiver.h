#pragma once

#include "core/logger.h"
#include "audio/soundengine.h"

namespace Velkor {

// Writes the sound layer's messages into the engine log; may run on the audio update thread.
class AudioLogReceiver : public SoundEngine::LogReceiver {
public:
  // Debug and info become debug, warning becomes warn, error and critical become error;
  // other levels write nothing. The time is not used.
  bool OnLogMessage(const std::string& sender, const std::string& message, SoundEngine::LogLevel level,
                    float time) override;

  void logMessage(Log::Level level, const std::string& sender, const std::string& message);
};

} // namespace Velkor
