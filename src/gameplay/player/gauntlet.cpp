/*
 * A bow-like weapon run by a three-state cycle. A key press enters the shooting state and starts
 * the first timer; when that runs out the arrow is spawned, the shot state begins and a second,
 * short timer leads back to idle. Both timers move only through advance, which also picks the
 * carrier's pose from the state and from whether it climbs or is in the air. The ammunition count
 * lives in the profile and falls when the arrow leaves, not at the key press.
 */
#include "gameplay/player/gauntlet.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "gameplay/player/itemspawner.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

namespace Velkor::Equippable {

const std::string Gauntlet::TRACK_SHOOT = "gauntlet_shoot";
const std::string Gauntlet::TRACK_EMPTY_GAUNTLET = "gauntlet_empty";
const std::string Gauntlet::TRACK_SHOOT_AIR = "gauntlet_shoot_air";
const std::string Gauntlet::TRACK_EMPTY_GAUNTLET_AIR = "gauntlet_empty_air";
const std::string Gauntlet::TRACK_SHOOT_LADDER = "gauntlet_shoot_ladder";
const std::string Gauntlet::TRACK_EMPTY_LADDER = "gauntlet_empty_ladder";
const std::string Gauntlet::ARROW_UPGRADE = "0d5d3052-c3ca-4dce-8ecb-9a2e8bc61cb7";

namespace {
constexpr float SPRITE_DEPTH = 0.00111f;
} // namespace

Gauntlet::Gauntlet(ItemOwner* owner, GameContext* context)
    : owner_(owner), profile_(owner->getProfile()), context_(context),
      sprite_(MakeItemSprite(context, Keys::GAUNTLET, SPRITE_DEPTH)) {
  if (profile_ != nullptr) {
    // Only a missing number is filled in: a stored 0 stays 0, so an emptied gauntlet is not
    // refilled on construction.
    if (!profile_->hasNumber(MAGNUS_AMMO)) profile_->setNumber(MAGNUS_AMMO, STARTING_AMMO, false);
    if (!profile_->hasNumber(MAGNUS_MAX_AMMO)) profile_->setNumber(MAGNUS_MAX_AMMO, STARTING_AMMO, false);
  }
  // The arrow's delay follows the length of the ground track, also when the air or ladder pose is
  // shown; without an animation it is 0.
  const double pose = sprite_->animation ? sprite_->animation->trackLength(TRACK_SHOOT) : 0.0;
  timers_.registerTimer(SHOOT_TIMER, pose, [this] {
    shootArrow();
    state_ = SHOT;
    timers_.restart(SHOT_TIMER);
  });
  timers_.registerTimer(SHOT_TIMER, SHOT_SECONDS, [this] { state_ = IDLE; });
}

Gauntlet::~Gauntlet() = default;

// Read from the profile at each use, so an upgrade gained during play counts without rebuilding
// the item.
bool Gauntlet::upgraded() const { return profile_ != nullptr && profile_->getBoolean(ARROW_UPGRADE); }

int Gauntlet::ammoCount() const {
  // Without a profile the count is 0, which makes keyDown refuse to shoot.
  return profile_ != nullptr ? Scripting::ToInt(profile_->getNumber(MAGNUS_AMMO)) : 0;
}

void Gauntlet::keyDown() {
  // Presses are ignored until the state is idle again, so holding or repeating the key cannot
  // restart a running shot.
  if (active()) return;
  // A count below one, also a negative one a save or a script left, shoots nothing.
  if (ammoCount() <= 0) return;
  AudioPlayer* audio = context_->audio;
  if (upgraded() && audio != nullptr) {
    audio->playSoundFx(Sounds::FIGHT, 1.0f, true);
    audio->playSoundFx(Sounds::GROWL, 1.0f, true);
  }
  state_ = SHOOTING;
  if (audio != nullptr) audio->playSoundFx(Sounds::GAUNTLET, 1.0f, true);
  timers_.restart(SHOOT_TIMER);
}

void Gauntlet::advance(double dt, const PlayerTypes::State& state) {
  const std::string* pose = nullptr;
  if (state == PlayerTypes::CLIMBING) {
    // Has to be set before the timers tick below, since their callback may spawn the arrow at this
    // height.
    verticalOffset_ = LADDER_RISE;
    if (state_ == SHOOTING) pose = &TRACK_SHOOT_LADDER;
    else if (state_ == SHOT) pose = &TRACK_EMPTY_LADDER;
  } else {
    verticalOffset_ = 0.0f;
    const bool air = state_ != IDLE && owner_->inAir();
    if (state_ == SHOOTING) pose = air ? &TRACK_SHOOT_AIR : &TRACK_SHOOT;
    else if (state_ == SHOT) pose = air ? &TRACK_EMPTY_GAUNTLET_AIR : &TRACK_EMPTY_GAUNTLET;
  }
  // When idle no pose is chosen, which leaves the carrier's own animation alone.
  if (pose != nullptr) owner_->setAnimationTrack(*pose, false);
  timers_.reduceTick(dt);
}

void Gauntlet::shootArrow() {
  ItemSpawner* spawner = rooms_.current();
  // Outside a room no arrow leaves and no ammunition is used, though the states still run their
  // course.
  if (spawner == nullptr || profile_ == nullptr) return;
  const Point c = owner_->center();
  const bool right = owner_->direction() == 1;
  const float offset = right ? 0.0f : OFFSET_X;
  const std::string& arrow = upgraded() ? Keys::GAUNTLET_ARROW_2 : Keys::GAUNTLET_ARROW;
  // On a ladder the arrow starts 0.065 + 0.05 = 0.115 above the carrier's centre; facing left, it
  // also starts 0.08 further left.
  Surface* surface =
      spawner->spawn(arrow, nullptr, c.x + offset, c.y + ARROW_RISE + verticalOffset_, ARROW_DEPTH, nullptr, "");
  if (surface != nullptr) {
    if (!right) surface->flip(FLIP_HORIZONTAL, true);
    if (surface->body != nullptr) surface->body->velocity.x = (right ? 1.0f : -1.0f) * ARROW_SPEED;
  }
  profile_->setNumber(MAGNUS_AMMO, Scripting::ToInt(profile_->getNumber(MAGNUS_AMMO) - 1.0), false);
}

void Gauntlet::render() { owner_->renderEquippedItem(sprite_.get()); }

void Gauntlet::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) { rooms_.join(engine, spawner); }

void Gauntlet::detachFromGraph(TilePhysicsEngine* engine) { rooms_.leave(engine); }

} // namespace Velkor::Equippable
