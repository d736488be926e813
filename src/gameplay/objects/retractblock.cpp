/*
 * Keeps a solid block in place until a story event retracts it. The event starts a screen shake,
 * the retracting track and two timers, which updateEntity advances: one ends the solidity, the
 * other switches to the final track. If the profile flag is already set, the constructor goes
 * straight to the hidden state and sets up neither timers nor subscription.
 */
#include "gameplay/objects/retractblock.h"

#include "core/gamecontext.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

namespace Velkor {

using Scripting::LuaMember;

namespace {

void SetTrack(Surface* surface, const std::string& track) {
  // A surface without an animation is accepted; the block then retracts with no track change.
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

RetractBlock::RetractBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                           const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  body->resolveStatic = true;
  surface_->hideInStaticRender = false;

  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile != nullptr && profile->getBoolean(RETRACTED_FLAG)) {
    SetTrack(surface_, "retracted");
    hide();
    // Leaving here keeps subscribed_ false, so the destructor does not unsubscribe a listener that
    // was never added.
    return;
  }
  timers_.registerTimer(HIDE_TIMER, HIDE_AFTER, [this] { hide(); });
  // The final track is due when the retracting one has played through, however long that is; this
  // is independent of the two seconds until the block stops being solid. Without an animation the
  // length is 0.
  const double retracting = surface_->animation ? surface_->animation->trackLength("retracting") : 0.0;
  timers_.registerTimer(TRACK_TIMER, retracting, [this] { SetTrack(surface_, "retracted"); });
  context_->events->subscribe<Event::ScriptEvent>(this);
  subscribed_ = true;
}

RetractBlock::~RetractBlock() {
  if (subscribed_) context_->events->unsubscribe<Event::ScriptEvent>(this);
}

void RetractBlock::updateEntity(double dt) { timers_.reduceTick(dt); }

void RetractBlock::handle(const Event::ScriptEvent& event) {
  if (event.name != EVT_CONTINUE_STORY) return;
  // An event without data is meant for any listening block. With data, the id must be text, and
  // another id is passed over without a warning because it is a valid message for something else.
  if (event.data != nullptr) {
    const LuaMember* id = messageText(event.data, "id");
    if (id == nullptr) {
      ignoreMessage(event, "whose table has no string 'id'");
      return;
    }
    if (id->text() != STORY_ID) return;
  }
  triggerRetraction();
}

void RetractBlock::triggerRetraction() {
  // Built retracted: nothing is set up to run.
  if (!timers_.contains(HIDE_TIMER)) return;
  context_->events->publish(Event::QuakeOccured{1.0f, 4.0, true, Event::QuakeOccured::SINE});
  // Restarting means that a second event during the retraction begins both waits anew.
  timers_.restart(HIDE_TIMER);
  SetTrack(surface_, "retracting");
  timers_.restart(TRACK_TIMER);
}

// The entity is not removed: it stays in the room, passable and out of sight. The constructor and
// the hide timer both end here.
void RetractBlock::hide() {
  surface_->body->resolveDynamic = false;
  surface_->body->resolveStatic = false;
  surface_->translate(AXIS_Z, HIDDEN_DEPTH);
}

} // namespace Velkor
