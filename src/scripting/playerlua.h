/*
 * Declares the Lua binding through which scripts drive the player. The public methods that take a
 * lua_State read their arguments from its stack and return how many results they leave there; the
 * Register table maps script names to them, and the BodyLua base adds the calls not declared here.
 */
#pragma once

#include "scripting/bodylua.h"

namespace Velkor {
class ScriptedPlayer;
class Animation;
}

namespace Velkor::Scripting {

// The global `player`: the player character's body, sprite, health and state machine.
// The methods it shares with `entity` are BodyLua's.
class PlayerLua : public BodyLua<PlayerLua, ScriptedPlayer> {
public:
  static const char className[];
  static const BindingMethod<PlayerLua> Register[];

  explicit PlayerLua(ScriptedPlayer* player) : BodyLua(player, "the player") {}

  int name(lua_State* L);
  int lock(lua_State* L);
  int unlock(lua_State* L);
  int freezeTrack(lua_State* L);
  int thawTrack(lua_State* L);
  int hotswapTrack(lua_State* L);
  int move(lua_State* L);
  int notification(lua_State* L);
  int setRelVelocityX(lua_State* L);
  int inAir(lua_State* L);
  int dropdown(lua_State* L);
  // Called as fsmInput(name) or fsmInput(name, table).
  int fsmInput(lua_State* L);
  int fsmState(lua_State* L);
  // Returns one table with health, tempHealth and maxHealth.
  int stats(lua_State* L);
  int heal(lua_State* L);
  int setRegenerateFlag(lua_State* L);
  int isRegenerating(lua_State* L);
  int hitBox(lua_State* L);
  // Called as hit(factor, damage), with the damage last.
  int hit(lua_State* L);
  int gravity(lua_State* L);
  int isInvincible(lua_State* L);
  int currentLevelFile(lua_State* L);
  int fillBottles(lua_State* L);
  int notifyGold(lua_State* L);
  int healTemp(lua_State* L);
  int isGraced(lua_State* L);
  int cancelGrace(lua_State* L);
  int graceCancelled(lua_State* L);
  int aboutToLand(lua_State* L);

private:
  // Can return null, so test the result before using it.
  Animation* animation(lua_State* L) const;
};

} // namespace Velkor::Scripting
