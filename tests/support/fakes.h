#pragma once

#include "sound/audioplayer.h"
#include "render/scenegraph.h"
#include "support/recorder.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Velkor::Tests {

// Remembers what the game asked of the audio player, in order.
class RecordingAudio : public AudioPlayer {
public:
  struct Effect {
    AudioType::Type type;
    float volume;
    bool force;
  };
  // A music request: a track started (type, volume) or, with type -1, music stopped.
  struct Music {
    int type;
    float volume;
  };

  void playBackgroundMusic(AudioType::Type type, float volume) override;
  void playSoundFx(AudioType::Type type, float volume, bool force) override;
  void stopBackgroundMusic() override;
  void volume(const AudioVolume& channel, int percent) override;
  void update() override { ++updates; }

  // How often the sound effect was played.
  int count(int type) const;
  void clear();

  std::vector<Effect> effects;
  std::vector<Music> music;
  // (channel, percent) of every volume change.
  std::vector<std::pair<int, int>> volumes;
  // How many frames updated the player.
  int updates = 0;
};

// Records what the scene draws, with each surface's position at the moment it is drawn.
class RecordingDrawTarget : public SceneDrawTarget {
public:
  struct Draw {
    Surface* surface;
    float x, y, z; // the surface's translation
    glm::mat4 view;
  };

  void pushViewMatrix(const glm::mat4& view) override { views_.push_back(view); }
  void draw(Surface* surface, double dt) override;
  void popViewMatrix() override { views_.pop_back(); }

  bool drew(const Surface* surface) const;
  void clear() { draws.clear(); }

  std::vector<Draw> draws;

private:
  std::vector<glm::mat4> views_;
};

} // namespace Velkor::Tests
