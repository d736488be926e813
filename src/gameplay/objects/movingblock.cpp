/*
 * Runs a puzzle block through a one-way state machine, from placed to out to moving in to in.
 * Entering a state sets the animation track and whether the block is solid; the events come from
 * the constructor, from script messages and from the timer that measures the move. A puzzle
 * already solved goes from out directly to in, skipping the quake and the moving state.
 */
#include "gameplay/objects/movingblock.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {

// A surface without an animation yields 0, so the move then has no length of its own.
double TrackLength(Surface* surface, const std::string& track) {
  return surface->animation ? surface->animation->trackLength(track) : 0.0;
}

} // namespace

void MovingBlock::OutState::enter(Machine*) {
  owner_->setSolid(true);
  owner_->setTrack("state_out");
}

// The track is measured once, at construction. This relies on the NativeEntity base being built
// before the state members, so that the block's surface is already set.
MovingBlock::MovingInState::MovingInState(MovingBlock* block) : OwnedState(block) {
  timers_.registerTimer(timerId_, TrackLength(block->surface_, "moving_in"));
}

void MovingBlock::MovingInState::enter(Machine* machine) {
  owner_->context_->events->publish(Event::QuakeOccured{1.0f, 1.0, true, Event::QuakeOccured::SINE});
  owner_->setTrack("moving_in");
  // The machine is known only once the state is entered, so the callback is bound here, before the
  // timer starts.
  timers_.onDone(timerId_, [machine] { machine->trigger(EntityEvent::MOVED_IN); });
  timers_.restart(timerId_);
}

void MovingBlock::MovingInState::update(double dt) { timers_.reduceTick(dt); }

void MovingBlock::InState::enter(Machine*) {
  owner_->setSolid(false);
  owner_->setTrack("state_in");
}

// The three states are declared before machine_, whose table keeps their addresses; they are
// therefore built before it and destroyed after it.
MovingBlock::MovingBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), in_(this), out_(this), movingIn_(this),
      machine_(createStateTable(), EntityState::START) {
  context_->events->subscribe<Event::ScriptEvent>(this);
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveOptOut = true;
  // The physics still integrates a body that opts out of pairs: the block must not drift.
  body->gravity = false;
  body->velocity = Vector2();
  surface_->hideInStaticRender = false;
  // Entering OUT makes the block solid again, so this has to follow the lines above that clear
  // resolveDynamic. It also has to come before ALREADY_SOLVED, for which START has no edge.
  machine_.trigger(EntityEvent::PLACED);

  const LuaMember* puzzle = argument(surface_->scriptArguments(), "puzzle");
  if (puzzle == nullptr || !puzzle->is(LuaTypeInfo::STRING)) {
    // It stands out and solid, and no message matches it.
    Log::Write(Log::error, "A moving block of " + levelFile_ + " (" + surface_->resourceName +
                               ") has no string argument 'puzzle': it stays out");
    return;
  }
  puzzle_ = puzzle->text();
  hasPuzzle_ = true;
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  // A puzzle named "moon" is looked up as "moon_solved". Without a player or a profile the block
  // stays out.
  if (profile != nullptr && profile->getBoolean(puzzle_ + SOLVED_SUFFIX)) machine_.trigger(EntityEvent::ALREADY_SOLVED);
}

MovingBlock::~MovingBlock() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

// Since MOVING_IN leaves only on MOVED_IN and IN has no edges at all, a repeated solved message
// finds no transition to take.
MovingBlock::Machine::Table MovingBlock::createStateTable() {
  using Edges = Machine::Edges;
  return Machine::Table{
      {EntityState::START, {Edges{{EntityEvent::PLACED, EntityState::OUT}}, nullptr}},
      {EntityState::OUT,
       {Edges{{EntityEvent::SOLVED_NOW, EntityState::MOVING_IN}, {EntityEvent::ALREADY_SOLVED, EntityState::IN}},
        &out_}},
      {EntityState::MOVING_IN, {Edges{{EntityEvent::MOVED_IN, EntityState::IN}}, &movingIn_}},
      {EntityState::IN, {Edges{}, &in_}},
  };
}

void MovingBlock::updateEntity(double dt) { machine_.update(dt); }

void MovingBlock::handle(const Event::ScriptEvent& event) {
  if (event.name != EVT_TOTEM_PUZZLE_SOLVED) return;
  const LuaMember* puzzle = messageText(event.data, "puzzle");
  if (puzzle == nullptr) {
    ignoreMessage(event, "without a string 'puzzle'");
    return;
  }
  // The flag keeps a block placed without a puzzle from matching a message whose name is empty, as
  // puzzle_ is empty then too.
  if (hasPuzzle_ && puzzle->text() == puzzle_) machine_.trigger(EntityEvent::SOLVED_NOW);
}

void MovingBlock::setTrack(const std::string& track) {
  // Without an animation only the picture is skipped; the states and solidity work as before.
  if (surface_->animation) surface_->animation->setTrack(track, false, true, false);
}

void MovingBlock::setSolid(bool solid) { surface_->body->resolveDynamic = solid; }

} // namespace Velkor
