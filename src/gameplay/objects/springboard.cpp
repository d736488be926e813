/*
 * Launches bodies that touch a small box in the middle of the board. The constructor fixes that
 * box, places a separate block to stand on and prepares the timer; onCollide then filters
 * contacts, sets the body's speed and starts the "spring" track. Update runs the timer down, and
 * its callback brings back "default".
 */
#include "gameplay/objects/springboard.h"

#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/itemspawner.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <stdexcept>
#include <string>

namespace Velkor {

namespace {

constexpr float TRIGGER_WIDTH = 0.5f;
constexpr float TRIGGER_HEIGHT = 0.2f;

double SpringLength(Surface* surface) {
  return surface->animation ? surface->animation->trackLength("spring") : 0.0;
}

} // namespace

Springboard::Springboard(Surface* surface, int id, AudioPlayer* audio, ItemSpawner* spawner)
    : InteractiveObject(id), surface_(surface), audio_(audio), spawner_(spawner),
      springTimer_(SpringLength(surface)) {
  PhysicalProperties* body = surface_->body;
  body->owner = this;
  body->signal = Physics::SIGNAL_ON;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->gravity = false;
  // Taken once from the body's box as built: a board 1.0 wide and 1.0 high triggers in an area 0.5
  // by 0.2.
  triggerBox_ = ScaleBB(body->bb, TRIGGER_WIDTH, TRIGGER_HEIGHT);

  // The block's top lies at the board's vertical middle before it is halved about its centre.
  const BoundingBox box = body->bb;
  try {
    Surface* block =
        spawner_ != nullptr ? spawner_->spawn(COLLISION_BLOCK, nullptr, box.x, box.y - 0.5f * box.height, 0.0f,
                                              nullptr, "")
                            : nullptr;
    // Take a board 1.0 high centred at y 5.0 and a block of the same height: the block is centred
    // at 4.5 with its top at 5.0, and halving brings the top down to 4.75.
    if (block != nullptr && block->body != nullptr) block->body->bb = ScaleBB(block->body->bb, 1.0f, 0.5f);
  } catch (const std::out_of_range&) {
    // A pack without the block still builds the room: the board stands, nothing stands on it.
    Log::Write(Log::error, "The springboard " + std::to_string(id) + " (" + surface_->resourceName +
                               ") cannot place its collision block: the resources lack " + COLLISION_BLOCK);
  }

  springTimer_.onDone([this] {
    if (surface_->animation) surface_->animation->setTrack("default", false, true, false);
  });
  // The timer stays off until the first launch restarts it.
  springTimer_.disable();
}

void Springboard::update(double dt) { springTimer_.remove(dt); }

void Springboard::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (other == nullptr || other->interactionType == PLAYER_PROJECTILE || other->interactionType == PLAYER_WEAPON ||
      !other->resolveStatic || !culling_.hasPartialOverlap(other->bb, triggerBox_))
    return;
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::SPRINGBOARD, 1.0f, false);
  // The old vertical speed is replaced, not added to, so a long fall and a short one launch
  // equally fast.
  other->velocity.y = LAUNCH_SPEED;
  if (surface_->animation) surface_->animation->setTrack("spring", true, true, false);
  springTimer_.restart();
}

} // namespace Velkor
