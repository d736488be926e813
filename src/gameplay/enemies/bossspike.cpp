/*
 * Drives a spike through a cycle of hidden, rumbling, standing, sinking and hidden again. Script
 * events reach handle() and become machine triggers; the other two transitions come from timers
 * which the states tick through updateEntity(). The states share the owner's body, surface and
 * track, and each sets on entry what it needs, so the harmless body set up by the constructor
 * stays in force until the spike stands.
 */
#include "gameplay/enemies/bossspike.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/sounds.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/playerpresence.h"
#include "gameplay/enemies/bodypreset.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

namespace Velkor {

const std::string BossSpike::EVT_SPIKE_SPAWN = "spike-spawn";
const std::string BossSpike::EVT_SPIKE_DESPAWN = "spike-despawn";

namespace {

constexpr float QUAKE_STRENGTH = 1.0f;
constexpr double QUAKE_SECONDS = 3.0;

// Gives 0.0 for a surface without an animation, so the rise and sink timers are then registered
// with no length.
double TrackLength(Surface* surface, const std::string& track) {
  return surface->animation ? surface->animation->trackLength(track) : 0.0;
}

} // namespace

// The state table stores the addresses of the three state members, so machine_ is declared after
// them and is built once they exist.
BossSpike::BossSpike(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), rumbleState_(this), damageState_(this),
      goneState_(this), machine_(createStateTable(), EntityState::Hidden) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Harmless(own);
  BodyPreset::Drifter(own);
  own->resolveOptOut = true;
  own->needsUpdate = false;
  surface->visible = false;
  surface->hideInStaticRender = false;
  // named() compares spawn payloads with this id, so it is read before the subscription lets
  // events in.
  ReadArgs(*this, {{"id", &id_, ""}});
  // Last: a construction that failed before leaves no subscriber behind.
  context_->events->subscribe<Event::ScriptEvent>(this);
}

// Pairs with the subscription in the constructor; without it the event source would keep a
// subscriber that no longer exists.
BossSpike::~BossSpike() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

// Each event is listed under one state only: a despawn during the rumble or the rise, or a second
// spawn while the spike is up, has no transition here. Hidden needs no state object, since
// GoneState has already put everything away.
BossSpike::Machine::Table BossSpike::createStateTable() {
  return {
      {EntityState::Hidden, {{{EntityEvent::Spawn, EntityState::Rumble}}, nullptr}},
      {EntityState::Rumble, {{{EntityEvent::Risen, EntityState::Damage}}, &rumbleState_}},
      {EntityState::Damage, {{{EntityEvent::Despawn, EntityState::Gone}}, &damageState_}},
      {EntityState::Gone, {{{EntityEvent::Retracted, EntityState::Hidden}}, &goneState_}},
  };
}

void BossSpike::updateEntity(double dt) { machine_.update(dt); }

void BossSpike::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_SPIKE_SPAWN) {
    // The null test has to come first, because named() reads through the pointer. No payload at
    // all addresses every spike.
    if (event.data == nullptr || named(event.data)) machine_.trigger(EntityEvent::Spawn);
  } else if (event.name == EVT_SPIKE_DESPAWN) {
    // Names no spike: every risen spike of the room sinks.
    machine_.trigger(EntityEvent::Despawn);
  }
}

bool BossSpike::named(const Scripting::LuaMember* payload) const {
  // Stays null both when the payload is no table and when the table has no "id", so the test below
  // covers the two cases together.
  const Scripting::LuaMember* name = nullptr;
  if (payload->is(Scripting::LuaTypeInfo::TABLE)) {
    const auto found = payload->table().find("id");
    if (found != payload->table().end()) name = found->second;
  }
  // An id of the wrong type ends here as well: the number 3 is not taken for the text "3".
  if (name == nullptr || !name->is(Scripting::LuaTypeInfo::STRING)) {
    Log::Write(Log::warn, "Script event '" + EVT_SPIKE_SPAWN +
                              "' without a text \"id\" in its table names no spike: '" + id_ + "' of " + levelFile_ +
                              " stays down");
    return false;
  }
  return name->text() == id_;
}

void BossSpike::setTrack(const std::string& track) {
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

// A missing player or profile counts as armour 0 and gives 4; armour 3 gives 2 * 3 + 4 = 10.
float BossSpike::contactDamage() const {
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  const int armour = profile != nullptr ? profile->armor() : 0;
  return static_cast<float>(2 * armour + 4);
}

// Rumble.

BossSpike::RumbleState::RumbleState(BossSpike* owner) : OwnedState(owner) {
  // Only the lengths are set here. The callbacks follow in enter(), which is handed the machine
  // they trigger.
  timers_.registerTimer(rumbleTimer_, rumbleDuration_);
  timers_.registerTimer(riseTimer_, TrackLength(owner->surface_, "go_up"));
}

void BossSpike::RumbleState::enter(Machine* machine) {
  // The quake's 3 s and rumbleDuration_ are separate values; change both to keep the shaking and
  // the rumble equally long.
  owner_->context_->events->publish(
      Event::QuakeOccured{QUAKE_STRENGTH, QUAKE_SECONDS, true, Event::QuakeOccured::SINE});
  owner_->surface_->body->gravity = false;
  owner_->surface_->visible = true;
  owner_->setTrack("rumble");
  // The timers form a chain: the end of the rumble starts the rise, and the end of the rise
  // triggers Risen. With a "go_up" track of 0.5 s the spike stands 3.5 s after its spawn, and it
  // is harmless until then.
  timers_.onDone(rumbleTimer_, [this] {
    Creature::Play(owner_->context_->audio, Sounds::KA_CHING, false);
    owner_->setTrack("go_up");
    timers_.restart(riseTimer_);
  });
  timers_.onDone(riseTimer_, [machine] { machine->trigger(EntityEvent::Risen); });
  timers_.restart(rumbleTimer_);
}

void BossSpike::RumbleState::update(double dt) { timers_.reduceTick(dt); }

// Damage.

void BossSpike::DamageState::enter(Machine*) {
  owner_->setTrack("up");
  PhysicalProperties* own = owner_->surface_->body;
  own->resolveStatic = true;
  own->interactsWithPlayerSword = false;
  own->interactsWithPlayer = true;
  own->damagesPlayer = true;
  // Others are pushed out of it: it blocks the player.
  own->resolveDynamic = true;
  own->gravity = false;
  // Set on entry too, so the damage is right before the first update() of this state.
  own->baseDamage = owner_->contactDamage();
  owner_->bindDirectionToSpeed(false);
}

// Follows a change of armour at once.
void BossSpike::DamageState::update(double) { owner_->surface_->body->baseDamage = owner_->contactDamage(); }

// Gone.

BossSpike::GoneState::GoneState(BossSpike* owner) : OwnedState(owner) {
  timers_.registerTimer(sinkTimer_, TrackLength(owner->surface_, "go_down"));
}

void BossSpike::GoneState::enter(Machine* machine) {
  PhysicalProperties* own = owner_->surface_->body;
  // Takes back what DamageState switched on before the track plays, so the sinking spike neither
  // hurts nor blocks, and the next cycle starts with a harmless body.
  own->interactsWithPlayer = false;
  own->damagesPlayer = false;
  own->resolveDynamic = false;
  own->resolveStatic = false;
  owner_->setTrack("go_down");
  timers_.onDone(sinkTimer_, [this, machine] {
    // Has to happen here, as Hidden has no state object that could hide the surface.
    owner_->surface_->visible = false;
    Creature::Play(owner_->context_->audio, Sounds::KA_CHING, false);
    machine->trigger(EntityEvent::Retracted);
  });
  timers_.restart(sinkTimer_);
}

void BossSpike::GoneState::update(double dt) { timers_.reduceTick(dt); }

} // namespace Velkor
