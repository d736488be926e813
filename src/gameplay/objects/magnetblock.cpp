/*
 * Every frame advances the reset story, then the grind timer, then works out the horizontal
 * velocity anew from the bodies around the block. That velocity links the parts: the query writes
 * it, and the grind callback reads it to decide whether to go on. A reset message swaps in a new
 * story that takes the block out of play, returns it to its starting grid position and makes it
 * solid again.
 */
#include "gameplay/objects/magnetblock.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/physicsquery.h"
#include "gameplay/player/playerpresence.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

MagnetBlock::MagnetBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), startGrid_(entityGrid()),
      speed_(getArg("speed", SPEED)), shake_(getArg("shake", false)), story_(surface) {
  PhysicalProperties* body = surface_->body;
  body->typeWhitelist.insert({TYPE_PULLS, TYPE_PASSES});
  body->interactsWithPlayerSword = true;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  body->affectedByLiquids = false;
  body->inheritGravity = false;
  body->gravity = true;
  body->type = TYPE_MAGNET_BLOCK;
  surface_->hideInStaticRender = false;
  setInvincibility(true);
  bindDirectionToSpeed(false);
  timers_.registerTimer(GRIND_TIMER, GRIND_STEP, [this] { grind(); });
  context_->events->subscribe<Event::ScriptEvent>(this);
}

// The constructor subscribed this object by pointer, so it has to leave the event list before it
// dies.
MagnetBlock::~MagnetBlock() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void MagnetBlock::updateEntity(double dt) {
  story_.tick(dt);
  timers_.reduceTick(dt);
  handleXCollision();
}

// Only the sign depends on the player: with the block's centre at 160 and the player's at 100 the
// difference is -60, and the default speed gives -0.4.
float MagnetBlock::getBlockVelocity() const {
  if (player_ == nullptr) return speed_;
  const float toPlayer = player_->center().x - GetCenterOfBB(surface_->body->bb).first;
  return toPlayer < 0.0f ? -speed_ : speed_;
}

void MagnetBlock::handleXCollision() {
  PhysicalProperties* body = surface_->body;
  // Starting from zero each frame is what halts the block once no pulling body is in reach.
  float velocity = 0.0f;
  if (player_ != nullptr)
    for (const PhysicalProperties* other : player_->physicsEngine()->boxCast(body, ScaleBB(body->bb, REACH, 1.0f))) {
      // A stopping body wins wherever it comes in the results: it discards a velocity already
      // found and ends the search.
      if (other->type == TYPE_STOPS) {
        velocity = 0.0f;
        break;
      }
      if (other->type != TYPE_PULLS) continue;
      velocity = getBlockVelocity();
      // Restarting on every frame would keep putting the 0.1 step off, so a timer that is already
      // running is left alone.
      if (!timers_.isRunning(GRIND_TIMER)) timers_.restart(GRIND_TIMER);
    }
  body->velocity.x = velocity;
}

void MagnetBlock::grind() {
  // A block at rest lets the timer lapse here; the next pull found by handleXCollision starts it
  // again.
  if (std::fabs(surface_->body->velocity.x) <= 0.0001f) return;
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::SWORD_CLASH, 1.0f, false);
  if (shake_) context_->events->publish(Event::QuakeOccured{1.0f, 0.1, true, Event::QuakeOccured::SINE});
  timers_.restart(GRIND_TIMER);
}

void MagnetBlock::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_MAGNET_RESET) createStory();
}

void MagnetBlock::createStory() {
  PhysicalProperties* body = surface_->body;
  // The story's steps run long after this function has returned, so the body pointer is captured
  // by value and not by reference to a local.
  const auto solid = [body](bool on) {
    body->gravity = on;
    body->resolveDynamic = on;
    body->resolveStatic = on;
  };
  Storyboard story(surface_);
  // Gravity and collisions go off before the fade, or the block could fall or push others while it
  // vanishes; they return only after the move and the pause.
  story.then([solid] { solid(false); })
      .playReverse("phase")
      .track("invisible")
      .then([this, body] {
        body->velocity = Vector2();
        translateGrid(startGrid_.x, startGrid_.y);
        surface_->visible = false;
      })
      .waitFor(RESET_PAUSE)
      .then([this, solid] {
        solid(true);
        surface_->visible = true;
      })
      .play("phase")
      .track("default");
  story_ = story;
}

} // namespace Velkor
