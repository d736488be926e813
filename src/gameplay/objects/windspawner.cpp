/*
 * Emits particles through a chain of timers that renews itself. A start trigger restarts the delay
 * timer; when that runs out, spawn emits one particle and arms the interval timer with a random
 * length, whose callback is spawn again. The chain ends when a disable trigger or a failed spawn
 * stops both timers.
 */
#include "gameplay/objects/windspawner.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "gameplay/player/itemspawner.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <exception>
#include <string>

namespace Velkor {

namespace {
// Where a particle starts, from the spawner's cell.
constexpr float OFFSET_X = -0.5f;
constexpr float OFFSET_Y = 1.5f;
} // namespace

WindSpawner::WindSpawner(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile),
      maxTime_(getArg("max_time", DEFAULT_LIFETIME)) {
  const double lifetime = maxTime_;
  timers_.registerTimer(INTERVAL_TIMER, FIRST_INTERVAL, [this, lifetime] { spawn(lifetime); });
  timers_.registerTimer(DELAY_TIMER, getArg("delay", 0.0), [this, lifetime] { spawn(lifetime); });
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayer = false;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->affectedByDynamicStoppers = false;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->gravity = false;
  surface_->visible = false;
  bindDirectionToSpeed(false);
  context_->events->subscribe<Event::ScriptEvent>(this);
}

WindSpawner::~WindSpawner() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void WindSpawner::handle(const Event::ScriptEvent& event) { handleTriggers(event, KIND); }

void WindSpawner::updateEntity(double dt) { timers_.reduceTick(dt); }

void WindSpawner::triggerRespond(const Event::ScriptEvent& event, const std::string&) {
  // A trigger without a "disable" argument counts as a start, because the default is false.
  if (getArg(event.data, "disable", false)) {
    timers_.disable({INTERVAL_TIMER, DELAY_TIMER});
  } else {
    // A start during emission does not create a second chain: when the delay ends, spawn restarts
    // the same interval timer that was already running.
    timers_.restart(DELAY_TIMER);
  }
}

void WindSpawner::triggerInitial(const Event::ScriptEvent&, bool activated) {
  if (activated) timers_.restart(DELAY_TIMER);
}

void WindSpawner::spawn(double lifetime) {
  const Point cell = entityGrid();
  // A draw of 0.5 gives floor(2.5), hence track "_2"; draws from 0 up to but not including 1 cover
  // "_1" to "_3".
  const std::string track = "_" + std::to_string(static_cast<int>(std::floor(rand() * 3.0f + 1.0f)));

  Scripting::HeldTable args;
  args["vx"].reset(Scripting::CreateLuaNumber(0));
  // The same range of draws gives speeds from 1 up to 5; 0.5 gives 3.
  args["vy"].reset(Scripting::CreateLuaNumber(rand() * 4.0f + 1.0f));
  args["track"].reset(Scripting::CreateLuaString(track));
  args["gravity"].reset(Scripting::CreateLuaBoolean(false));
  args["lifetime"].reset(Scripting::CreateLuaNumber(lifetime));
  args["impact_stop"].reset(Scripting::CreateLuaBoolean(true));
  // Leaving here skips the re-arming below, so without a spawner the chain ends quietly.
  if (spawner_ == nullptr) return;
  try {
    spawner_->spawnGrid(PARTICLES, nullptr, cell.x + OFFSET_X, cell.y + OFFSET_Y, entityZValue(),
                        std::unique_ptr<Scripting::LuaMember>(Scripting::AdoptTable(std::move(args))), "");
  } catch (const std::exception& e) {
    // Once, not at every interval: it stops until the next start trigger.
    Log::Write(Log::error, std::string("The wind spawner of ") + levelFile_ + " cannot emit and stops: " + e.what());
    timers_.disable({INTERVAL_TIMER, DELAY_TIMER});
    return;
  }
  // Reached only after a spawn that did not throw. A draw of 0.5 gives a wait of 0.5 s, and the
  // range runs from 0.25 s to 0.75 s.
  timers_.restart(INTERVAL_TIMER, 0.25 + rand() * 0.5);
}

} // namespace Velkor
