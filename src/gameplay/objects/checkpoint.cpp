/*
 * Saves the player's respawn place on touch and keeps one checkpoint lit at a time by events.
 * onCollide() writes to the profile and calls light(), which announces the checkpoint's id; the
 * others hear it in handle() and go dark. On construction a checkpoint whose spawn point matches
 * the saved one lights itself again, without saving or sound.
 */
#include "gameplay/objects/checkpoint.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/scriptevents.h"
#include "worlddata/areastateresolver.h"

#include <cmath>

namespace Velkor {

namespace {

// Saved and computed positions are floats, so they are compared by distance rather than for
// equality.
constexpr float SAME_SPOT = 0.001f;

void SetTrack(Surface* surface, const std::string& name) {
  if (surface->animation) surface->animation->setTrack(name, false, true, false);
}

} // namespace

const std::string Checkpoint::HAS_USED_CP_BEFORE = "fa098372-9166-437a-a128-69e846414686";

struct Checkpoint::Record {
  Surface* surface;
  int id;
  GameContext* context;
  Profile* profile;
  PhysicalProperties* playerBody;
  std::string levelFile;
  AreaStateResolver resolver;
};

Checkpoint::Checkpoint(Surface* surface, int id, GameContext* context, Profile* profile,
                       PhysicalProperties* playerBody, const std::string& levelFile)
    : InteractiveObject(id),
      record_(new Record{surface, id, context, profile, playerBody, levelFile, AreaStateResolver()}) {
  PhysicalProperties* body = surface->body;
  body->signal = Physics::SIGNAL_ON;
  body->activated = false;
  body->resolveDynamic = false;

  if (profile != nullptr) {
    const Vector2 saved = profile->spawnPositionGrid();
    const Vector2 spawn = spawnPositionGrid();
    if (std::hypot(saved.x - spawn.x, saved.y - spawn.y) < SAME_SPOT) light();
  }
  // Subscribed after the announcement above: the checkpoint does not hear its own.
  body->owner = this;
  context->events->subscribe<Event::CheckpointEnabled>(this);
}

Checkpoint::~Checkpoint() { record_->context->events->unsubscribe<Event::CheckpointEnabled>(this); }

// The respawn point is offset from the surface: one at (10, 8) gives (11, 5.5). The constructor
// recognises the saved checkpoint by this same sum, so changing the offsets stops positions in
// existing profiles from matching.
Vector2 Checkpoint::spawnPositionGrid() const {
  const auto [tx, ty] = record_->surface->translationGrid();
  return Vector2(tx + 1.0f, ty - 2.5f);
}

// Two messages go out: the typed one carries the id for the other checkpoints, the script event
// carries only its name.
void Checkpoint::light() {
  SetTrack(record_->surface, "enabled");
  record_->surface->body->activated = true;
  EventAggregator* events = record_->context->events;
  events->publish(Event::CheckpointEnabled{record_->id});
  events->publish(Event::ScriptEvent{"CheckpointEnabled", nullptr});
}

void Checkpoint::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  // The activated flag stops a player who stays on a lit checkpoint from saving and sounding again
  // at each contact. Once another checkpoint lights, handle() clears it and this one can be used
  // again.
  if (self->activated || other != record_->playerBody || record_->profile == nullptr) return;
  Profile* profile = record_->profile;
  profile->setBoolean(HAS_USED_CP_BEFORE, true, false);
  const Vector2 spawn = spawnPositionGrid();
  // The base level, so that a checkpoint in a later state of the room names the room.
  profile->checkpointAreaGrid(record_->resolver.stripState(record_->levelFile), spawn.x, spawn.y);
  if (record_->context->audio != nullptr)
    record_->context->audio->playSoundFx(Sounds::CONFIRM, 1.0f, true);
  light();
}

void Checkpoint::handle(const Event::CheckpointEnabled& event) {
  // A touched checkpoint hears its own announcement; without this test it would go dark at once.
  if (event.id == record_->id) return;
  SetTrack(record_->surface, "default");
  record_->surface->body->activated = false;
}

} // namespace Velkor
