#pragma once

#include "audio/audioplayer.h"

#include <vector>

namespace Velkor::Tests {

// An audio player that keeps the effects it was asked to play, in order.
class RecordingAudio : public AudioPlayer {
public:
  struct Effect {
    AudioType::Type type;
    float volume;
    bool force;
  };

  void playBackgroundMusic(AudioType::Type, float) override {}
  void playSoundFx(AudioType::Type type, float volume, bool force) override { effects.push_back({type, volume, force}); }
  void stopBackgroundMusic() override {}
  void volume(const AudioVolume&, int) override {}
  void update() override {}

  std::vector<Effect> effects;
};

} // namespace Velkor::Tests
