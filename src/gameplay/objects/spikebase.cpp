/*
 * Assembles a chain out of separately spawned entities. The constructor makes the anchor's own
 * body inert, reads the length, then spawns links and ball through one local helper. Each piece
 * starts at the anchor's position with the same base point and segment count, so its index is what
 * tells it its place in the chain.
 */
#include "gameplay/objects/spikebase.h"

#include "core/logger.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/itemspawner.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <memory>

namespace Velkor {

using Scripting::CreateLuaNumber;
using Scripting::LuaMember;

const std::string SpikeBase::CHAIN_LINK = "RESOURCES\\POISON-PAVILION\\BALL-CHAIN\\LINK";
const std::string SpikeBase::SPIKE_BALL = "RESOURCES\\POISON-PAVILION\\BALL-CHAIN\\SPIKE-BALL";

SpikeBase::SpikeBase(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->gravity = false;
  surface_->hideInStaticRender = false;

  const Point at = entityGrid();
  int length = getArg("length", LENGTH);
  if (length < 1) {
    Log::Write(Log::warn, "A chain anchor of " + levelFile_ + " at cell (" + std::to_string(int(std::floor(at.x))) +
                              ", " + std::to_string(int(std::floor(at.y))) + ") has 'length' " +
                              std::to_string(length) + ": it counts as 1");
    // Without this a length of 0 would give the ball index -1.
    length = 1;
  }
  if (spawner_ == nullptr) return;
  // damage is null for a link, whose table then has no "damage" entry; the ball passes a pointer
  // to its value.
  const auto spawn = [&](const std::string& resource, int index, const int* damage) {
    std::unique_ptr<LuaMember> arguments(Scripting::CreateLuaTable({{"base_x", CreateLuaNumber(at.x)},
                                                                    {"base_y", CreateLuaNumber(at.y + 0.5f)},
                                                                    {"idx", CreateLuaNumber(index)},
                                                                    {"segments", CreateLuaNumber(length)}}));
    if (damage != nullptr) arguments->table().emplace("damage", CreateLuaNumber(*damage));
    Creature::Spawn(spawner_, levelFile_, resource, Creature::At::GRID, at.x, at.y, DEPTH, std::move(arguments));
  };
  // With length 5 the links take indices 0 to 3 and the ball 4. With length 1 the loop does not
  // run and the ball stands alone at index 0.
  for (int i = 0; i + 1 < length; ++i) spawn(CHAIN_LINK, i, nullptr);
  const int damage = getArg("damage", DAMAGE);
  spawn(SPIKE_BALL, length - 1, &damage);
}

} // namespace Velkor
