/*
 * Sets up one Lua script with its global bindings and runs it. The constructor fills the binding
 * objects, installs them, executes the script's top level and then calls its main; later the owner
 * calls callLateInit and update. The Lua state, its stack and the Scene mailbox are shared by all
 * of these steps. A Lua error ends the process through checkForLuaErrors, while a global function
 * that is nil raises an EngineException.
 */
#include "scripting/scriptenvironment.h"

#include "core/exceptions.h"
#include "core/logger.h"
#include "scripting/luastack.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/scriptedentity.h"
#include "scripting/scriptedplayer.h"
#include "scripting/scriptfiles.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace Velkor {

using namespace Scripting;

namespace {

// Gives null both for an entity without a surface and for a surface without a body.
PhysicalProperties* EntityBody(ScriptedEntity* entity) {
  Surface* surface = entity->surface();
  return surface != nullptr ? surface->body : nullptr;
}

} // namespace


// The player, entity and args may be null, but events may not, because Scene subscribes to it at
// once. A null player leaves the weapon, camera and equipped bindings with null objects. An
// exception from a missing main leaves the constructor, so no environment exists then.
ScriptEnvironment::ScriptEnvironment(const std::string& script, const std::string& sceneFile, LuaMember* args,
                                     Type type, ScriptedPlayer* player, EventAggregator* events, Profile* profile,
                                     AudioPlayer* audio, ScriptedSpawner* spawner, UIHost* ui, Store* store,
                                     I18n* i18n, ScriptedEntity* entity, const std::string& questFile)
    : scene_(events, sceneFile, questFile),
      player_(player),
      i18n_(i18n),
      weapon_(player != nullptr ? player->scriptedSword() : nullptr),
      camera_(player != nullptr ? player->scriptedCamera() : nullptr),
      effect_(events),
      controller_(player, events),
      profile_(profile, events),
      event_(events),
      audio_(audio),
      ui_(ui, player, events),
      localStore_(store),
      transition_(events),
      sceneLua_(&scene_, events),
      quest_(profile, events, questFile),
      shader_(events),
      equipped_(player != nullptr ? player->scriptedEquipCycle() : nullptr),
      // Queries leave out the entity's own body, or for room, player and item scripts the player's.
      physics_(player != nullptr ? player->physicsEngine() : nullptr,
               entity != nullptr ? EntityBody(entity) : (player != nullptr ? player->getProperty() : nullptr)),
      items_(spawner),
      entity_(entity),
      playerObject_(player),
      events_(events),
      scriptName_(script) {
  const auto started = std::chrono::steady_clock::now();
  lua_State* L = lua_.get();
  // Done before any script code runs, so that messages queued from the first handler on are copied
  // for this state.
  scene_.bindState(L);
  registerLuaPackagePath();
  InstallModuleSearchers(L);

  // The bindings are installed before the script is run because its top-level code may already use
  // these globals. They receive the addresses of members, so this object has to stay where it is
  // while Lua can call them.
  Binder<PlayerLua>::install(L, &player_);
  Binder<I18nLua>::install(L, &i18n_);
  Binder<WeaponLua>::install(L, &weapon_);
  Binder<CameraLua>::install(L, &camera_);
  Binder<EffectLua>::install(L, &effect_);
  Binder<ControllerLua>::install(L, &controller_);
  Binder<ProfileLua>::install(L, &profile_);
  Binder<EventLua>::install(L, &event_);
  Binder<AudioLua>::install(L, &audio_);
  Binder<BoundingBoxLua>::install(L, &bb_);
  Binder<OverlayLua>::install(L, &overlay_);
  Binder<UILua>::install(L, &ui_);
  Binder<LocalStoreLua>::install(L, &localStore_);
  Binder<SystemLua>::install(L, &system_);
  Binder<TransitionLua>::install(L, &transition_);
  Binder<LogLua>::install(L, &log_);
  Binder<SceneLua>::install(L, &sceneLua_);
  Binder<QuestLua>::install(L, &quest_);
  Binder<ShaderLua>::install(L, &shader_);
  Binder<EquippedLua>::install(L, &equipped_);
  Binder<PhysicsLua>::install(L, &physics_);
  Binder<ItemsLua>::install(L, &items_);
  Binder<EntityLua>::install(L, &entity_);
  Binder<AchievementsLua>::install(L, &achievements_);

  runScript(script, type);
  callMainEntrypoint(args);

  // Covers the installation, the script's top level and main. Nanoseconds are divided by a
  // million, so 2500000 is logged as 2.500000 ms.
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
  char ms[64];
  std::snprintf(ms, sizeof ms, "%f", static_cast<float>(elapsed.count()) / 1000000.0f);
  Log::Write(Log::trace, "Script '" + scriptName_ + "' (" + ms + " ms)");
}

ScriptEnvironment::~ScriptEnvironment() = default;

void ScriptEnvironment::registerLuaPackagePath() {
  lua_State* L = lua_.get();
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "path");
  // Appended, so entries already in the path are tried first; for the module "door" the new entry
  // yields ./scripts/door.lua, relative to the working directory. The text is copied into a
  // std::string before the pop, as Lua may free its own string afterwards.
  const std::string path = std::string(lua_tostring(L, -1) ? lua_tostring(L, -1) : "") + ";./scripts/?.lua";
  lua_pop(L, 1);
  lua_pushstring(L, path.c_str());
  lua_setfield(L, -2, "path");
  lua_pop(L, 1);
}

void ScriptEnvironment::runScript(const std::string& script, Type type) {
  lua_State* L = lua_.get();
  int status = 0;
  switch (type) {
  // Opened through the guarded open, as `require` opens modules: LuaJIT's own open would
  // wait for ever on a named pipe.
  case PATH: status = LoadScriptFile(L, script); break;
  case TEXT: status = luaL_loadstring(L, script.c_str()); break;
  default: return;
  }
  // Skipped when loading failed, so the load error is still on top of the stack for the check
  // below. LUA_MULTRET leaves whatever the script returns on the stack.
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  checkForLuaErrors(status);
}

// Expects the error value on top of the stack. For a nonzero status it logs and terminates, so
// code after a call to it can rely on success.
void ScriptEnvironment::checkForLuaErrors(int status) {
  if (status == 0) return;
  lua_State* L = lua_.get();
  const char* message = lua_tostring(L, -1);
  // lua_tostring gives null for an error value such as a table, so its type is reported instead.
  const std::string text = message != nullptr
                               ? std::string(message)
                               : std::string("(error value of type ") + luaL_typename(L, -1) + ")";
  lua_pop(L, 1);
  Log::Write(Log::error, "Script engine halted in '" + scriptName_ + "'");
  Log::Write(Log::error, text);
  std::terminate();
}

void ScriptEnvironment::callMainEntrypoint(LuaMember* args) {
  // Owns the substitute table until main has returned, so main receives a table even when no
  // arguments were given.
  std::unique_ptr<LuaMember> empty;
  if (args == nullptr) {
    empty.reset(CreateLuaTable({}));
    args = empty.get();
  }
  // The exception names only the function; whoever catches it (or the process's end) must
  // still be able to tell which script of the level lacks it.
  if (!hasGlobal("main")) Log::Write(Log::error, "Script '" + scriptName_ + "' has no function main");
  call("main", {args});
}

// Calls a global with the arguments in order and leaves its results on the stack for the caller.
// Only nil throws; another value that cannot be called fails in lua_pcall and ends the process.
void ScriptEnvironment::internalDispatch(const std::string& name, std::initializer_list<LuaMember*> args) {
  lua_State* L = lua_.get();
  lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    throw EngineException("The global function " + name + " could not be found");
  }
  for (LuaMember* arg : args) PushMemberToLuaStack(L, arg);
  checkForLuaErrors(lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0));
}

LuaResults ScriptEnvironment::call(const std::string& name, std::initializer_list<LuaMember*> args) {
  lua_State* L = lua_.get();
  // Results are counted from this height, so leftovers below are not taken for results: with 2
  // entries before and 5 after, 3 are popped.
  const int top = lua_gettop(L);
  internalDispatch(name, args);
  return PopMembersOffStack(L, lua_gettop(L) - top);
}

bool ScriptEnvironment::hasGlobal(const std::string& name) {
  lua_State* L = lua_.get();
  lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
  const bool function = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return function;
}

void ScriptEnvironment::callLateInit() {
  if (lateInitDone_) return;
  if (hasGlobal("init")) call("init", {});
  // Set even when the script has no init, so one defined later is not called. An exception from
  // the call leaves it false, and the next callLateInit tries again.
  lateInitDone_ = true;
}

void ScriptEnvironment::update(double dt) {
  // Messages run before update, so the script's update sees what its handlers changed.
  scene_.processEvents();
  lua_State* L = lua_.get();
  // Clears leftovers such as values returned by the script's top level, so the stack does not grow
  // from frame to frame. Nothing may be kept on it between updates.
  lua_settop(L, 0);
  lua_getfield(L, LUA_GLOBALSINDEX, "update");
  // A script without an update function is normal and still gets its messages.
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushnumber(L, dt);
  checkForLuaErrors(lua_pcall(L, 1, 0, 0));
}

} // namespace Velkor
