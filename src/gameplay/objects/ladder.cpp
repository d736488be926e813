/*
 * Builds a message table once, at construction, and publishes it on contact with the player unless
 * a physics query finds the ladder's middle covered. The body resolves no collisions, so the
 * player passes into it and the contact itself is the signal.
 */
#include "gameplay/objects/ladder.h"

#include "core/gamecontext.h"
#include "physics/physicsquery.h"
#include "gameplay/player/playerpresence.h"
#include "render/surface.h"
#include "scripting/physicslua.h"

#include <string>

namespace Velkor {

namespace {

constexpr int32_t BREAKABLE_BLOCK = 10;
constexpr int32_t COVERS_LADDERS = 11;
constexpr float COVER_TEST_SCALE = 0.5f;

// The id travels as text and the type as a number, so a script comparing ids must compare strings:
// in Lua "7" and 7 are not equal.
std::unique_ptr<Scripting::LuaMember> Payload(int id, const BoundingBox& box) {
  Scripting::HeldTable entries;
  entries["id"].reset(Scripting::CreateLuaString(std::to_string(id)));
  entries["bb"] = Scripting::CreateObject(box);
  entries["type"].reset(Scripting::CreateLuaNumber(1));
  return std::unique_ptr<Scripting::LuaMember>(Scripting::AdoptTable(std::move(entries)));
}

} // namespace

Ladder::Ladder(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  body->type = SCRIPT_TYPE;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->damagesPlayer = false;
  body->interactsWithPlayerSword = false;
  surface_->hideInStaticRender = false;
  setDamageMode(false);
  eventPayload_ = Payload(id, body->bb);
}

// Without a player there is no physics engine to ask, and the ladder counts as uncovered.
bool Ladder::isCovered() const {
  if (player_ == nullptr) return false;
  const PhysicalProperties* body = surface_->body;
  // Both sides are halved, so a 32 by 64 ladder is tested as 16 by 32 and a block that merely
  // touches its edge does not close it.
  const BoundingBox middle = ScaleBB(body->bb, COVER_TEST_SCALE, COVER_TEST_SCALE);
  for (const PhysicalProperties* other : player_->physicsEngine()->boxCast(body, middle))
    if (other->type == BREAKABLE_BLOCK || other->type == COVERS_LADDERS) return true;
  return false;
}

void Ladder::collidedWithPlayer(Surface*, Point*) {
  if (isCovered()) return;
  // Script listeners take queued copies: the payload stays the ladder's.
  context_->events->publish(Event::ScriptEvent{EVT_ON_LADDER, eventPayload_.get()});
}

} // namespace Velkor
