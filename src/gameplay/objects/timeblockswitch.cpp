/*
 * Runs a timed switch as a state machine with a storyboard for its timing. A sword hit enters the
 * enabled state, which queues the announcements, the warning and the turn-off; updateEntity drives
 * the machine, whose enabled state ticks the storyboard. Messages from other switches arrive
 * through triggerRespond and change the state without queuing a run. The switch and the blocks
 * share no pointers: they meet only through script events.
 */
#include "gameplay/objects/timeblockswitch.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <memory>

namespace Velkor {

using Scripting::LuaMember;

void TimeBlockSwitch::DisabledState::enter(Machine*) {
  owner_->setTrack("default");
  owner_->surface_->body->interactsWithPlayerSword = true;
}

void TimeBlockSwitch::EnabledState::enter(Machine* machine) {
  owner_->setTrack("activated");
  owner_->surface_->body->interactsWithPlayerSword = false;
  // A silent switch queues nothing, so it has no time limit of its own and waits for another
  // message to turn it off.
  if (silent) return;
  TimeBlockSwitch* owner = owner_;
  AudioPlayer* audio = owner_->context_->audio;
  // With "block_time_live" 10 the wait is 7 s: the first announcement goes at once, the warning
  // sounds after 7 s, and 3 s later come the second announcement and the turn-off.
  const float wait = owner_->blockTimeLive_ - static_cast<float>(WARNING_AHEAD);
  owner_->story_.then([owner] { owner->notify(); })
      .waitFor(wait)
      .then([audio] {
        if (audio != nullptr) audio->playSoundFx(Sounds::TIMED_BLOCKS, 1.0f, true);
      })
      .waitFor(WARNING_AHEAD)
      .then([owner, machine] {
        owner->notify();
        machine->trigger(EntityEvent::TURN_OFF);
      });
}

void TimeBlockSwitch::EnabledState::update(double dt) { owner_->story_.tick(dt); }

TimeBlockSwitch::TimeBlockSwitch(Surface* surface, int id, PlayerPresence* player, GameContext* context,
                                 ItemSpawner* spawner, const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), story_(surface), inputId_(id),
      blockTimeLive_(getArg("block_time_live", 0.0f)), triggerId_(getArg("id", "")), disabled_(this),
      enabled_(this), machine_(createStateTable(), EntityState::START) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = true;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  surface_->hideInStaticRender = false;
  setDamageMode(false);
  context_->events->subscribe<Event::ScriptEvent>(this);
  onDamage([this](int) {
    // Set before the trigger, because entering the enabled state reads it; an earlier message may
    // have left it true.
    enabled_.silent = false;
    machine_.trigger(EntityEvent::TURN_ON);
  });
  // Moves the machine out of START, which has no state object, into DISABLED. It comes last, once
  // the body flags, subscription and damage callback are in place.
  machine_.trigger(EntityEvent::PLACED);
}

TimeBlockSwitch::~TimeBlockSwitch() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

TimeBlockSwitch::Machine::Table TimeBlockSwitch::createStateTable() {
  using Edges = Machine::Edges;
  // The table holds the addresses of this object's own two states, so they must live as long as
  // machine_ uses it.
  return Machine::Table{
      {EntityState::START, {Edges{{EntityEvent::PLACED, EntityState::DISABLED}}, nullptr}},
      {EntityState::DISABLED, {Edges{{EntityEvent::TURN_ON, EntityState::ENABLED}}, &disabled_}},
      {EntityState::ENABLED, {Edges{{EntityEvent::TURN_OFF, EntityState::DISABLED}}, &enabled_}},
  };
}

void TimeBlockSwitch::updateEntity(double dt) { machine_.update(dt); }

void TimeBlockSwitch::handle(const Event::ScriptEvent& event) { handleTriggers(event, KIND); }

void TimeBlockSwitch::triggerRespond(const Event::ScriptEvent& event, const std::string&) {
  int input = 0;
  // A switch ignores triggers bearing its own number. If switch 12 is hit, a trigger with input 12
  // turns on a disabled switch 15 but leaves 12 to its own timing; the next one with input 12
  // turns 15 off.
  if (!messageArg(event, "input", input) || input == inputId_) return;
  if (machine_.currentState() == EntityState::DISABLED) {
    enabled_.silent = true;
    machine_.trigger(EntityEvent::TURN_ON);
  } else {
    machine_.trigger(EntityEvent::TURN_OFF);
  }
}

void TimeBlockSwitch::notify() {
  // The table belongs to this call and the event holds a bare pointer to it, so a handler must not
  // keep that pointer after notify returns.
  const std::unique_ptr<LuaMember> data(Scripting::CreateLuaTable({
      {"id", Scripting::CreateLuaString(triggerId_)},
      {"subEvent", Scripting::CreateLuaString(KIND)},
      {"input", Scripting::CreateLuaNumber(inputId_)},
  }));
  context_->events->publish(Event::ScriptEvent{EVT_TRIGGER, data.get()});
}

void TimeBlockSwitch::setTrack(const std::string& track) {
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

} // namespace Velkor
