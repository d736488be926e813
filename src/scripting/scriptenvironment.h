#pragma once

#include "core/poolallocator.h"
#include "scripting/achievementslua.h"
#include "scripting/audiolua.h"
#include "scripting/boundingboxlua.h"
#include "scripting/cameralua.h"
#include "scripting/controllerlua.h"
#include "scripting/effectlua.h"
#include "scripting/entitylua.h"
#include "scripting/equippedlua.h"
#include "scripting/i18nlua.h"
#include "scripting/itemslua.h"
#include "scripting/localstorelua.h"
#include "scripting/loglua.h"
#include "scripting/luafunction.h"
#include "scripting/luastate.h"
#include "scripting/overlaylua.h"
#include "scripting/physicslua.h"
#include "scripting/playerlua.h"
#include "scripting/profilelua.h"
#include "scripting/questlua.h"
#include "scripting/scene.h"
#include "scripting/scripteventaggregator.h"
#include "scripting/uilua.h"
#include "scripting/weaponlua.h"

#include <initializer_list>
#include <string>

namespace Velkor {

class ScriptedPlayer;
class Profile;
class AudioPlayer;
class ScriptedSpawner;
class I18n;
class ScriptedEntity;
namespace Scripting {
class UIHost;
}

// One running Lua script: its own state with the 24 global binding tables, its
// message scene, and the entry points the engine calls. A Lua error in loading or
// in any call made here logs "Script engine halted in '<script>'" and the message,
// then ends the process.
class ScriptEnvironment {
public:
  static constexpr size_t POOL_BYTES = 1024 * 1024;
  static constexpr const char* POOL_NAME = "Script heap";
  VELKOR_POOLED(ScriptEnvironment)

  // How the script argument is read: a file path or Lua source text.
  enum Type : int { PATH = 0, TEXT = 1 };

  // Runs the chunk and main(args) (an empty table when args is null; args stays
  // the caller's). Every pointer except events may be null. The `camera`, `weapon`,
  // `equipped` and `physics` bindings reach the player's parts.
  ScriptEnvironment(const std::string& script, const std::string& sceneFile, Scripting::LuaMember* args, Type type,
                    ScriptedPlayer* player, EventAggregator* events, Profile* profile, AudioPlayer* audio,
                    ScriptedSpawner* spawner, Scripting::UIHost* ui, Scripting::Store* store, I18n* i18n,
                    ScriptedEntity* entity, const std::string& questFile);
  ~ScriptEnvironment();
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;

  // Queued scene messages first, then the script's update(dt) when it has one.
  void update(double dt);
  // The results, last one first. EngineException when the global is nil.
  Scripting::LuaResults call(const std::string& name, std::initializer_list<Scripting::LuaMember*> args);
  void internalDispatch(const std::string& name, std::initializer_list<Scripting::LuaMember*> args);
  bool hasGlobal(const std::string& name);
  void callLateInit();
  void callMainEntrypoint(Scripting::LuaMember* args);
  void runScript(const std::string& script, Type type);
  void checkForLuaErrors(int status);
  void registerLuaPackagePath();
  void setSpawner(ScriptedSpawner* spawner) { items_.setSpawner(spawner); }

  lua_State* state() const { return lua_.get(); }

private:
  Scripting::Scene scene_;
  Scripting::PlayerLua player_;
  Scripting::I18nLua i18n_;
  Scripting::WeaponLua weapon_;
  Scripting::CameraLua camera_;
  Scripting::EffectLua effect_;
  Scripting::ControllerLua controller_;
  Scripting::ProfileLua profile_;
  Scripting::EventLua event_;
  Scripting::AudioLua audio_;
  Scripting::BoundingBoxLua bb_;
  Scripting::OverlayLua overlay_;
  Scripting::UILua ui_;
  Scripting::LocalStoreLua localStore_;
  Scripting::SystemLua system_;
  Scripting::TransitionLua transition_;
  Scripting::LogLua log_;
  Scripting::SceneLua sceneLua_;
  Scripting::QuestLua quest_;
  Scripting::ShaderLua shader_;
  Scripting::EquippedLua equipped_;
  Scripting::PhysicsLua physics_;
  Scripting::ItemsLua items_;
  Scripting::EntityLua entity_;
  Scripting::AchievementsLua achievements_;
  Scripting::LuaState lua_;
  ScriptedPlayer* playerObject_;
  EventAggregator* events_;
  std::string scriptName_;
  bool lateInitDone_ = false;
};

// How scripted map objects and scripted enemies get their environment; the live
// room implements it.
class ScriptFactory {
public:
  virtual ~ScriptFactory() = default;
  // A new environment for the script file whose main gets args (still the
  // caller's) and whose `entity` binding drives entity; the caller owns it.
  virtual ScriptEnvironment* createEntityScript(const std::string& script, Scripting::LuaMember* args,
                                                ScriptedEntity* entity) = 0;
  // The room's level file name.
  virtual std::string file() const = 0;
};

} // namespace Velkor
