#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// A small streaming sound layer over OpenAL and Ogg Vorbis: a manager owning one
// output device and the update thread that keeps every stream fed, 2-D sources,
// and a logger whose receivers that thread may call.
namespace Velkor::SoundEngine {

// Any other value may reach a receiver; receivers decide what to do with it.
enum LogLevel : int { LOG_DEBUG = 0, LOG_INFO = 1, LOG_WARNING = 2, LOG_ERROR = 3, LOG_CRITICAL = 4 };

class LogReceiver {
public:
  virtual ~LogReceiver() = default;
  virtual bool OnLogMessage(const std::string& sender, const std::string& message, LogLevel level,
                            float time) = 0;
};

// Receivers are called under the logger's lock, so once unregisterLogReceiver returns no
// call into that receiver is running or will start. A receiver must not call the logger.
class Logger {
public:
  Logger();

  // False when the name is taken; the receiver is not owned.
  bool registerLogReceiver(LogReceiver* receiver, const std::string& name);
  void unregisterLogReceiver(const std::string& name);
  void log(LogLevel level, const std::string& sender, const std::string& message);

private:
  std::mutex lock_;
  std::map<std::string, LogReceiver*> receivers_;
  std::chrono::steady_clock::time_point start_;
};

// A streamed 2-D source. It belongs to its manager and lives until the manager shuts down.
class Source {
public:
  virtual ~Source() = default;
  virtual void setVolume(float volume) = 0;
  virtual bool isPlaying() const = 0;
  // Starts from the beginning, also when the source is already playing.
  virtual void play2d(bool loop) = 0;
  virtual void stop() = 0;
};

class Manager {
public:
  virtual ~Manager() = default;
  // A new source streaming the Ogg Vorbis file, or null when it cannot be decoded.
  virtual Source* play2D(const std::string& file, bool loop, bool startPaused) = 0;
  // False when no output device could be opened: sources then keep their state but stay silent.
  virtual bool hasOutput() const = 0;
  // Ends the update thread and releases every source and the device; called again it does nothing.
  virtual void shutDown() = 0;
  virtual Logger& logger() = 0;
};

// Opens the default output device and starts the update thread.
std::unique_ptr<Manager> CreateManager();

} // namespace Velkor::SoundEngine
