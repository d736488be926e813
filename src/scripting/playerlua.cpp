#include "scripting/playerlua.h"

#include "physics/phys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/luaargs.h"
#include "scripting/requiredobject.h"
#include "scripting/scriptedplayer.h"

#include <memory>

namespace Velkor::Scripting {

const char PlayerLua::className[] = "player";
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

namespace {

using namespace Arg;

// The binding's own table is the only value on the stack when a call passes nothing.
bool HasArguments(lua_State* L) { return lua_gettop(L) >= 2; }

} // namespace

ScriptedPlayer& PlayerLua::player(lua_State* L) const { return RequiredObject<PlayerLua>(L, player_, "the player"); }

Animation* PlayerLua::animation(lua_State* L) const { return player(L).surface()->animation.get(); }

int PlayerLua::name(lua_State* L) {
  const std::string text = RequiredObject<PlayerLua>(L, player(L).getProfile(), "a profile").name();
  lua_pushstring(L, text.c_str());
  return 1;
}

int PlayerLua::lock(lua_State* L) {
  player(L).lock();
  return 0;
}

int PlayerLua::unlock(lua_State* L) {
  player(L).unlock();
  return 0;
}

int PlayerLua::getBoundingBox(lua_State* L) {
  PushBoundingBox(L, player(L).getBoundingBox());
  return 1;
}

int PlayerLua::positionGrid(lua_State* L) {
  const Point c = player(L).center();
  const auto grid = GridCoordSystem::TranslateNdcToGrid({c.x, c.y, 0.0f, 0.0f, 0.0f});
  return PushPair(L, grid.x, grid.y);
}

int PlayerLua::position(lua_State* L) {
  const Point c = player(L).center();
  return PushPair(L, c.x, c.y);
}

int PlayerLua::setTrack(lua_State* L) {
  ScriptedPlayer& target = player(L);
  bool reverse = false;
  if (lua_gettop(L) >= 3 && lua_istable(L, -1)) {
    const std::unique_ptr<LuaMember> options(PopTable(L, -2));
    const auto found = options->table().find("reverse");
    if (found != options->table().end() && found->second != nullptr && found->second->is(LuaTypeInfo::BOOLEAN))
      reverse = found->second->boolean();
  }
  if (!HasArguments(L) || (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER))
    luaL_argerror(L, 1, "Expected a string as the first argument");
  const std::string track = PopText(L);
  if (Animation* playing = target.surface()->animation.get()) playing->setTrack(track, false, true, reverse);
  return 0;
}

int PlayerLua::freezeTrack(lua_State* L) {
  if (Animation* playing = animation(L)) playing->freeze();
  return 0;
}

int PlayerLua::thawTrack(lua_State* L) {
  if (Animation* playing = animation(L)) playing->thaw();
  return 0;
}

int PlayerLua::hotswapTrack(lua_State* L) {
  PadArguments(L, 1);
  player(L).setAnimationTrack(PopText(L), false);
  return 0;
}

int PlayerLua::trackTime(lua_State* L) {
  PadArguments(L, 1);
  const std::string track = PopText(L);
  Animation* playing = animation(L);
  lua_pushnumber(L, playing != nullptr ? playing->trackLength(track) : 0.0);
  return 1;
}

int PlayerLua::currentTrack(lua_State* L) {
  Animation* playing = animation(L);
  lua_pushstring(L, playing != nullptr ? playing->currentTrack().c_str() : "");
  return 1;
}

int PlayerLua::setVisibility(lua_State* L) {
  PadArguments(L, 1);
  player(L).setVisibility(PopBoolean(L));
  return 0;
}

int PlayerLua::isVisible(lua_State* L) { return PushBoolean(L, player(L).isVisible()); }

int PlayerLua::setContrast(lua_State* L) {
  PadArguments(L, 1);
  player(L).setContrast(PopFloat(L));
  return 0;
}

int PlayerLua::move(lua_State* L) {
  PadArguments(L, 2);
  const float dy = PopFloat(L);
  const float dx = PopFloat(L);
  PhysicalProperties* body = player(L).getProperty();
  body->bb.x += dx;
  body->bb.y += dy;
  return 0;
}

int PlayerLua::translate(lua_State* L) {
  PadArguments(L, 2);
  const float y = PopFloat(L);
  const float x = PopFloat(L);
  player(L).translate(x, y);
  return 0;
}

int PlayerLua::translateGrid(lua_State* L) {
  PadArguments(L, 2);
  const float gy = PopFloat(L);
  const float gx = PopFloat(L);
  const auto ndc = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  player(L).translate(ndc.x, ndc.y);
  return 0;
}

int PlayerLua::notification(lua_State* L) {
  PadArguments(L, 1);
  player(L).setNotificationText(PopText(L));
  return 0;
}

int PlayerLua::setRelVelocityX(lua_State* L) {
  PadArguments(L, 1);
  player(L).getProperty()->carriedVelocity.x = PopFloat(L);
  return 0;
}

int PlayerLua::setVelocityX(lua_State* L) {
  PadArguments(L, 1);
  player(L).updateVelocityX(PopFloat(L));
  return 0;
}

int PlayerLua::setVelocityY(lua_State* L) {
  PadArguments(L, 1);
  player(L).updateVelocityY(PopFloat(L));
  return 0;
}

int PlayerLua::setVelocity(lua_State* L) {
  PadArguments(L, 2);
  const float vy = PopFloat(L);
  const float vx = PopFloat(L);
  player(L).updateVelocity(vx, vy);
  return 0;
}

int PlayerLua::velocity(lua_State* L) {
  const Vector2 v = player(L).getVelocity();
  return PushPair(L, v.x, v.y);
}

int PlayerLua::flipX(lua_State* L) {
  PadArguments(L, 1);
  player(L).surface()->flip(FLIP_HORIZONTAL, PopBoolean(L));
  return 0;
}

int PlayerLua::xIsFlipped(lua_State* L) { return PushBoolean(L, player(L).surface()->flipped(FLIP_HORIZONTAL)); }

int PlayerLua::inAir(lua_State* L) { return PushBoolean(L, player(L).inAir()); }

int PlayerLua::configure(lua_State* L) {
  ScriptedPlayer& target = player(L);
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException("'player:configure' expects a table");
  const std::unique_ptr<LuaMember> table(PopTable(L, 2));
  target.configure(table.get());
  return 0;
}

int PlayerLua::dropdown(lua_State* L) { return PushBoolean(L, player(L).getProperty()->dropDown); }

int PlayerLua::fsmInput(lua_State* L) {
  ScriptedPlayer& target = player(L);
  std::unique_ptr<LuaMember> args;
  // With a table the call must be exactly (name, table).
  if (lua_gettop(L) >= 3 && lua_istable(L, -1)) args.reset(PopTable(L, 3));
  PadArguments(L, 1);
  target.fsmInput(PopText(L), args.get());
  return 0;
}

int PlayerLua::fsmState(lua_State* L) {
  const std::string state = player(L).fsmState();
  lua_pushstring(L, state.c_str());
  return 1;
}

int PlayerLua::stats(lua_State* L) {
  const PlayerStats stats = player(L).stats();
  lua_createtable(L, 0, 3);
  const std::pair<const char*, int> fields[] = {
      {"health", stats.hitPoints}, {"tempHealth", stats.tempHitPoints}, {"maxHealth", stats.maxHitPoints}};
  for (const auto& field : fields) {
    lua_pushinteger(L, field.second);
    lua_setfield(L, -2, field.first);
  }
  return 1;
}

int PlayerLua::heal(lua_State* L) {
  PadArguments(L, 1);
  player(L).heal(PopInt(L));
  return 0;
}

int PlayerLua::setRegenerateFlag(lua_State* L) {
  PadArguments(L, 1);
  player(L).setRegenerateFlag(PopBoolean(L));
  return 0;
}

int PlayerLua::isRegenerating(lua_State* L) { return PushBoolean(L, player(L).isRegenerating()); }

int PlayerLua::hitBox(lua_State* L) {
  PushBoundingBox(L, player(L).getInteractionBox());
  return 1;
}

int PlayerLua::hit(lua_State* L) {
  PadArguments(L, 2);
  const int damage = PopInt(L);
  const float factor = PopFloat(L);
  player(L).hit(factor, damage);
  return 0;
}

int PlayerLua::gravity(lua_State* L) {
  lua_pushnumber(L, player(L).getProperty()->g);
  return 1;
}

int PlayerLua::isInvincible(lua_State* L) { return PushBoolean(L, player(L).isInvincible()); }

int PlayerLua::currentLevelFile(lua_State* L) {
  const std::string level = player(L).currentlyIn();
  lua_pushstring(L, level.c_str());
  return 1;
}

int PlayerLua::fillBottles(lua_State* L) {
  player(L).fillBottles();
  return 0;
}

int PlayerLua::notifyGold(lua_State* L) {
  PadArguments(L, 1);
  player(L).notifyGold(PopInt(L));
  return 0;
}

int PlayerLua::healTemp(lua_State* L) {
  PadArguments(L, 1);
  player(L).healTemp(PopInt(L));
  return 0;
}

int PlayerLua::isGraced(lua_State* L) { return PushBoolean(L, player(L).isGraced()); }

int PlayerLua::cancelGrace(lua_State* L) {
  player(L).cancelGrace();
  return 0;
}

int PlayerLua::graceCancelled(lua_State* L) { return PushBoolean(L, player(L).graceCancelled()); }

int PlayerLua::aboutToLand(lua_State* L) { return PushBoolean(L, player(L).aboutToLand()); }

} // namespace Velkor::Scripting
