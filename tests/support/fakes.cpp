#include "support/fakes.h"

#include "render/surface.h"

#include <algorithm>

namespace Velkor::Tests {

void RecordingAudio::playBackgroundMusic(AudioType::Type type, float volume) {
  calls.push_back({Call::MUSIC, static_cast<int>(type), volume, false});
}

void RecordingAudio::playSoundFx(AudioType::Type type, float volume, bool force) {
  calls.push_back({Call::EFFECT, static_cast<int>(type), volume, force});
}

void RecordingAudio::stopBackgroundMusic() { calls.push_back({Call::STOP}); }

void RecordingAudio::volume(const AudioVolume& channel, int percent) {
  calls.push_back({Call::VOLUME, static_cast<int>(channel), static_cast<float>(percent), false});
}

int RecordingAudio::effects(int type) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [type](const Call& call) {
    return call.kind == Call::EFFECT && call.type == type;
  }));
}

std::vector<int> RecordingAudio::effectList() const {
  std::vector<int> list;
  for (const Call& call : calls)
    if (call.kind == Call::EFFECT) list.push_back(call.type);
  return list;
}

void RecordingDrawTarget::draw(Surface* surface, double) {
  const Vector3& t = surface->translation();
  draws.push_back({surface, t.x, t.y, t.z, views_.empty() ? glm::mat4(1.0f) : views_.back()});
}

bool RecordingDrawTarget::drew(const Surface* surface) const {
  return std::any_of(draws.begin(), draws.end(), [surface](const Draw& d) { return d.surface == surface; });
}

} // namespace Velkor::Tests
