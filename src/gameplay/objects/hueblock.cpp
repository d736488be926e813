/*
 * Keeps a count of burning torches from script events and redraws the block from that count on
 * every update. The events change only the number; visibility and colour follow in updateEntity.
 */
#include "gameplay/objects/hueblock.h"

#include "core/gamecontext.h"
#include "render/animation.h"
#include "render/surface.h"

#include <algorithm>

namespace Velkor {

namespace {

void SetTrack(Surface* surface, const std::string& track) {
  // Surfaces without an animation are passed over.
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

HueBlock::HueBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  context_->events->subscribe<Event::ScriptEvent>(this);
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  surface_->hideInStaticRender = false;
}

// Ends the subscription made with this object's pointer.
HueBlock::~HueBlock() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void HueBlock::lateInit() { SetTrack(surface_, "hue_3"); }

void HueBlock::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_PUZZLE_TORCH_LIT)
    ++litTorches_;
  else if (event.name == EVT_PUZZLE_TORCH_DIED)
    litTorches_ = std::max(0, litTorches_ - 1);
}

void HueBlock::updateEntity(double) {
  surface_->visible = litTorches_ > 0;
  // One torch gives 3 - 1, "hue_2"; five are capped at three and give "hue_0", so the number
  // cannot fall below zero.
  SetTrack(surface_, "hue_" + std::to_string(PHASES - std::min(litTorches_, PHASES)));
}

} // namespace Velkor
