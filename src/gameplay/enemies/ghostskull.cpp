/*
 * Flies a skull along a sine wave and counts its death in the player's profile. The first
 * controllable updateEnemy() call only stops the body and fixes a side; later calls set the
 * velocity anew through moveLeft() or moveRight(), which share the flight clock through
 * verticalSpeed(). killed() adds to the stored count at most once per skull and then hands over to
 * Enemy.
 */
#include "gameplay/enemies/ghostskull.h"

#include "core/partner.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Velkor {

const std::string GhostSkull::KILL_COUNT = "68c7791c-2398-4bf1-ad9f-a733266d9db6";

namespace {

constexpr float CONTACT_DAMAGE = 2.0f;
constexpr float DEPTH = 0.95f;
constexpr float SHRINK = 0.7f;
constexpr int32_t UNDECIDED = 0;
constexpr int32_t FLYING_LEFT = 1;
constexpr int32_t FLYING_RIGHT = 2;

const std::pair<int, const char*> ACHIEVEMENTS[] = {{50, "kill_skull_1"}, {100, "kill_skull_2"}, {150, "kill_skull_3"}};

} // namespace

GhostSkull::GhostSkull(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
                       ItemSpawner* spawner)
    : Enemy(surface, id, player, audio, events, spawner, HIT_POINTS, 0.0f, 0.0f, false, false, false),
      skullPlayer_(player) {
  PhysicalProperties* own = surface->body;
  own->baseDamage = CONTACT_DAMAGE;
  surface->translate(AXIS_Z, DEPTH);
  BodyPreset::Flier(own);
  // Shrunk about its top-left corner; it hurts only inside a shape shrunk once more about the centre.
  own->bb.width *= SHRINK;
  own->bb.height *= SHRINK;
  // The box is already shrunk here, so the factors multiply: the shape has 0.7 * 0.7 = 0.49 of the
  // original width and height.
  bindCollisionShape({ScaleUniformBB(own->bb, SHRINK)}, "default");
}

float GhostSkull::verticalSpeed() const {
  // The sine drives the speed, not the position. At frequency 4 and amplitude 1 a full wave takes
  // about 1.57 s and the path swings through about 0.5 in height.
  return std::sin(static_cast<float>(flightTime_) * waveFrequency_) * waveAmplitude_;
}

void GhostSkull::moveLeft(Surface* self) { self->body->velocity = Vector2(-speedX_, verticalSpeed()); }

void GhostSkull::moveRight(Surface* self) { self->body->velocity = Vector2(speedX_, verticalSpeed()); }

void GhostSkull::idle(Surface* self, const Point* direction) {
  self->body->velocity = Vector2();
  // An x of exactly 0 counts as right, so the state leaves UNDECIDED whatever the direction.
  flightState_ = direction->x < 0.0f ? FLYING_LEFT : FLYING_RIGHT;
}

void GhostSkull::updateEnemy(Surface* self, Surface*, const Point*, Vector2* direction, double dt) {
  // Frames without control leave the flight clock alone, so the wave resumes at the phase where it
  // paused.
  if (!isControllable()) return;
  flightTime_ += dt;
  setAnimation("default");
  switch (flightState_) {
  case UNDECIDED: {
    const Point side{direction->x, direction->y};
    idle(self, &side);
    break;
  }
  case FLYING_LEFT: moveLeft(self); break;
  default: moveRight(self); break;
  }
}

std::vector<std::string> GhostSkull::AchievementsFor(int kills) {
  std::vector<std::string> reached;
  // Tests each threshold on its own: 120 kills yield "kill_skull_1" and "kill_skull_2".
  for (const auto& achievement : ACHIEVEMENTS)
    if (kills >= achievement.first) reached.emplace_back(achievement.second);
  return reached;
}

void GhostSkull::killed() {
  Profile* profile = skullPlayer_ != nullptr ? skullPlayer_->getProfile() : nullptr;
  // A mass destruction during the death animation kills it again: the kill counts once.
  if (profile != nullptr && !counted_) {
    counted_ = true;
    // A negative stored count is taken as 0, so -3 becomes 1 after this kill. At the largest int
    // the count stays put, because adding 1 would overflow.
    const int stored = std::max(Scripting::ToInt(profile->getNumber(KILL_COUNT)), 0);
    const int kills = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    profile->setNumber(KILL_COUNT, kills, true);
    for (const std::string& achievement : AchievementsFor(kills)) Partner::Achievement(achievement);
  }
  Enemy::killed();
}

} // namespace Velkor
