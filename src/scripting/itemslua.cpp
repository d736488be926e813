/*
 * Spawns and removes room objects for scripts. The three spawn methods share spawnWith() and
 * differ only in the ScriptedSpawner member they pass. It takes the arguments off the stack from
 * the last one: optional script, optional table, then z, y, x and resource. The id it returns is
 * what rm() expects.
 */
#include "scripting/itemslua.h"

#include "scripting/luaargs.h"
#include "scriptvalues/luatypes.h"
#include "scripting/requiredobject.h"
#include "scripting/scriptedspawner.h"

namespace Velkor::Scripting {

const char ItemsLua::className[] = "items";
const BindingMethod<ItemsLua> ItemsLua::Register[] = {
    {"spawn", &ItemsLua::spawn},
    {"spawnGrid", &ItemsLua::spawnGrid},
    {"rm", &ItemsLua::rm},
    {"spawnCentered", &ItemsLua::spawnCentered},
    {nullptr, nullptr},
};

namespace {

// The argument table is the fifth argument: stack position 6.
constexpr int ARGUMENTS_POSITION = 6;

} // namespace

ScriptedSpawner& ItemsLua::spawner(lua_State* L) const {
  return RequiredObject<ItemsLua>(L, spawner_, "the room's item spawner");
}

int ItemsLua::spawnWith(lua_State* L, SpawnMethod method) {
  ScriptedSpawner& target = spawner(L);
  Args args;
  // The count keeps a depth written as text from being taken for the script: items:spawn("a", 1,
  // 2, "3") has five entries with the binding, so "3" stays the depth.
  if (lua_type(L, -1) == LUA_TSTRING && lua_gettop(L) > 5) args.script = Arg::PopText(L);
  if (lua_istable(L, -1)) {
    if (lua_gettop(L) != ARGUMENTS_POSITION) {
      throw EngineException(std::string("'items:") + Register[Binder<ItemsLua>::MethodIndex(L)].name +
                            "' takes its argument table as the fifth argument");
    }
    args.arguments.reset(PopTable(L, ARGUMENTS_POSITION));
  }
  PadArguments(L, 4);
  args.z = Arg::PopFloat(L);
  args.y = Arg::PopFloat(L);
  args.x = Arg::PopFloat(L);
  args.resource = Arg::PopText(L);
  (target.*method)(args.resource, &args.id, args.x, args.y, args.z, std::move(args.arguments), args.script);
  // The id starts at -1 and is set through the pointer given to the spawner, so -1 means none was
  // written.
  lua_pushnumber(L, args.id);
  return 1;
}

int ItemsLua::spawn(lua_State* L) { return spawnWith(L, &ScriptedSpawner::spawn); }

int ItemsLua::spawnGrid(lua_State* L) { return spawnWith(L, &ScriptedSpawner::spawnGrid); }

int ItemsLua::spawnCentered(lua_State* L) { return spawnWith(L, &ScriptedSpawner::spawnCentered); }

int ItemsLua::rm(lua_State* L) {
  ScriptedSpawner& target = spawner(L);
  PadArguments(L, 1);
  target.tryRemove(Arg::PopInt(L));
  return 0;
}

} // namespace Velkor::Scripting
