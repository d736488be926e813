/*
 * Drives a shield through three states: a key press starts RAISING, a timer turns that into
 * BLOCKING, and releasing the key or unequipping returns it to LOWERED. On each advance outside
 * climbing the state picks the carrier's pose and places the hit box in front of it. A zeroed box,
 * not the activated flag, is what takes the shield out of play.
 */
#include "gameplay/player/smallshield.h"

#include "core/logger.h"
#include "physics/tilephysicsengine.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"

#include <algorithm>

namespace Velkor::Equippable {

const std::string SmallShield::TRACK_ENGAGE = "engage_blocking";
const std::string SmallShield::TRACK_BLOCKING = "blocking";
const std::string SmallShield::TRACK_ENGAGE_AIR = "engage_blocking_air";
const std::string SmallShield::TRACK_BLOCKING_AIR = "blocking_air";

SmallShield::SmallShield(ItemOwner* owner, GameContext* context) : owner_(owner), context_(context) {
  body_.collisionMode = Physics::ALL_FACES;
  body_.damageMultiplier = 1;
  body_.mass = 0.0f;
  body_.baseDamage = 0.0f;
  body_.physicsType = Physics::DYNAMIC;
  body_.interactionType = 0;
  body_.behaviour = PLAYER_SHIELD;
  body_.signal = 0;
  body_.bb = BoundingBox::ZeroedBox;
  const Profile* profile = owner->getProfile();
  setupShield(profile != nullptr ? profile->armor() : 0);
  body_.gravity = false;
  body_.resolveStatic = false;
  body_.resolveDynamic = false;
  body_.interactsWithPlayer = false;
  body_.interactsWithPlayerSword = false;
  body_.activated = false;
  body_.affectedByLiquids = true;
  body_.owner = nullptr;
  // The raising time is that of the first look's raising pose, whatever look follows.
  const double raising = sprite_->animation ? sprite_->animation->trackLength(TRACK_ENGAGE) : 0.0;
  timers_.registerTimer(RAISE_TIMER, raising, [this] { state_ = BLOCKING; });
}

SmallShield::~SmallShield() = default;

void SmallShield::setupShield(int level) {
  const int last = static_cast<int>(Keys::SHIELDS.size()) - 1;
  const int look = std::clamp(level, 0, last);
  if (look != level)
    Log::Write(Log::warn, "Armour level " + std::to_string(level) + " is outside 0 to " + std::to_string(last) +
                              "; the shield takes the look of level " + std::to_string(look));
  // Replaces and destroys the previous sprite, so a pointer obtained from sprite() earlier is no
  // longer valid after a level change.
  sprite_ = MakeItemSprite(context_, Keys::SHIELDS[look], SPRITE_DEPTH);
}

std::string SmallShield::iconTrack() const { return owner_->getProfile()->shieldTrack(); }

void SmallShield::keyDown() {
  if (owner_->state() == PlayerTypes::CLIMBING) return;
  state_ = RAISING;
  // Pressing again while already up starts over from the raising pose.
  timers_.restart(RAISE_TIMER);
}

void SmallShield::unequip() {
  state_ = LOWERED;
  // Done here as well as in advance, so the block ends at once and also while climbing, when
  // advance returns early.
  body_.bb = BoundingBox::ZeroedBox;
}

void SmallShield::advance(double dt, const PlayerTypes::State& state) {
  if (state == PlayerTypes::CLIMBING) return;
  // The timer's callback sets state_, so ticking before the pose is chosen lets a shield that
  // finishes raising show the blocking pose in the same frame.
  if (active()) timers_.reduceTick(dt);
  if (state_ == LOWERED) {
    body_.bb = BoundingBox::ZeroedBox;
    return;
  }
  const bool air = owner_->inAir();
  const std::string& pose =
      state_ == RAISING ? (air ? TRACK_ENGAGE_AIR : TRACK_ENGAGE) : (air ? TRACK_BLOCKING_AIR : TRACK_BLOCKING);
  owner_->setAnimationTrack(pose, false);

  const BoundingBox carrier = owner_->getBoundingBox();
  const float cx = carrier.x + carrier.width / 2.0f;
  // A box's y is its top edge and y grows upwards, hence the subtraction.
  const float cy = carrier.y - carrier.height / 2.0f;
  // Mirrored about the carrier's centre. With cx at 1.1 the box spans 1.144 to 1.184 for direction
  // 1, and 1.016 to 1.056 for any other direction.
  const float left = owner_->direction() == 1 ? cx + SHIELD_OFFSET_X : cx - SHIELD_OFFSET_X - SHIELD_WIDTH;
  body_.bb = BoundingBox{left, cy + SHIELD_OFFSET_Y, SHIELD_WIDTH, SHIELD_HEIGHT};
}

void SmallShield::render() { owner_->renderEquippedItem(sprite_.get()); }

void SmallShield::addToGraph(TilePhysicsEngine* engine, ItemSpawner*) { engine->addNonOwnedProperty(&body_); }

void SmallShield::detachFromGraph(TilePhysicsEngine* engine) { engine->removeNonOwnedProperty(&body_); }

void SmallShield::renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort&, const Point&,
                                      const Vector2&) const {
  DrawBoxOutline(outline, target, body_.bb);
}

} // namespace Velkor::Equippable
