/*
 * Runs a guided creature until a script event announces fire over it. handle() checks the event's
 * name, then its box, then the overlap, and only then disarms and halts the body, spawns flames
 * and restarts the burn timer. updateEntity() advances that timer, whose callback burnOut()
 * reports the achievement and destroys the entity.
 */
#include "gameplay/enemies/gearwalker.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "core/partner.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/culling.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/luastack.h"

#include <exception>

namespace Velkor {

const std::string GearWalker::EVT_DMG_FIRE = "dmg-fire";
const std::string GearWalker::ACHIEVEMENT = "fire_kill_orb";

namespace {

constexpr float CONTACT_DAMAGE = 4.0f;
constexpr float BOX_SCALE = 0.75f;
constexpr double BURN_SECONDS = 1.0;
constexpr float FLAME_RAISE = 0.01f;

} // namespace

GearWalker::GearWalker(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* own = surface->body;
  own->resolveDynamic = false;
  own->resolveStatic = false;
  bindDirectionToSpeed(false);
  own->g = 0.0f;
  own->type = GUIDED_TYPE;
  setInvincibility(true);
  own->baseDamage = CONTACT_DAMAGE;
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  // Registered without a start: the countdown begins with the first fire that handle() accepts.
  timer_.registerTimer(BURN_TIMER, BURN_SECONDS, [this] { burnOut(); });
  // Last: a construction that failed before leaves no subscriber behind.
  context_->events->subscribe<Event::ScriptEvent>(this);
}

// The event hub holds this object from the constructor on, so the subscription has to end with it.
GearWalker::~GearWalker() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void GearWalker::handle(const Event::ScriptEvent& event) {
  if (event.name != EVT_DMG_FIRE) return;
  BoundingBox fire;
  try {
    fire = Scripting::ToBoundingBox(event.data);
  } catch (const std::exception& e) {
    // A script's mistake must not throw through the event hub into whoever published.
    Log::Write(Log::warn, "Script event '" + event.name + "' without a usable box (" + e.what() + ") is ignored");
    return;
  }
  PhysicalProperties* own = surface_->body;
  if (!Culling().hasPartialOverlap(fire, own->bb)) return;
  // Giving up type 1000 takes the body out of the guides' hands. The speed they left has to be
  // cleared as well, or it would drift on while burning.
  own->type = 0;
  own->damagesPlayer = false;
  setVelocityX(0.0f);
  setVelocityY(0.0f);
  const Point g = entityGrid();
  Creature::Spawn(spawner_, levelFile_, Res::Special::LanternFlames, Creature::At::GRID, g.x - 0.5f, g.y + 0.5f,
                  entityZValue() + FLAME_RAISE);
  // Another fire during the burn starts the second over: fires at 0 s and 0.6 s end in a burst at
  // about 1.6 s.
  timer_.restart(BURN_TIMER);
}

void GearWalker::updateEntity(double dt) { timer_.reduceTick(dt); }

void GearWalker::burnOut() {
  Partner::Achievement(ACHIEVEMENT);
  destroyEntity();
}

void GearWalker::onDeath() {
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  Creature::Spawn(spawner_, levelFile_, Res::Particles::Explosion::Fire, Creature::At::CENTRE, x, y, entityZValue());
}

} // namespace Velkor
