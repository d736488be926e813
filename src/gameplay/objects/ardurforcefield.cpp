/*
 * Runs a hazard that switches itself on and off through a small state machine. updateEntity ticks
 * the current state's countdown; when it runs out it triggers an event, the table picks the next
 * state, and that state's enter calls setOn and restarts its own countdown. setOn changes drawing
 * and damage together, so the field hurts just while it is seen.
 */
#include "gameplay/objects/ardurforcefield.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/surface.h"

namespace Velkor {

ArdurForceField::PhaseState::PhaseState(ArdurForceField* owner, double seconds, EntityEvent done)
    : OwnedState(owner), done_(done) {
  timers_.registerTimer(COUNTDOWN, seconds);
}

// The callback is set on each entry because the machine is first known here; it holds the machine
// and the event by value.
void ArdurForceField::PhaseState::enter(Machine* machine) {
  const EntityEvent done = done_;
  timers_.onDone(COUNTDOWN, [machine, done] { machine->trigger(done); });
  timers_.restart(COUNTDOWN);
}

void ArdurForceField::PhaseState::update(double dt) { timers_.reduceTick(dt); }

void ArdurForceField::OffState::enter(Machine* machine) {
  owner_->setOn(false);
  PhaseState::enter(machine);
}

void ArdurForceField::OnState::enter(Machine* machine) {
  owner_->setOn(true);
  const bool repeat = owner_->getArg("repeat_sound", false);
  AudioPlayer* audio = owner_->context_->audio;
  if (audio != nullptr) {
    audio->playSoundFx(Sounds::ELECTRICITY_FLARE, 1.0f, repeat);
    audio->playSoundFx(Sounds::TELEPORT_2, 1.0f, repeat);
  }
  PhaseState::enter(machine);
}

ArdurForceField::ArdurForceField(Surface* surface, int id, PlayerPresence* player, GameContext* context,
                                 ItemSpawner* spawner, const std::string& levelFile, const Point& boxScale)
    : NativeEntity(surface, id, player, context, spawner, levelFile),
      on_(this, getArg("time", DEFAULT_TIME)),
      off_(this, getArg("time", DEFAULT_TIME)),
      offset_(this, getArg("offset", DEFAULT_OFFSET)),
      machine_(createStateTable(), EntityState::OFFSET) {
  PhysicalProperties* body = surface_->body;
  body->affectedByDynamicStoppers = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->gravity = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->needsUpdate = false;
  body->resolveOptOut = true;
  body->baseDamage = BASE_DAMAGE;
  // OffsetState does not call setOn, so the field has to start hidden and harmless here.
  surface_->visible = false;
  bindDirectionToSpeed(false);
  bbScaleX(boxScale.x);
  bbScaleY(boxScale.y);
}

// The start delay leads to OFF, not ON: with offset 0.5 and time 1 the field first lights after
// about 1.5 s, goes dark at 2.5 s and lights again at 3.5 s. The table points at the member
// states, so they must live as long as the machine.
ArdurForceField::Machine::Table ArdurForceField::createStateTable() {
  using Edges = Machine::Edges;
  return Machine::Table{
      {EntityState::OFFSET,
       {Edges{{EntityEvent::UNUSED, EntityState::ON}, {EntityEvent::DELAY_DONE, EntityState::OFF}}, &offset_}},
      {EntityState::ON, {Edges{{EntityEvent::PHASE_DONE, EntityState::OFF}}, &on_}},
      {EntityState::OFF, {Edges{{EntityEvent::PHASE_DONE, EntityState::ON}}, &off_}},
  };
}

void ArdurForceField::updateEntity(double dt) { machine_.update(dt); }

void ArdurForceField::setOn(bool on) {
  surface_->body->damagesPlayer = on;
  surface_->visible = on;
}

} // namespace Velkor
