/*
 * Drives a harmless bird through a state machine: it idles, then looks around, walks, hops or
 * flies off for good. On entry each state builds a storyboard of timed steps, its update ticks
 * that storyboard, and the last step triggers the next event or removes the bird. A touch by the
 * player sends it flying from any of the other active states.
 */
#include "gameplay/enemies/bird.h"

#include "gameplay/enemies/bodypreset.h"
#include "render/animation.h"
#include "render/surface.h"

#include <algorithm>

namespace Velkor {

namespace {

constexpr float FALLING = -0.01f;
constexpr float FACE_SPEED = 0.1f;
// Must not drop below FACE_SPEED: tryFaceDirection accepts a speed equal to its limit, so 0.1 just
// turns the sprite, while a slower walk would leave it facing the old way.
constexpr float WALK_SPEED = 0.1f;
constexpr float FLIGHT_SPEED_X = 0.75f;
constexpr double CLIMB_CAP = 3.0;
constexpr double HOP_SECONDS = 0.5;
constexpr double FLIGHT_SECONDS = 5.0;

} // namespace

Bird::Bird(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), idleState_(this, player),
      smallJumpState_(this, player), walkingState_(this, player), lookingState_(this), flyingState_(this, player),
      machine_(createStateTable(), EntityState::Start) {
  BodyPreset::Harmless(surface->body);
  BodyPreset::Walker(surface->body);
  // Stays in view while a menu or a room transition freezes the room.
  surface->hideInStaticRender = false;
  bindDirectionToSpeed(false);
  // Start has no state object of its own; this event moves the machine to Idle. It comes last
  // because entering Idle writes to the body that the presets have just configured.
  machine_.trigger(EntityEvent::Start);
}

// The table points at this bird's own state members, so they must live as long as the machine.
// Flying lists no way out: a bird that has taken off ends through removeEntity.
Bird::Machine::Table Bird::createStateTable() {
  return {
      {EntityState::Start, {{{EntityEvent::Start, EntityState::Idle}}, nullptr}},
      {EntityState::Idle,
       {{{EntityEvent::Fly, EntityState::Flying},
         {EntityEvent::Look, EntityState::Looking},
         {EntityEvent::Walk, EntityState::Walking},
         {EntityEvent::Jump, EntityState::SmallJump}},
        &idleState_}},
      {EntityState::Looking,
       {{{EntityEvent::Fly, EntityState::Flying}, {EntityEvent::BackToIdle, EntityState::Idle}}, &lookingState_}},
      {EntityState::Walking,
       {{{EntityEvent::Fly, EntityState::Flying}, {EntityEvent::BackToIdle, EntityState::Idle}}, &walkingState_}},
      {EntityState::SmallJump,
       {{{EntityEvent::Fly, EntityState::Flying}, {EntityEvent::BackToIdle, EntityState::Idle}}, &smallJumpState_}},
      {EntityState::Flying, {{}, &flyingState_}},
  };
}

void Bird::updateEntity(double dt) { machine_.update(dt); }

void Bird::collidedWithPlayer(Surface*, Point*) { machine_.trigger(EntityEvent::Fly); }

float Bird::drawSide() const { return rand() < 0.5f ? -1.0f : 1.0f; }

void Bird::setTrack(const std::string& track) {
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

// Called on each idle and walking update, so a bird that drops off a ledge shows its wings and
// returns to the given track once its vertical speed is back at -0.01 or above.
void Bird::showFallingOr(const std::string& track) { setTrack(getVelocity().y < FALLING ? "fly" : track); }

// Free flight: no gravity, and through tiles.
void Bird::setFlight(bool free) {
  // Hopping and flying switch both flags off, and entering Idle switches them on again. Looking
  // and Walking can rely on that because they are reached from Idle alone.
  surface_->body->gravity = !free;
  surface_->body->resolveStatic = !free;
}

// The surface is already in place, since the base class is constructed before the state members.
// The empty story is replaced in enter, which must run before the first tick.
Bird::SteeredState::SteeredState(Bird* owner, PlayerPresence* player)
    : OwnedState(owner), ai_(owner->surface_, player), story_(nullptr) {}

// Idle.

void Bird::IdleState::enter(Machine* machine) {
  owner_->setFlight(false);
  const double pause = owner_->rand();
  // A bird coming out of a hop is still in the air here. The story holds until it lands, then
  // stops its sideways movement and starts the pause, so the next choice is made standing on the
  // ground.
  story_ = Storyboard(owner_->surface_)
               .track("default")
               .While([this] { return !ai_.onGround(); })
               .then([this] { owner_->setVelocityX(0.0f); })
               .waitFor(pause)
               .then([this, machine] {
                 // A draw of 0.05 flies off, 0.3 hops, 0.6 walks and 0.9 looks around. The bounds
                 // 0.1 and 0.5 both hop, and 0.75 walks. The next state fills its own story, not
                 // the one still being ticked.
                 const float r = owner_->rand();
                 if (r < 0.1f)
                   machine->trigger(EntityEvent::Fly);
                 else if (r > 0.75f)
                   machine->trigger(EntityEvent::Look);
                 else if (r > 0.5f)
                   machine->trigger(EntityEvent::Walk);
                 else
                   machine->trigger(EntityEvent::Jump);
               });
}

void Bird::IdleState::update(double dt) {
  owner_->showFallingOr("default");
  story_.tick(dt);
}

// Looking.

void Bird::LookingState::enter(Machine* machine) {
  story_ = Storyboard(owner_->surface_).play("look").then([machine] { machine->trigger(EntityEvent::BackToIdle); });
}

void Bird::LookingState::update(double dt) { story_.tick(dt); }

// Walking.

void Bird::WalkingState::enter(Machine* machine) {
  const double walk = 1.0 + 2.0 * owner_->rand();
  story_ = Storyboard(owner_->surface_)
               .track("walk")
               .then([this] { owner_->setVelocityX(WALK_SPEED * owner_->drawSide()); })
               .waitFor(walk)
               .then([machine] { machine->trigger(EntityEvent::BackToIdle); });
}

// The walking speed is set once per walk, not kept up.
void Bird::WalkingState::update(double dt) {
  ai_.tryFaceDirection(FACE_SPEED, false);
  owner_->showFallingOr("walk");
  story_.tick(dt);
}

// A short hop.

void Bird::SmallJumpState::enter(Machine* machine) {
  owner_->setFlight(true);
  story_ = Storyboard(owner_->surface_).track("fly").waitFor(HOP_SECONDS).then([machine] {
    machine->trigger(EntityEvent::BackToIdle);
  });
  hopTime_ = 0.0;
  side_ = owner_->drawSide();
  unusedHop_ = owner_->rand();
}

void Bird::SmallJumpState::update(double dt) {
  ai_.tryFaceDirection(FACE_SPEED, false);
  hopTime_ += dt;
  owner_->setVelocityX(FLIGHT_SPEED_X * side_);
  // Gravity is off, so the climb is set by hand on each update. The factors cancel out to a speed
  // equal to hopTime_: 0.25 after a quarter second and about 0.5 at the end, when Idle restores
  // gravity and the bird falls.
  owner_->setVelocityY(static_cast<float>(2.0 * hopTime_ * 0.5));
  story_.tick(dt);
}

// Flying off.

void Bird::FlyingState::enter(Machine*) {
  owner_->setFlight(true);
  side_ = owner_->drawSide();
  story_ = Storyboard(owner_->surface_).track("fly").waitFor(FLIGHT_SECONDS).then([this] { owner_->removeEntity(); });
  flightTime_ = 0.0;
}

// Climbing ever faster, up to a cap.
void Bird::FlyingState::update(double dt) {
  ai_.tryFaceDirection(FACE_SPEED, false);
  flightTime_ += dt;
  owner_->setVelocityX(FLIGHT_SPEED_X * side_);
  // The climb speed is 1.0 after half a second and reaches the cap of 3.0 at one second (2 + 1),
  // then stays there for the remaining four seconds until the story removes the bird.
  owner_->setVelocityY(static_cast<float>(std::min(2.0 * flightTime_ * flightTime_ + flightTime_, CLIMB_CAP)));
  story_.tick(dt);
}

} // namespace Velkor
