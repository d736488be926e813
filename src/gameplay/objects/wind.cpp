/*
 * Sets up an inert zone that a script event can turn into a liquid-like body. Events are passed to
 * handleTriggers with KIND, and both trigger hooks end in enable, which writes the flow values
 * straight into the physics body. Nothing here clears them again.
 */
#include "gameplay/objects/wind.h"

#include "core/gamecontext.h"
#include "render/surface.h"

namespace Velkor {

Wind::Wind(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  surface_->hideInStaticRender = false;
  context_->events->subscribe<Event::ScriptEvent>(this);
}

Wind::~Wind() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void Wind::handle(const Event::ScriptEvent& event) { handleTriggers(event, KIND); }

void Wind::triggerRespond(const Event::ScriptEvent&, const std::string&) { enable(); }

void Wind::triggerInitial(const Event::ScriptEvent&, bool activated) {
  if (activated) enable();
}

// The body's own flag is the state, so there is no second member to keep in step with it.
bool Wind::blowing() const { return surface_->body->isLiquidOrGas; }

// Calling it again writes the same constants, so repeated triggers change nothing.
void Wind::enable() {
  PhysicalProperties* body = surface_->body;
  body->isLiquidOrGas = true;
  body->viscosity = VISCOSITY;
  body->g = GRAVITY;
  body->maxSpeedDown = MAX_SPEED_DOWN;
  body->maxSpeedUp = MAX_SPEED_UP;
  body->type = SCRIPT_TYPE;
}

} // namespace Velkor
