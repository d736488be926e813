/*
 * Keeps a creature bobbing by setting its vertical speed from the sine of a running clock. Its two
 * timers change only the animation: one restarts the bobbing track after a random delay, the other
 * ends a panic. applyPanic() is reached from the damage callback and from handle(), when a script
 * event tells that the player was hurt close by.
 */
#include "gameplay/enemies/jellyfish.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "physics/phys.h"
#include "gameplay/player/playerpresence.h"
#include "render/animation.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

const std::string JellyFish::EVT_PLAYER_HURT = "_player_hurt";

namespace {

constexpr float BOX_SCALE = 0.9f;
constexpr float CONTACT_DAMAGE = 8.0f;
constexpr int START_TIMER = 1;
constexpr int PANIC_TIMER = 2;
constexpr double START_SPREAD = 0.5;
constexpr double PANIC_SECONDS = 1.5;
constexpr double BOB_FREQUENCY = 6.0;
constexpr double BOB_AMPLITUDE = 0.01;
// The player hurt closer than 0.2 (squared, between centres) frightens it.
constexpr float FRIGHT_SQUARED = 0.04f;

void SetTrack(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

JellyFish::JellyFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  SetTrack(surface, "bobbing");
  // The clock's starting value shifts the phase of the sine in updateEntity().
  bobTime_ = rand();
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  own->baseDamage = CONTACT_DAMAGE;
  // Unlike other fliers, bumps into other bodies.
  own->resolveDynamic = true;
  spawnLoot(false);
  setDamageMode(false);
  setDamageFlash(false);
  bindDirectionToSpeed(false);
  // A random start keeps neighbours from bobbing in step.
  jellyTimers_.registerAndStart(START_TIMER, rand() * START_SPREAD, [this] {
    SetTrack(surface_, "default");
    SetTrack(surface_, "bobbing");
  });
  jellyTimers_.registerTimer(PANIC_TIMER, PANIC_SECONDS, [this] { SetTrack(surface_, "bobbing"); });
  onDamage([this](int) { applyPanic(); });
  // Last: a construction that failed before leaves no subscriber behind.
  context_->events->subscribe<Event::ScriptEvent>(this);
}

// Ends the subscription made in the constructor, so the event hub does not keep a destroyed
// object.
JellyFish::~JellyFish() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void JellyFish::applyPanic() {
  // A new fright starts the 1.5 s over: frights at 0 s and 1 s end the panic at about 2.5 s.
  jellyTimers_.restart(PANIC_TIMER);
  SetTrack(surface_, "panicking");
}

void JellyFish::updateEntity(double dt) {
  bobTime_ += dt;
  // The sine sets the speed, not the position. One bob takes 2 * pi / 6, about 1.05 s, and spans
  // only about 0.0033 in height.
  setVelocityY(static_cast<float>(std::sin(bobTime_ * BOB_FREQUENCY) * BOB_AMPLITUDE));
  jellyTimers_.reduceTick(dt);
}

void JellyFish::handle(const Event::ScriptEvent& event) {
  if (event.name != EVT_PLAYER_HURT || player_ == nullptr || surface_->body == nullptr) return;
  const Point player = player_->center();
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  const float dx = player.x - x;
  const float dy = player.y - y;
  // Squares are compared, so no root is needed: offsets of 0.12 and 0.15 give 0.0369 and cause
  // panic, while 0.15 on both axes gives 0.045 and does not.
  if (dx * dx + dy * dy < FRIGHT_SQUARED) applyPanic();
}

} // namespace Velkor
