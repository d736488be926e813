/*
 * Implements the script calls of the player as thin wrappers: a method fetches the ScriptedPlayer
 * through target(L), takes its arguments from the Lua stack, forwards them and returns the number
 * of results for Lua. The player and its body hold the state; move and setRelVelocityX write
 * straight into the body's PhysicalProperties, while calls such as heal and hit go through the
 * player. Tables handed to scripts are fresh copies.
 */
#include "scripting/playerlua.h"

#include "physics/phys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scripting/luaargs.h"
#include "scripting/requiredobject.h"
#include "scripting/scriptedplayer.h"

#include <memory>

namespace Velkor::Scripting {

const char PlayerLua::className[] = "player";
// Pairs each script name with a method. Names without a definition below, such as setTrack and
// velocity, resolve to members inherited from BodyLua. A new method needs a row here before
// scripts can call it.
const BindingMethod<PlayerLua> PlayerLua::Register[] = {
    {"name", &PlayerLua::name},
    {"lock", &PlayerLua::lock},
    {"unlock", &PlayerLua::unlock},
    {"getBoundingBox", &PlayerLua::getBoundingBox},
    {"positionGrid", &PlayerLua::positionGrid},
    {"position", &PlayerLua::position},
    {"setTrack", &PlayerLua::setTrack},
    {"freezeTrack", &PlayerLua::freezeTrack},
    {"thawTrack", &PlayerLua::thawTrack},
    {"hotswapTrack", &PlayerLua::hotswapTrack},
    {"trackTime", &PlayerLua::trackTime},
    {"currentTrack", &PlayerLua::currentTrack},
    {"setVisibility", &PlayerLua::setVisibility},
    {"isVisible", &PlayerLua::isVisible},
    {"setContrast", &PlayerLua::setContrast},
    {"move", &PlayerLua::move},
    {"translate", &PlayerLua::translate},
    {"translateGrid", &PlayerLua::translateGrid},
    {"notification", &PlayerLua::notification},
    {"setRelVelocityX", &PlayerLua::setRelVelocityX},
    {"setVelocityX", &PlayerLua::setVelocityX},
    {"setVelocityY", &PlayerLua::setVelocityY},
    {"setVelocity", &PlayerLua::setVelocity},
    {"velocity", &PlayerLua::velocity},
    {"flipX", &PlayerLua::flipX},
    {"xIsFlipped", &PlayerLua::xIsFlipped},
    {"inAir", &PlayerLua::inAir},
    {"configure", &PlayerLua::configure},
    {"dropdown", &PlayerLua::dropdown},
    {"fsmInput", &PlayerLua::fsmInput},
    {"fsmState", &PlayerLua::fsmState},
    {"stats", &PlayerLua::stats},
    {"heal", &PlayerLua::heal},
    {"setRegenerateFlag", &PlayerLua::setRegenerateFlag},
    {"isRegenerating", &PlayerLua::isRegenerating},
    {"hitBox", &PlayerLua::hitBox},
    {"hit", &PlayerLua::hit},
    {"gravity", &PlayerLua::gravity},
    {"isInvincible", &PlayerLua::isInvincible},
    {"currentLevelFile", &PlayerLua::currentLevelFile},
    {"fillBottles", &PlayerLua::fillBottles},
    {"notifyGold", &PlayerLua::notifyGold},
    {"healTemp", &PlayerLua::healTemp},
    {"isGraced", &PlayerLua::isGraced},
    {"cancelGrace", &PlayerLua::cancelGrace},
    {"graceCancelled", &PlayerLua::graceCancelled},
    {"aboutToLand", &PlayerLua::aboutToLand},
    {nullptr, nullptr},
};

using namespace Arg;

// Borrowed from the surface, which keeps ownership; the result can be null, so callers test it
// before use.
Animation* PlayerLua::animation(lua_State* L) const { return surface(L).animation.get(); }

int PlayerLua::name(lua_State* L) {
  // Copied into a local string so that the text lives until lua_pushstring has made Lua's own
  // copy.
  const std::string text = RequiredObject<PlayerLua>(L, target(L).getProfile(), "a profile").name();
  lua_pushstring(L, text.c_str());
  return 1;
}

int PlayerLua::lock(lua_State* L) {
  target(L).lock();
  return 0;
}

int PlayerLua::unlock(lua_State* L) {
  target(L).unlock();
  return 0;
}

int PlayerLua::freezeTrack(lua_State* L) {
  // Without an animation the call does nothing and raises no error.
  if (Animation* playing = animation(L)) playing->freeze();
  return 0;
}

int PlayerLua::thawTrack(lua_State* L) {
  if (Animation* playing = animation(L)) playing->thaw();
  return 0;
}

int PlayerLua::hotswapTrack(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.setAnimationTrack(LastText(L), false);
  return 0;
}

// No collision test: the box moves by the amounts given.
int PlayerLua::move(lua_State* L) {
  PhysicalProperties* body = target(L).getProperty();
  const auto [dx, dy] = LastFloatPair(L);
  // Only the box changes and the velocity is untouched: move(0.5, -0.25) takes a box at (2, 3) to
  // (2.5, 2.75).
  body->bb.x += dx;
  body->bb.y += dy;
  return 0;
}

int PlayerLua::notification(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.setNotificationText(LastText(L));
  return 0;
}

int PlayerLua::setRelVelocityX(lua_State* L) {
  PhysicalProperties* body = target(L).getProperty();
  // Sets only the x part of the carried velocity; the body's own velocity stays as it is.
  body->carriedVelocity.x = LastFloat(L);
  return 0;
}

int PlayerLua::inAir(lua_State* L) { return PushBoolean(L, target(L).inAir()); }

int PlayerLua::dropdown(lua_State* L) { return PushBoolean(L, target(L).getProperty()->dropDown); }

int PlayerLua::fsmInput(lua_State* L) {
  ScriptedPlayer& player = target(L);
  // Stays null when the call has no table, and the player then receives a null pointer for the
  // arguments.
  std::unique_ptr<LuaMember> args;
  // With a table the call must be exactly (name, table).
  if (lua_gettop(L) >= 3 && lua_istable(L, -1)) args.reset(PopTable(L, 3));
  // In both forms the name is now the last argument, since PopTable has removed the table from
  // slot 3. The table is only lent: it is freed when this method returns, so the receiver must not
  // keep the pointer.
  player.fsmInput(LastText(L), args.get());
  return 0;
}

int PlayerLua::fsmState(lua_State* L) {
  const std::string state = target(L).fsmState();
  lua_pushstring(L, state.c_str());
  return 1;
}

int PlayerLua::stats(lua_State* L) {
  // Taken once, so the three fields come from the same snapshot; a script has to call again to see
  // later changes.
  const PlayerStats stats = target(L).stats();
  lua_createtable(L, 0, 3);
  const std::pair<const char*, int> fields[] = {
      {"health", stats.hitPoints}, {"tempHealth", stats.tempHitPoints}, {"maxHealth", stats.maxHitPoints}};
  for (const auto& field : fields) {
    lua_pushinteger(L, field.second);
    // Pops the number just pushed, which leaves the table on top for the next field and, after the
    // last one, as the result.
    lua_setfield(L, -2, field.first);
  }
  return 1;
}

int PlayerLua::heal(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.heal(LastInt(L));
  return 0;
}

int PlayerLua::setRegenerateFlag(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.setRegenerateFlag(LastBoolean(L));
  return 0;
}

int PlayerLua::isRegenerating(lua_State* L) { return PushBoolean(L, target(L).isRegenerating()); }

int PlayerLua::hitBox(lua_State* L) {
  // Uses the player's interaction box instead of reading the body's bb directly.
  PushBoundingBox(L, target(L).getInteractionBox());
  return 1;
}

int PlayerLua::hit(lua_State* L) {
  ScriptedPlayer& player = target(L);
  // A call with only the factor becomes (factor, nil), so the factor is not taken for the damage.
  PadArguments(L, 2);
  // Arguments come off in reverse: for hit(1.5, 20) the 20 is popped first as the damage, then 1.5
  // as the factor.
  const int damage = PopInt(L);
  const float factor = PopFloat(L);
  player.hit(factor, damage);
  return 0;
}

int PlayerLua::gravity(lua_State* L) { return PushNumber(L, target(L).getProperty()->g); }

int PlayerLua::isInvincible(lua_State* L) { return PushBoolean(L, target(L).isInvincible()); }

int PlayerLua::currentLevelFile(lua_State* L) {
  const std::string level = target(L).currentlyIn();
  lua_pushstring(L, level.c_str());
  return 1;
}

int PlayerLua::fillBottles(lua_State* L) {
  target(L).fillBottles();
  return 0;
}

int PlayerLua::notifyGold(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.notifyGold(LastInt(L));
  return 0;
}

int PlayerLua::healTemp(lua_State* L) {
  ScriptedPlayer& player = target(L);
  player.healTemp(LastInt(L));
  return 0;
}

int PlayerLua::isGraced(lua_State* L) { return PushBoolean(L, target(L).isGraced()); }

int PlayerLua::cancelGrace(lua_State* L) {
  // The script gets no result from this call; it has to ask graceCancelled for the flag.
  target(L).cancelGrace();
  return 0;
}

int PlayerLua::graceCancelled(lua_State* L) { return PushBoolean(L, target(L).graceCancelled()); }

int PlayerLua::aboutToLand(lua_State* L) { return PushBoolean(L, target(L).aboutToLand()); }

} // namespace Velkor::Scripting
