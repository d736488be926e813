#pragma once

#include "audio/audiologreceiver.h"
#include "sound/audioplayer.h"
#include "audio/soundengine.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Velkor {

// Plays the sound table's Ogg Vorbis files through the sound layer, one source per sound type.
// Every operation runs on the main thread.
class CAudioPlayer : public AudioPlayer {
public:
  // Opens the default output device; without one the player logs a warning and stays silent.
  explicit CAudioPlayer(const std::unordered_map<AudioType::Type, std::string>& soundTable);
  // Plays through the given manager instead.
  CAudioPlayer(const std::unordered_map<AudioType::Type, std::string>& soundTable,
               std::unique_ptr<SoundEngine::Manager> manager);
  ~CAudioPlayer() override;

  CAudioPlayer(const CAudioPlayer&) = delete;
  CAudioPlayer& operator=(const CAudioPlayer&) = delete;

  void playBackgroundMusic(AudioType::Type type, float volume) override;
  void playSoundFx(AudioType::Type type, float volume, bool force) override;
  void stopBackgroundMusic() override;
  void volume(const AudioVolume& channel, int percent) override;
  // Nothing to do: the sound layer's own thread keeps the streams fed.
  void update() override {}

  static const std::string LOG_RECEIVER_NAME;

private:
  bool inCache(AudioType::Type type) const;
  // Throws when the type is not mapped or its file does not exist; false when it cannot be decoded.
  bool addToCache(AudioType::Type type, bool loop);
  void play(AudioType::Type type, float volume, bool loop, bool force);

  float masterGain_ = 1.0f;
  float musicGain_ = 1.0f;
  float effectsGain_ = 1.0f;
  float musicVolume_ = 0.0f; // as asked by the latest playBackgroundMusic
  const std::unordered_map<AudioType::Type, std::string> audioMap_;
  AudioLogReceiver logReceiver_;
  SoundEngine::Source* currentMusic_ = nullptr;
  std::unique_ptr<SoundEngine::Manager> manager_;
  AudioType::Type currentMusicType_ = AudioType::NONE; // kept when the music stops
  std::unordered_map<AudioType::Type, SoundEngine::Source*> cache_; // never evicted
};

} // namespace Velkor
