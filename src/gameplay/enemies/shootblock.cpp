/*
 * Fires from a fixed block in a steady rhythm: a start timer delays the first cycle, then a firing
 * timer restarts itself after each range check. The pair helpers place two fireballs on opposite
 * sides and pass each its velocity as level arguments.
 */
#include "gameplay/enemies/shootblock.h"

#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int START_TIMER = 1;
constexpr int FIRING_TIMER = 2;

} // namespace

ShootBlock::ShootBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  ReadArgs(*this, {{"offset", &offset_, 0.0}});
  // The start timer does not fire; it only starts the rhythm, so the first range check comes at
  // offset_ plus one FIRING_PERIOD. Different offsets keep neighbouring blocks out of step.
  shootTimers_.registerTimer(START_TIMER, offset_, [this] { shootTimers_.restart(FIRING_TIMER); });
  shootTimers_.registerTimer(FIRING_TIMER, FIRING_PERIOD, [this] {
    fireWhenInRange();
    // The rhythm keeps running while the player is away.
    shootTimers_.restart(FIRING_TIMER);
  });
  shootTimers_.restart(START_TIMER);

  PhysicalProperties* own = surface->body;
  BodyPreset::Harmless(own);
  // Comes after the preset so that this value is the one that stands.
  own->resolveDynamic = true;
  // Stays in view while a menu or a room transition freezes the room.
  surface->hideInStaticRender = false;
}

void ShootBlock::updateEntity(double dt) { shootTimers_.reduceTick(dt); }

void ShootBlock::fireWhenInRange() {
  const Point turret = entityGrid();
  const Point player = playerGrid();
  // Both distances must be strictly below their limits, so a player exactly at the edge draws no
  // shot.
  if (std::fabs(player.y - turret.y) < RANGE_Y && std::fabs(player.x - turret.x) < RANGE_X) spawnProjectile();
}

void ShootBlock::spawnFireball(float x, float y, float vx, float vy) {
  std::unique_ptr<Scripting::LuaMember> speed(Scripting::CreateLuaTable(
      {{"vx", Scripting::CreateLuaNumber(vx)}, {"vy", Scripting::CreateLuaNumber(vy)}}));
  Creature::Spawn(spawner_, levelFile_, Res::Enemies::Common::Fireball, Creature::At::GRID, x, y, FIREBALL_DEPTH,
                  std::move(speed));
}

// Both start 1.35 cells from the line x = g.x - 1: a block at (10, 5) fires from (10.35, 6) and
// (7.65, 6), flying apart.
void ShootBlock::fireHorizontalPair() {
  const Point g = entityGrid();
  spawnFireball(g.x + 0.35f, g.y + 1.0f, 0.5f, 0.0f);
  spawnFireball(g.x - 2.35f, g.y + 1.0f, -0.5f, 0.0f);
}

// Same centre column, g.x - 1, but faster at 0.8: a block at (10, 5) fires from (9, 7.25) and (9,
// 4.7).
void ShootBlock::fireVerticalPair() {
  const Point g = entityGrid();
  spawnFireball(g.x - 1.0f, g.y + 2.25f, 0.0f, 0.8f);
  spawnFireball(g.x - 1.0f, g.y - 0.3f, 0.0f, -0.8f);
}

} // namespace Velkor
