#pragma once

#include "sound/audiotype.h"

namespace Velkor {

// A volume channel. Values outside the three are accepted and change no volume.
enum class AudioVolume : int { MASTER = 0, MUSIC = 1, EFFECTS = 2 };

// The one service through which the game makes sound, by sound number.
class AudioPlayer {
public:
  virtual ~AudioPlayer() = default;
  // Loops the track; the same track again only changes its gain, type 0 stops the music.
  virtual void playBackgroundMusic(AudioType::Type type, float volume) = 0;
  // A sound that is still playing is restarted only when forced.
  virtual void playSoundFx(AudioType::Type type, float volume, bool force) = 0;
  virtual void stopBackgroundMusic() = 0;
  // Sets a channel to percent / 100, clamped to [0, 1], and re-applies the music gain.
  virtual void volume(const AudioVolume& channel, int percent) = 0;
  // Called once per frame.
  virtual void update() = 0;
};

} // namespace Velkor
