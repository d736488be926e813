/*
 * Gives an entity script control over the object it belongs to. Each method first resolves what it
 * acts on: target() for the entity, surface() for its sprite, body() for its physics, enemy() for
 * what only hostiles have. A missing one raises an error before any argument is read. Arguments
 * are then popped from the top of the stack and results pushed, the return value being the number
 * of results. Registered methods without a body here are inherited from BodyLua.
 */
#include "scripting/entitylua.h"

#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/luaargs.h"
#include "scripting/luastack.h"
#include "scripting/requiredobject.h"
#include "scripting/scene.h"
#include "scripting/scriptedentity.h"

#include <utility>

namespace Velkor::Scripting {

const char EntityLua::className[] = "entity";
// MethodName() looks up this table by the binder's method index, so index and entry must stay in
// step. Pointers to BodyLua methods convert implicitly to EntityLua ones, which lets both kinds
// share the table.
const BindingMethod<EntityLua> EntityLua::Register[] = {
    {"onMessage", &EntityLua::onMessage},
    {"configure", &EntityLua::configure},
    {"xIsFlipped", &EntityLua::xIsFlipped},
    {"translate", &EntityLua::translate},
    {"translateGrid", &EntityLua::translateGrid},
    {"position", &EntityLua::position},
    {"positionGrid", &EntityLua::positionGrid},
    {"setTrack", &EntityLua::setTrack},
    {"trackTime", &EntityLua::trackTime},
    {"currentTrack", &EntityLua::currentTrack},
    {"hasTrack", &EntityLua::hasTrack},
    {"setVelocityX", &EntityLua::setVelocityX},
    {"setVelocityY", &EntityLua::setVelocityY},
    {"setVelocity", &EntityLua::setVelocity},
    {"velocity", &EntityLua::velocity},
    {"show", &EntityLua::show},
    {"setVisibility", &EntityLua::setVisibility},
    {"isVisible", &EntityLua::isVisible},
    {"controllable", &EntityLua::controllable},
    {"setContrast", &EntityLua::setContrast},
    {"destroy", &EntityLua::destroy},
    {"remove", &EntityLua::remove},
    {"hpLeft", &EntityLua::hpLeft},
    {"getBoundingBox", &EntityLua::getBoundingBox},
    {"clearCollisionBits", &EntityLua::clearCollisionBits},
    {"addCollisionBit", &EntityLua::addCollisionBit},
    {"key", &EntityLua::key},
    {"flipX", &EntityLua::flipX},
    {"whitelist", &EntityLua::whitelist},
    {"clearWhitelist", &EntityLua::clearWhitelist},
    {"zValue", &EntityLua::zValue},
    {"spawned", &EntityLua::spawned},
    {"startFlash", &EntityLua::startFlash},
    {"bounds", &EntityLua::bounds},
    {"scale", &EntityLua::scale},
    {"scaleGrid", &EntityLua::scaleGrid},
    {"hit", &EntityLua::hit},
    {"interactsWithPlayerWeapon", &EntityLua::interactsWithPlayerWeapon},
    {nullptr, nullptr},
};

namespace {

using namespace Arg;

// The name of the method running, for errors.
std::string MethodName(lua_State* L) {
  // A call to entity:hit yields 'entity:hit', single quotes included, ready to start an error
  // sentence.
  return std::string("'") + EntityLua::className + ":" + EntityLua::Register[Binder<EntityLua>::MethodIndex(L)].name +
         "'";
}

} // namespace

ScriptedHostile& EntityLua::enemy(lua_State* L) const {
  // hostile() gives null for a map object. Throwing here means callers get a reference and need no
  // test of their own.
  ScriptedHostile* hostile = target(L).hostile();
  if (hostile == nullptr) throw EngineException(MethodName(L) + " works only on enemies, not on map objects");
  return *hostile;
}

// A surface can lack a body, so this check stands between the script and a null pointer.
PhysicalProperties& EntityLua::body(lua_State* L) const {
  return RequiredObject<EntityLua>(L, surface(L).body, "a physics body");
}

int EntityLua::onMessage(lua_State* L) {
  ScriptedEntity& entity = target(L);
  auto [name, handler] = ReadMessageHandler(L, "entity");
  entity.addEventHandler(name, std::move(handler), [] {});
  return 0;
}

int EntityLua::hasTrack(lua_State* L) {
  ScriptedEntity& entity = target(L);
  return PushBoolean(L, entity.hasTrack(LastText(L)));
}

int EntityLua::show(lua_State* L) {
  target(L).show();
  return 0;
}

int EntityLua::controllable(lua_State* L) { return PushBoolean(L, target(L).controllable()); }

int EntityLua::destroy(lua_State* L) {
  // Nothing touches the entity after this call, so the method does not rely on it still existing.
  target(L).destroy();
  return 0;
}

int EntityLua::remove(lua_State* L) {
  target(L).remove();
  return 0;
}

// Asked of the entity itself, so a map object can call it too; unlike bounds and hit it makes no
// enemy check.
int EntityLua::hpLeft(lua_State* L) { return PushNumber(L, target(L).hitPointsLeft()); }

int EntityLua::clearCollisionBits(lua_State* L) {
  target(L).clearCollisionBits();
  return 0;
}

int EntityLua::addCollisionBit(lua_State* L) {
  ScriptedEntity& entity = target(L);
  // The integer goes through as the script gave it; no shift turns an index into a bit here.
  entity.addCollisionBit(LastInt(L));
  return 0;
}

int EntityLua::key(lua_State* L) {
  // lua_pushstring makes its own copy, so the script's string does not depend on the surface's
  // lifetime.
  lua_pushstring(L, surface(L).resourceName.c_str());
  return 1;
}

int EntityLua::whitelist(lua_State* L) {
  PhysicalProperties& own = body(L);
  // A call without an argument inserts 0, since the padded nil reads as 0.
  own.typeWhitelist.insert(LastInt(L));
  return 0;
}

int EntityLua::clearWhitelist(lua_State* L) {
  body(L).typeWhitelist.clear();
  return 0;
}

int EntityLua::zValue(lua_State* L) { return PushNumber(L, surface(L).translation(AXIS_Z)); }

int EntityLua::spawned(lua_State* L) { return PushBoolean(L, surface(L).spawned); }

int EntityLua::startFlash(lua_State* L) {
  enemy(L).startFlash();
  return 0;
}

int EntityLua::bounds(lua_State* L) {
  PushBounds(L, enemy(L).bounds());
  return 1;
}

// The sprite alone: its body keeps its size.
int EntityLua::scale(lua_State* L) {
  Surface& sprite = surface(L);
  // A missing factor reads as 0, so entity:scale(2) gives sx = 2 and sy = 0, not a uniform scale.
  const auto [sx, sy] = LastFloatPair(L);
  sprite.scale(sx, sy);
  return 0;
}

int EntityLua::scaleGrid(lua_State* L) {
  Surface& sprite = surface(L);
  const auto [gx, gy] = LastFloatPair(L);
  sprite.scaleGrid(gx, gy);
  return 0;
}

int EntityLua::hit(lua_State* L) {
  ScriptedHostile& foe = enemy(L);
  foe.hit(LastInt(L));
  return 0;
}

int EntityLua::interactsWithPlayerWeapon(lua_State* L) {
  // Called only for its check: a map object may have a body too, and without this line it would
  // get an answer instead of the error.
  enemy(L);
  return PushBoolean(L, body(L).interactsWithPlayerSword);
}

} // namespace Velkor::Scripting
