#include "scripting/entitylua.h"

#include "physics/phys.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/luaargs.h"
#include "scripting/luastack.h"
#include "scripting/requiredobject.h"
#include "scripting/scene.h"
#include "scripting/scriptedentity.h"

#include <memory>

namespace Velkor::Scripting {

const char EntityLua::className[] = "entity";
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
  return std::string("'") + EntityLua::className + ":" + EntityLua::Register[Binder<EntityLua>::MethodIndex(L)].name +
         "'";
}

} // namespace

ScriptedEntity& EntityLua::entity(lua_State* L) const { return RequiredObject<EntityLua>(L, entity_, "an entity"); }

ScriptedHostile& EntityLua::enemy(lua_State* L) const {
  ScriptedHostile* hostile = entity(L).hostile();
  if (hostile == nullptr) throw EngineException(MethodName(L) + " works only on enemies, not on map objects");
  return *hostile;
}

Surface& EntityLua::surface(lua_State* L) const {
  return RequiredObject<EntityLua>(L, entity(L).surface(), "a surface");
}

PhysicalProperties& EntityLua::body(lua_State* L) const {
  return RequiredObject<EntityLua>(L, surface(L).body, "a physics body");
}

int EntityLua::onMessage(lua_State* L) {
  ScriptedEntity& target = entity(L);
  auto [name, handler] = ReadMessageHandler(L, "entity");
  target.addEventHandler(name, std::move(handler), [] {});
  return 0;
}

int EntityLua::configure(lua_State* L) {
  ScriptedEntity& target = entity(L);
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException("'entity:configure' expects a table");
  const std::unique_ptr<LuaMember> table(PopTable(L, 2));
  target.configure(table.get());
  return 0;
}

int EntityLua::xIsFlipped(lua_State* L) { return PushBoolean(L, surface(L).flipped(FLIP_HORIZONTAL)); }

int EntityLua::translate(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 2);
  const float y = PopFloat(L);
  const float x = PopFloat(L);
  target.translate(x, y);
  return 0;
}

int EntityLua::translateGrid(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 2);
  const float gy = PopFloat(L);
  const float gx = PopFloat(L);
  const auto ndc = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  target.translate(ndc.x, ndc.y);
  return 0;
}

int EntityLua::position(lua_State* L) {
  const Point centre = entity(L).getGraphCenter();
  return PushPair(L, centre.x, centre.y);
}

int EntityLua::positionGrid(lua_State* L) {
  const Point centre = entity(L).getGraphCenter();
  const auto grid = GridCoordSystem::TranslateNdcToGrid({centre.x, centre.y, 0.0f, 0.0f, 0.0f});
  return PushPair(L, grid.x, grid.y);
}

int EntityLua::setTrack(lua_State* L) {
  Surface& sprite = surface(L);
  bool reverse = false;
  if (lua_gettop(L) >= 3 && lua_istable(L, -1)) {
    const std::unique_ptr<LuaMember> options(PopTable(L, -2));
    const auto found = options->table().find("reverse");
    if (found != options->table().end() && found->second != nullptr && found->second->is(LuaTypeInfo::BOOLEAN))
      reverse = found->second->boolean();
  }
  PadArguments(L, 1);
  const std::string track = PopText(L);
  if (sprite.animation) sprite.animation->setTrack(track, false, true, reverse);
  return 0;
}

int EntityLua::trackTime(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  lua_pushnumber(L, target.animationTimeForTrack(PopText(L)));
  return 1;
}

int EntityLua::currentTrack(lua_State* L) {
  const std::string track = entity(L).currentTrack();
  lua_pushstring(L, track.c_str());
  return 1;
}

int EntityLua::hasTrack(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  return PushBoolean(L, target.hasTrack(PopText(L)));
}

int EntityLua::setVelocityX(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  target.updateVelocityX(PopFloat(L));
  return 0;
}

int EntityLua::setVelocityY(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  target.updateVelocityY(PopFloat(L));
  return 0;
}

int EntityLua::setVelocity(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 2);
  const float vy = PopFloat(L);
  const float vx = PopFloat(L);
  target.updateVelocity(vx, vy);
  return 0;
}

int EntityLua::velocity(lua_State* L) {
  const Vector2 v = entity(L).getVelocity();
  return PushPair(L, v.x, v.y);
}

int EntityLua::show(lua_State* L) {
  entity(L).show();
  return 0;
}

int EntityLua::setVisibility(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  target.setVisibility(PopBoolean(L));
  return 0;
}

int EntityLua::isVisible(lua_State* L) { return PushBoolean(L, entity(L).isVisible()); }

int EntityLua::controllable(lua_State* L) { return PushBoolean(L, entity(L).controllable()); }

int EntityLua::setContrast(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  target.setContrast(PopFloat(L));
  return 0;
}

int EntityLua::destroy(lua_State* L) {
  entity(L).destroy();
  return 0;
}

int EntityLua::remove(lua_State* L) {
  entity(L).remove();
  return 0;
}

int EntityLua::hpLeft(lua_State* L) {
  lua_pushnumber(L, entity(L).hitPointsLeft());
  return 1;
}

int EntityLua::getBoundingBox(lua_State* L) {
  PushBoundingBox(L, entity(L).getBoundingBox());
  return 1;
}

int EntityLua::clearCollisionBits(lua_State* L) {
  entity(L).clearCollisionBits();
  return 0;
}

int EntityLua::addCollisionBit(lua_State* L) {
  ScriptedEntity& target = entity(L);
  PadArguments(L, 1);
  target.addCollisionBit(PopInt(L));
  return 0;
}

int EntityLua::key(lua_State* L) {
  lua_pushstring(L, surface(L).resourceName.c_str());
  return 1;
}

int EntityLua::flipX(lua_State* L) {
  Surface& sprite = surface(L);
  PadArguments(L, 1);
  sprite.flip(FLIP_HORIZONTAL, PopBoolean(L));
  return 0;
}

int EntityLua::whitelist(lua_State* L) {
  PhysicalProperties& own = body(L);
  PadArguments(L, 1);
  own.typeWhitelist.insert(PopInt(L));
  return 0;
}

int EntityLua::clearWhitelist(lua_State* L) {
  body(L).typeWhitelist.clear();
  return 0;
}

int EntityLua::zValue(lua_State* L) {
  lua_pushnumber(L, surface(L).translation(AXIS_Z));
  return 1;
}

int EntityLua::spawned(lua_State* L) { return PushBoolean(L, surface(L).spawned); }

int EntityLua::startFlash(lua_State* L) {
  enemy(L).startFlash();
  return 0;
}

int EntityLua::bounds(lua_State* L) {
  PushBounds(L, enemy(L).bounds());
  return 1;
}

int EntityLua::scale(lua_State* L) {
  Surface& sprite = surface(L);
  PadArguments(L, 2);
  const float sy = PopFloat(L);
  const float sx = PopFloat(L);
  sprite.scale(sx, sy);
  return 0;
}

int EntityLua::scaleGrid(lua_State* L) {
  Surface& sprite = surface(L);
  PadArguments(L, 2);
  const float gy = PopFloat(L);
  const float gx = PopFloat(L);
  sprite.scaleGrid(gx, gy);
  return 0;
}

int EntityLua::hit(lua_State* L) {
  ScriptedHostile& target = enemy(L);
  PadArguments(L, 1);
  target.hit(PopInt(L));
  return 0;
}

int EntityLua::interactsWithPlayerWeapon(lua_State* L) {
  enemy(L);
  return PushBoolean(L, body(L).interactsWithPlayerSword);
}

} // namespace Velkor::Scripting
