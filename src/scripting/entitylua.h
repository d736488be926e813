#pragma once

#include "scripting/binder.h"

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
class EntityLua {
public:
  static const char className[];
  static const BindingMethod<EntityLua> Register[];

  explicit EntityLua(ScriptedEntity* entity) : entity_(entity) {}

  int onMessage(lua_State* L);
  int configure(lua_State* L);
  int xIsFlipped(lua_State* L);
  int translate(lua_State* L);
  int translateGrid(lua_State* L);
  int position(lua_State* L);
  int positionGrid(lua_State* L);
  int setTrack(lua_State* L);
  int trackTime(lua_State* L);
  int currentTrack(lua_State* L);
  int hasTrack(lua_State* L);
  int setVelocityX(lua_State* L);
  int setVelocityY(lua_State* L);
  int setVelocity(lua_State* L);
  int velocity(lua_State* L);
  int show(lua_State* L);
  int setVisibility(lua_State* L);
  int isVisible(lua_State* L);
  int controllable(lua_State* L);
  int setContrast(lua_State* L);
  int destroy(lua_State* L);
  int remove(lua_State* L);
  int hpLeft(lua_State* L);
  int getBoundingBox(lua_State* L);
  int clearCollisionBits(lua_State* L);
  int addCollisionBit(lua_State* L);
  int key(lua_State* L);
  int flipX(lua_State* L);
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
  ScriptedEntity& entity(lua_State* L) const;
  ScriptedHostile& enemy(lua_State* L) const;
  Surface& surface(lua_State* L) const;
  PhysicalProperties& body(lua_State* L) const;

  ScriptedEntity* entity_;
};

} // namespace Velkor::Scripting
