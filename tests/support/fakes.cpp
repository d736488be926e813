/*
 * Appends each sound request and each draw to a list in the order it arrives, playing and painting
 * nothing, so that tests can read afterwards what the game asked for.
 */
#include "support/fakes.h"

#include "render/surface.h"

#include <algorithm>

namespace Velkor::Tests {

void RecordingAudio::playBackgroundMusic(AudioType::Type type, float volume) {
  music.push_back({static_cast<int>(type), volume});
}

void RecordingAudio::playSoundFx(AudioType::Type type, float volume, bool force) {
  effects.push_back({type, volume, force});
}

// Stops go into the same list as starts, which keeps their order relative to each other.
void RecordingAudio::stopBackgroundMusic() { music.push_back({-1, 0.0f}); }

void RecordingAudio::volume(const AudioVolume& channel, int percent) {
  volumes.emplace_back(static_cast<int>(channel), percent);
}

int RecordingAudio::count(int type) const {
  return static_cast<int>(
      std::count_if(effects.begin(), effects.end(), [type](const Effect& e) { return static_cast<int>(e.type) == type; }));
}

void RecordingAudio::clear() {
  effects.clear();
  music.clear();
  volumes.clear();
  updates = 0;
}

void RecordingDrawTarget::draw(Surface* surface, double) {
  // The position is copied because the surface may move after this draw. The view is the innermost
  // one pushed, or the identity matrix when none is.
  const Vector3& t = surface->translation();
  draws.push_back({surface, t.x, t.y, t.z, views_.empty() ? glm::mat4(1.0f) : views_.back()});
}

bool RecordingDrawTarget::drew(const Surface* surface) const {
  return std::any_of(draws.begin(), draws.end(), [surface](const Draw& d) { return d.surface == surface; });
}

} // namespace Velkor::Tests
