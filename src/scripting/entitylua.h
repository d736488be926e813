#pragma once

#include "scripting/bodylua.h"

namespace Velkor {
class ScriptedEntity;
class ScriptedHostile;
class Surface;
struct PhysicalProperties;
}

namespace Velkor::Scripting {

// The global `entity`: the object an entity script belongs to, a scripted map object or a
// scripted enemy. Arguments are read from the top of the stack. A method called in a script
// without an entity, or an enemy-only method on a map object, raises a script error naming it.
// The methods it shares with `player` are BodyLua's.
class EntityLua : public BodyLua<EntityLua, ScriptedEntity> {
public:
  static const char className[];
  static const BindingMethod<EntityLua> Register[];

  explicit EntityLua(ScriptedEntity* entity) : BodyLua(entity, "an entity") {}

  int onMessage(lua_State* L);
  int hasTrack(lua_State* L);
  int show(lua_State* L);
  int controllable(lua_State* L);
  int destroy(lua_State* L);
  int remove(lua_State* L);
  int hpLeft(lua_State* L);
  int clearCollisionBits(lua_State* L);
  int addCollisionBit(lua_State* L);
  int key(lua_State* L);
  int whitelist(lua_State* L);
  int clearWhitelist(lua_State* L);
  int zValue(lua_State* L);
  int spawned(lua_State* L);
  int startFlash(lua_State* L);
  int bounds(lua_State* L);
  int scale(lua_State* L);
  int scaleGrid(lua_State* L);
  int hit(lua_State* L);
  int interactsWithPlayerWeapon(lua_State* L);

private:
  ScriptedHostile& enemy(lua_State* L) const;
  PhysicalProperties& body(lua_State* L) const;
};

} // namespace Velkor::Scripting
