/*
 * Turns a key press into a sound, a pose and one fire object, paced by two timers. keyDown starts
 * both and spawns through the current room's spawner; advance runs them down and keeps the pose on
 * the carrier while the pose timer lasts; render draws the lantern over the carrier.
 */
#include "gameplay/player/lantern.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/itemspawner.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

namespace Velkor::Equippable {

const std::string Lantern::TRACK_USE = "lantern_use";
const std::string Lantern::TRACK_USE_AIR = "lantern_use_air";
const std::string Lantern::TRACK_USE_LADDER = "lantern_use_ladder";

namespace {
constexpr float SPRITE_DEPTH = 0.00111f;
} // namespace

Lantern::Lantern(ItemOwner* owner, GameContext* context)
    : sprite_(MakeItemSprite(context, Keys::LANTERN, SPRITE_DEPTH)), owner_(owner), context_(context) {
  // The pose lasts as long as its ground track on the sheet, also when the air or ladder track is
  // shown.
  timers_.registerTimer(POSE_TIMER, sprite_->animation ? sprite_->animation->trackLength(TRACK_USE) : 0.0);
  timers_.registerTimer(COOLDOWN_TIMER, COOLDOWN_SECONDS);
}

Lantern::~Lantern() = default;

void Lantern::keyDown() {
  // A press during the cooldown is dropped, not kept for later.
  if (timers_.isRunning(COOLDOWN_TIMER)) return;
  timers_.restart(COOLDOWN_TIMER);
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::FIREBALL, 1.0f, true);
  timers_.restart(POSE_TIMER);

  ItemSpawner* spawner = rooms_.current();
  // Without a room the cooldown, sound and pose have already begun; just the fire is left out.
  if (spawner == nullptr) return;
  const Point g = owner_->centerGrid();
  const bool right = owner_->direction() == 1;
  const float step = right ? FIRE_STEP : -FIRE_STEP;
  // With the carrier at grid x 10 the fire goes to 10 - 0.5 + 1.5 = 11 facing right and to 8
  // facing left.
  Surface* fire =
      spawner->spawnGrid(Keys::Particles::LANTERN_FIRE, nullptr, g.x - 0.5f + step, g.y + 0.5f, FIRE_DEPTH,
                               nullptr, "");
  if (fire != nullptr && !right) fire->flip(FLIP_HORIZONTAL, true);
}

void Lantern::advance(double dt, const PlayerTypes::State& state) {
  timers_.reduceTick(dt);
  if (!timers_.isRunning(POSE_TIMER)) return;
  // Climbing is tested first, so a climber with no ground below still gets the ladder pose.
  const std::string& pose = state == PlayerTypes::CLIMBING ? TRACK_USE_LADDER
                            : owner_->inAir()                ? TRACK_USE_AIR
                                                             : TRACK_USE;
  owner_->setAnimationTrack(pose, false);
}

void Lantern::render() { owner_->renderEquippedItem(sprite_.get()); }

void Lantern::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) { rooms_.join(engine, spawner); }

void Lantern::detachFromGraph(TilePhysicsEngine* engine) { rooms_.leave(engine); }

} // namespace Velkor::Equippable
