/*
 * Gives scripts box arithmetic: scaling, overlap and containment tests, centres, and boxes built
 * from grid cells. Box tables are read at absolute indices from 2 on, since index 1 holds the
 * global's table, and the stack is cut back to that table before a result is pushed. Boxes enter
 * and leave as Lua tables, and the methods share no state.
 */
#include "scripting/boundingboxlua.h"

#include "core/exceptions.h"
#include "physics/culling.h"
#include "render/gridcoordsystem.h"
#include "scripting/luastack.h"

#include <memory>

namespace Velkor::Scripting {

namespace {

// The box table at an absolute stack index; a value that is no table is a script error.
BoundingBox BoxAt(lua_State* L, int index, const char* method) {
  if (lua_type(L, index) != LUA_TTABLE) throw EngineException(std::string("'bb:") + method + "' expects box tables");
  // The temporary table is freed on return; the caller gets a box by value.
  const std::unique_ptr<LuaMember> table(ReadTable(L, index));
  return ToBoundingBox(table.get());
}

int PushBoolean(lua_State* L, bool value) {
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

} // namespace

const char BoundingBoxLua::className[] = "bb";
const BindingMethod<BoundingBoxLua> BoundingBoxLua::Register[] = {
    {"scale", &BoundingBoxLua::scale},
    {"overlaps", &BoundingBoxLua::overlaps},
    {"getCenterOf", &BoundingBoxLua::getCenterOf},
    {"firstInsideSecond", &BoundingBoxLua::firstInsideSecond},
    {"create", &BoundingBoxLua::create},
    {nullptr, nullptr},
};

int BoundingBoxLua::scale(lua_State* L) {
  PadArguments(L, 3);
  // For bb:scale(box, 2, 3) the top value 3 is sy and the one below it, 2, is sx.
  const float sy = static_cast<float>(lua_tonumber(L, -1));
  const float sx = static_cast<float>(lua_tonumber(L, -2));
  lua_pop(L, 2);
  const BoundingBox box = BoxAt(L, 2, "scale");
  lua_settop(L, 1);
  PushBoundingBox(L, ScaleBB(box, sx, sy));
  return 1;
}

int BoundingBoxLua::overlaps(lua_State* L) {
  PadArguments(L, 2);
  const BoundingBox a = BoxAt(L, 2, "overlaps");
  const BoundingBox b = BoxAt(L, 3, "overlaps");
  // Both boxes have been copied out by now, so their tables can be dropped from the stack.
  lua_settop(L, 1);
  return PushBoolean(L, Culling().hasPartialOverlap(a, b));
}

int BoundingBoxLua::getCenterOf(lua_State* L) {
  PadArguments(L, 1);
  const BoundingBox box = BoxAt(L, 2, "getCenterOf");
  lua_settop(L, 1);
  // The centre goes back as two separate numbers, as in local x, y = bb:getCenterOf(box).
  const auto [x, y] = GetCenterOfBB(box);
  lua_pushnumber(L, x);
  lua_pushnumber(L, y);
  return 2;
}

int BoundingBoxLua::firstInsideSecond(lua_State* L) {
  PadArguments(L, 2);
  // The order matters: the test asks whether a, the first argument, lies inside b.
  const BoundingBox a = BoxAt(L, 2, "firstInsideSecond");
  const BoundingBox b = BoxAt(L, 3, "firstInsideSecond");
  lua_settop(L, 1);
  return PushBoolean(L, Culling().firstInsideSecond(a, b));
}

int BoundingBoxLua::create(lua_State* L) {
  PadArguments(L, 1);
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException("'bb:create' expects a table of grid cells");
  const std::unique_ptr<LuaMember> table(ReadTable(L, 2));
  lua_settop(L, 1);
  const float gh = static_cast<float>(table->at("height")->number());
  const float gw = static_cast<float>(table->at("width")->number());
  const float gy = static_cast<float>(table->at("y")->number());
  const float gx = static_cast<float>(table->at("x")->number());
  // Position and size are converted together: x 2, y 3, width 4, height 1 goes in as {2, 3, 0, 4,
  // 1}.
  const auto ndc = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, gw, gh});
  PushBoundingBox(L, BoundingBox{ndc.x, ndc.y, ndc.w, ndc.h});
  return 1;
}

} // namespace Velkor::Scripting
