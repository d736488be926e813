/*
 * Free functions through which creatures steer, spawn objects and play sounds. Spawn and Play take
 * the service they use as a pointer and do nothing when it is null, so callers need no check of
 * their own. The only state kept between calls is Spawn's set of failures already reported.
 */
#include "gameplay/enemies/creaturekit.h"

#include "core/logger.h"
#include "sound/audioplayer.h"
#include "gameplay/player/itemspawner.h"

#include <cmath>
#include <exception>
#include <set>
#include <utility>

namespace Velkor::Creature {

Vector2 Toward(const Vector2& d, float speed) {
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The negated test also catches a NaN length, which fails every comparison.
  if (!(length > 0.0f) || !std::isfinite(length)) return Vector2();
  // (3, 4) at speed 10 has length 5 and gives (6, 8).
  return Vector2(d.x / length * speed, d.y / length * speed);
}

Surface* Spawn(ItemSpawner* spawner, const std::string& level, const std::string& resource, At at, float x, float y,
               float z, std::unique_ptr<Scripting::LuaMember> args) {
  if (spawner == nullptr) return nullptr;
  try {
    return at == At::GRID ? spawner->spawnGrid(resource, nullptr, x, y, z, std::move(args), "")
                          : spawner->spawnCentered(resource, nullptr, x, y, z, std::move(args), "");
  } catch (const std::exception& e) {
    // A turret fires every second and a half: one report per level and resource is enough.
    static std::set<std::pair<std::string, std::string>> reported;
    // second is true just for a pair that was not in the set yet.
    if (reported.emplace(level, resource).second)
      Log::Write(Log::error, "An object of " + level + " could not spawn " + resource + " (" + e.what() +
                                 "): nothing is spawned");
    return nullptr;
  }
}

void Play(AudioPlayer* audio, AudioType::Type type, bool force) {
  if (audio != nullptr) audio->playSoundFx(type, 1.0f, force);
}

} // namespace Velkor::Creature
