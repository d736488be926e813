#include "gameplay/enemies/bat.h"

#include "gameplay/enemies/creaturekit.h"
#include "render/surface.h"

#include <cmath>
#include <cstdlib>

namespace Velkor {

namespace {

constexpr int HIT_POINTS = 2;
constexpr float CONTACT_DAMAGE = 2.0f;
constexpr float DEPTH_STEP = 0.001f;
// The bat hurts and can be hurt only in this central part of its box.
constexpr float CORE_SCALE = 0.4f;
constexpr int BACK_OFF_TIMER = 1;
constexpr double BACK_OFF_SECONDS = 0.2;
constexpr float IDLE_SPEED = 0.2f;
constexpr double IDLE_WAVE_FREQUENCY = 3.0;
constexpr double IDLE_WAVE_AMPLITUDE = 0.1;
constexpr float CHASE_SPEED = 0.4f;
constexpr float BACK_OFF_SPEED = 0.5f;
// Closer than this (squared, between body centres) counts as having reached the player.
constexpr float REACHED = 0.005f;
constexpr float HEARING = 1.0f;

} // namespace

Bat1::Bat1(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
           ItemSpawner* spawner)
    : Enemy(surface, id, player, audio, events, spawner, HIT_POINTS, 0.0f, 0.0f, false, false, false),
      batSurface_(surface), batEvents_(events) {
  PhysicalProperties* own = surface->body;
  own->resolveStatic = true;
  own->gravity = false;
  own->affectedByDynamicStoppers = true;
  own->baseDamage = CONTACT_DAMAGE;
  surface->translate(AXIS_Z, surface->translation(AXIS_Z) + DEPTH_STEP);

  const std::vector<BoundingBox> core{ScaleUniformBB(own->bb, CORE_SCALE)};
  bindCollisionShape(core, "default");
  bindCollisionShape(core, "hurt");
  registerDamageShape(core);

  // Also told 0 when the bat begins to die: a dying bat alerts its neighbours too.
  onDamage([this](int) { sendBatSignal(); });
  batTimers_.registerTimer(BACK_OFF_TIMER, BACK_OFF_SECONDS, [this] {
    if (batMode_ != CHASING) tryToSwitchToChaseMode();
  });
  // Last: a construction that failed before leaves no subscriber behind.
  batEvents_->subscribe<Event::BatSignal>(this);
}

Bat1::~Bat1() { batEvents_->unsubscribe<Event::BatSignal>(this); }

void Bat1::updateEnemy(Surface* self, Surface*, const Point* distance, Vector2* direction, double dt) {
  if (!isControllable()) return;
  switch (batMode_) {
  case IDLING: updateIdlingState(self, dt); break;
  case CHASING: updateChaseState(self, distance, direction, dt); break;
  default: updateBackOff(self, dt, direction); break;
  }
}

void Bat1::updateIdlingState(Surface* self, double dt) {
  setAnimation("default");
  idleTime_ += dt;
  Vector2& velocity = self->body->velocity;
  // Stopped by a wall (or just placed): turn round.
  if (std::fabs(velocity.x) < stuckSpeed_) idleDirection_ = idleDirection_ == 1 ? -1 : 1;
  velocity.x = IDLE_SPEED * static_cast<float>(idleDirection_);
  velocity.y = static_cast<float>(std::sin(idleTime_ * IDLE_WAVE_FREQUENCY) * IDLE_WAVE_AMPLITUDE);
}

void Bat1::updateChaseState(Surface* self, const Point* distance, Vector2* direction, double) {
  setAnimation("default");
  // On top of the player there is no direction: the bat then stands still.
  self->body->velocity = Creature::Toward(*direction, CHASE_SPEED);
  if (distance->x * distance->x + distance->y * distance->y < REACHED) {
    batMode_ = BACKING_OFF;
    batTimers_.restart(BACK_OFF_TIMER);
    // Two draws from -100 to 99 each; the pair (0, 0) has no direction and is drawn again.
    Vector2 away;
    do {
      const int r1 = std::rand() % 200 - 100;
      const int r2 = std::rand() % 200 - 100;
      away = Vector2(static_cast<float>(r1), static_cast<float>(r2));
    } while (away.x == 0.0f && away.y == 0.0f);
    backOff_ = Creature::Toward(away, BACK_OFF_SPEED);
  }
}

void Bat1::updateBackOff(Surface* self, double dt, Vector2*) {
  setAnimation("default");
  self->body->velocity = backOff_;
  batTimers_.reduceTick(dt);
}

void Bat1::sendBatSignal() const {
  const PhysicalProperties* own = body();
  if (own == nullptr) return;
  batEvents_->publish(Event::BatSignal{own->bb.x, own->bb.y});
}

void Bat1::handle(const Event::BatSignal& signal) {
  if (body() == nullptr || batMode_ == CHASING) return;
  if (withinHearingDistanceFrom(Point{signal.x, signal.y})) tryToSwitchToChaseMode();
}

void Bat1::tryToSwitchToChaseMode() {
  PhysicalProperties* own = body();
  if (own == nullptr) return;
  // A chasing bat flies through walls.
  own->resolveStatic = false;
  own->affectedByDynamicStoppers = false;
  batMode_ = CHASING;
}

bool Bat1::withinHearingDistanceFrom(Point p) const { return squaredDistanceFrom(p.x, p.y) <= HEARING; }

float Bat1::squaredDistanceFrom(float x, float y) const {
  const BoundingBox& box = batSurface_->body->bb;
  const float dx = x - box.x;
  const float dy = y - box.y;
  return dx * dx + dy * dy;
}

} // namespace Velkor
