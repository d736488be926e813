/*
 * Lets scripts configure, move, flip and animate the object behind the entity or player global.
 * Methods first fetch the target or its surface, so a missing one is reported before any argument
 * is read, and then pass the arguments to the engine object. Where the two kinds of target answer
 * differently, the overloads of Centre, TrackLength and CurrentTrack choose the right query at
 * compile time. The grid variants convert coordinates on the way in or out, so the target itself
 * deals only in NDC.
 */
#include "scripting/bodylua.h"

#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/entitylua.h"
#include "scripting/luaargs.h"
#include "scripting/playerlua.h"
#include "scripting/requiredobject.h"
#include "scripting/scriptedentity.h"
#include "scripting/scriptedplayer.h"

#include <memory>

namespace Velkor::Scripting {

namespace {

using namespace Arg;

// Where the entity and the player answer in their own words: an entity keeps its own track
// queries, the player's go to its sprite's animation.
Point Centre(ScriptedEntity& entity) { return entity.getGraphCenter(); }
Point Centre(ScriptedPlayer& player) { return player.center(); }

// Null means either that the player has no sprite or that the sprite has no animation; callers
// must check. The surface keeps ownership.
Animation* Playing(const ScriptedPlayer& player) {
  const Surface* sprite = player.surface();
  return sprite != nullptr ? sprite->animation.get() : nullptr;
}

double TrackLength(ScriptedEntity& entity, const std::string& track) { return entity.animationTimeForTrack(track); }
// Without an animation the length is 0, so the script gets a number and no error.
double TrackLength(ScriptedPlayer& player, const std::string& track) {
  Animation* playing = Playing(player);
  return playing != nullptr ? playing->trackLength(track) : 0.0;
}

std::string CurrentTrack(ScriptedEntity& entity) { return entity.currentTrack(); }
// Without an animation the name is empty, which the script sees as an empty string.
std::string CurrentTrack(ScriptedPlayer& player) {
  const Animation* playing = Playing(player);
  return playing != nullptr ? playing->currentTrack() : std::string();
}

// A member of the object called with the method's last argument, or its last two, as floats.
template <typename Object, typename Member>
int WithFloat(lua_State* L, Object& object, Member member) {
  (object.*member)(LastFloat(L));
  return 0;
}

// Member is deduced from the pointer passed in, so the helper fits the members of both target
// classes, whatever they return; the result is dropped.
template <typename Object, typename Member>
int WithFloatPair(lua_State* L, Object& object, Member member) {
  const auto [first, second] = LastFloatPair(L);
  (object.*member)(first, second);
  return 0;
}

} // namespace

template <typename Binding, typename Target>
Target& BodyLua<Binding, Target>::target(lua_State* L) const {
  return RequiredObject<Binding>(L, target_, what_);
}

// The target is checked first, so a script without an object is told about the object and not
// about its surface.
template <typename Binding, typename Target>
Surface& BodyLua<Binding, Target>::surface(lua_State* L) const {
  return RequiredObject<Binding>(L, target(L).surface(), "a surface");
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::configure(lua_State* L) {
  Target& object = target(L);
  // Index 1 is the global's own table, so the script's first argument is at 2. Binding::className
  // makes the message name the global that was called.
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException(std::string("'") + Binding::className + ":configure' expects a table");
  // The table is freed when this method returns, so the object must not keep the pointer.
  const std::unique_ptr<LuaMember> table(PopTable(L, 2));
  object.configure(table.get());
  return 0;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::xIsFlipped(lua_State* L) {
  return PushBoolean(L, surface(L).flipped(FLIP_HORIZONTAL));
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::flipX(lua_State* L) {
  Surface& sprite = surface(L);
  sprite.flip(FLIP_HORIZONTAL, LastBoolean(L));
  return 0;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::translate(lua_State* L) {
  return WithFloatPair(L, target(L), &Target::translate);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::translateGrid(lua_State* L) {
  Target& object = target(L);
  const auto [gx, gy] = LastFloatPair(L);
  // A move has no size, so the width and height at the end are zero and only x and y of the result
  // are used.
  const auto ndc = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  object.translate(ndc.x, ndc.y);
  return 0;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::position(lua_State* L) {
  const Point centre = Centre(target(L));
  return PushPair(L, centre.x, centre.y);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::positionGrid(lua_State* L) {
  const Point centre = Centre(target(L));
  // The same centre that position returns, converted to grid cells.
  const auto grid = GridCoordSystem::TranslateNdcToGrid({centre.x, centre.y, 0.0f, 0.0f, 0.0f});
  return PushPair(L, grid.x, grid.y);
}

// A name that is not text is the one argument error of these methods; it halts the script.
template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setTrack(lua_State* L) {
  Surface& sprite = surface(L);
  bool reverse = false;
  // A call such as setTrack("run", {reverse = true}) leaves three values: the global's table, the
  // name and the options. Requiring three keeps a table passed in place of the name from being
  // taken for options; it then fails the name check below.
  if (lua_gettop(L) >= 3 && lua_istable(L, -1)) {
    // Popping the options brings the name to the top, where the check and PopText expect it.
    const std::unique_ptr<LuaMember> options(PopTable(L, -2));
    const auto found = options->table().find("reverse");
    // An entry that is absent or not a boolean, such as reverse = 1, is ignored and the track
    // plays forwards.
    if (found != options->table().end() && found->second != nullptr && found->second->is(LuaTypeInfo::BOOLEAN))
      reverse = found->second->boolean();
  }
  // The binding's own table is the only value left when the call passed no name.
  if (lua_gettop(L) < 2 || (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER))
    luaL_argerror(L, 1, "Expected a string as the first argument");
  // The string is built only after the check because luaL_argerror does not return, and a Lua
  // error may leave the function without running destructors. Numbers pass the check since Lua
  // converts them to text.
  const std::string track = PopText(L);
  // A sprite without an animation ignores the call, though its arguments have been checked by
  // then.
  if (sprite.animation) sprite.animation->setTrack(track, false, true, reverse);
  return 0;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::trackTime(lua_State* L) {
  // Fetched in a statement of its own because C++ leaves the evaluation order of function
  // arguments open; inside the call below, the text could be read before the target is checked.
  Target& object = target(L);
  return PushNumber(L, TrackLength(object, LastText(L)));
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::currentTrack(lua_State* L) {
  const std::string track = CurrentTrack(target(L));
  // Lua copies the characters up to the first zero byte, so the local string may end with this
  // method.
  lua_pushstring(L, track.c_str());
  return 1;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setVelocityX(lua_State* L) {
  return WithFloat(L, target(L), &Target::updateVelocityX);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setVelocityY(lua_State* L) {
  return WithFloat(L, target(L), &Target::updateVelocityY);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setVelocity(lua_State* L) {
  return WithFloatPair(L, target(L), &Target::updateVelocity);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::velocity(lua_State* L) {
  const Vector2 v = target(L).getVelocity();
  return PushPair(L, v.x, v.y);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setVisibility(lua_State* L) {
  Target& object = target(L);
  object.setVisibility(LastBoolean(L));
  return 0;
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::isVisible(lua_State* L) {
  return PushBoolean(L, target(L).isVisible());
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::setContrast(lua_State* L) {
  return WithFloat(L, target(L), &Target::setContrast);
}

template <typename Binding, typename Target>
int BodyLua<Binding, Target>::getBoundingBox(lua_State* L) {
  PushBoundingBox(L, target(L).getBoundingBox());
  return 1;
}

// The method bodies exist only in this source file, so these two lines generate the code that the
// bindings link against. Another binding needs a line here, and its target needs its own overloads
// of Centre, TrackLength and CurrentTrack.
template class BodyLua<EntityLua, ScriptedEntity>;
template class BodyLua<PlayerLua, ScriptedPlayer>;

} // namespace Velkor::Scripting
