/*
 * Switches a block between open and solid on script events. Events go from handle to
 * handleTriggers with this block's kind, and triggerRespond then picks enable or disable from
 * active_. Both set the flag, the body's resolveDynamic and the track together, so the three have
 * to change as one.
 */
#include "gameplay/objects/timeblock.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

TimeBlock::TimeBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  // Starts open, in agreement with active_ being false at first.
  body->resolveDynamic = false;
  surface_->hideInStaticRender = false;
  context_->events->subscribe<Event::ScriptEvent>(this);
}

TimeBlock::~TimeBlock() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void TimeBlock::handle(const Event::ScriptEvent& event) { handleTriggers(event, KIND); }

void TimeBlock::triggerRespond(const Event::ScriptEvent&, const std::string&) {
  // The message carries no wanted state, so two triggers in a row leave the block as it was.
  if (active_)
    disable();
  else
    enable();
}

void TimeBlock::enable() {
  active_ = true;
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::BREAKING, 1.0f, true);
  surface_->body->resolveDynamic = true;
  setTrack("activated");
}

void TimeBlock::disable() {
  active_ = false;
  surface_->body->resolveDynamic = false;
  setTrack("default");
}

void TimeBlock::setTrack(const std::string& track) {
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

} // namespace Velkor
