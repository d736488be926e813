/*
 * Puts all of the spike's state into configure, which runs at construction and again when the eye
 * of truth is picked up. Running it twice is harmless, as it only assigns fixed values and reads
 * the profile afresh.
 */
#include "gameplay/objects/fakespike.h"

#include "core/gamecontext.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"

namespace Velkor {

FakeSpike::FakeSpike(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  context_->events->subscribe<Event::ScriptEvent>(this);
  configure();
}

// The subscription holds this object, so it must end before the object does.
FakeSpike::~FakeSpike() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void FakeSpike::configure() {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->resolveOptOut = true;
  body->needsUpdate = false;
  surface_->hideInStaticRender = false;
  // Read at this moment: a message raised before the flag is written changes nothing.
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  // Without a profile the spike stays drawn; with one, it is hidden once the flag is true.
  surface_->visible = profile == nullptr || !profile->getBoolean(EYE_OF_TRUTH_ACQUIRED);
}

void FakeSpike::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_EYE_TRUTH_PICKED_UP) configure();
}

} // namespace Velkor
