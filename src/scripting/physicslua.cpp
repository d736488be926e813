/*
 * Runs ray and box queries for scripts and turns the bodies found into Lua tables. A query method
 * reads its arguments, asks the PhysicsQuery while naming the script's own body, and passes the
 * list to pushTable, which builds a LuaMember tree for each body and pushes it. The tables are
 * copies, so changes a script makes to them do not reach the bodies.
 */
#include "scripting/physicslua.h"

#include "core/exceptions.h"
#include "physics/phys.h"
#include "physics/physicsquery.h"
#include "scripting/luastack.h"

namespace Velkor::Scripting {

namespace {

// Grid cells per screen unit, as the grid coordinate system converts them.
constexpr float CELL_WIDTH = 0.08f;
constexpr float CELL_HEIGHT = 0.13333334f;
// Each half belongs to the cell size above, so a change to one size must reach its half as well.
constexpr float HALF_CELL_WIDTH = 0.04f;
constexpr float HALF_CELL_HEIGHT = 0.06666667f;

LuaMember* Number(float value) { return CreateLuaNumber(value); }

LuaMember* Table(HeldTable&& entries) { return AdoptTable(std::move(entries)); }

} // namespace

std::unique_ptr<LuaMember> CreateObject(const BoundingBox& box) {
  HeldTable entries;
  entries["x"].reset(Number(box.x));
  entries["y"].reset(Number(box.y));
  entries["width"].reset(Number(box.width));
  entries["height"].reset(Number(box.height));
  return std::unique_ptr<LuaMember>(Table(std::move(entries)));
}

std::unique_ptr<LuaMember> CreateObject(const PhysicalProperties* body) {
  const BoundingBox& box = body->bb;
  const float cx = box.x + box.width / 2.0f;
  // The box extends downwards from y, so the centre lies half a height below it.
  const float cy = box.y - box.height / 2.0f;

  HeldTable velocity;
  velocity["x"].reset(Number(body->velocity.x));
  velocity["y"].reset(Number(body->velocity.y));
  HeldTable config;
  config["resolveStatic"].reset(CreateLuaBoolean(body->resolveStatic));
  config["resolveDynamic"].reset(CreateLuaBoolean(body->resolveDynamic));
  HeldTable grid;
  // Half a cell is taken off so that whole numbers mean cell centres: a centre at x 0.04 gives 0
  // and one at 0.12 gives 1.
  grid["x"].reset(Number((cx - HALF_CELL_WIDTH) / CELL_WIDTH));
  grid["y"].reset(Number((cy + HALF_CELL_HEIGHT) / CELL_HEIGHT));
  // Equals the width divided by the cell width: 0.16 gives 0.5 * 4 = 2 cells.
  grid["width"].reset(Number(0.5f * (box.width / HALF_CELL_WIDTH)));
  grid["height"].reset(Number(0.5f * (box.height / HALF_CELL_HEIGHT)));

  HeldTable entries;
  entries["bb"] = CreateObject(box);
  entries["velocity"].reset(Table(std::move(velocity)));
  entries["config"].reset(Table(std::move(config)));
  entries["grid"].reset(Table(std::move(grid)));
  entries["type"].reset(CreateLuaNumber(body->type));
  entries["activated"].reset(CreateLuaBoolean(body->activated));
  return std::unique_ptr<LuaMember>(Table(std::move(entries)));
}

const char PhysicsLua::className[] = "physics";
const BindingMethod<PhysicsLua> PhysicsLua::Register[] = {
    {"rayCast", &PhysicsLua::rayCast},
    {"boxCast", &PhysicsLua::boxCast},
    {nullptr, nullptr},
};

int PhysicsLua::pushTable(lua_State* L, std::list<PhysicalProperties*>&& bodies) {
  lua_createtable(L, static_cast<int>(bodies.size()), 0);
  int index = 1;
  for (const PhysicalProperties* body : bodies) {
    const std::unique_ptr<LuaMember> table = CreateObject(body);
    PushMemberToLuaStack(L, table.get());
    lua_rawseti(L, -2, index++);
  }
  return 1;
}

int PhysicsLua::rayCast(lua_State* L) {
  // A call with only ox, oy, dx and dy lacks the length; the padded nil keeps the others in their
  // slots and reads as 0.
  PadArguments(L, 5);
  const float length = static_cast<float>(lua_tonumber(L, -1));
  const float dy = static_cast<float>(lua_tonumber(L, -2));
  const float dx = static_cast<float>(lua_tonumber(L, -3));
  const float oy = static_cast<float>(lua_tonumber(L, -4));
  const float ox = static_cast<float>(lua_tonumber(L, -5));
  lua_pop(L, 5);
  if (query_ == nullptr) return pushTable(L, {});
  return pushTable(L, query_->rayCast(body_, Vector2(ox, oy), Vector2(dx, dy), length));
}

int PhysicsLua::boxCast(lua_State* L) {
  // Slot 1 holds the binding table, so the box is expected in slot 2.
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException("'physics:boxCast' expects a box table");
  const std::unique_ptr<LuaMember> table(PopTable(L, 2));
  const BoundingBox box = ToBoundingBox(table.get());
  if (query_ == nullptr) return pushTable(L, {});
  return pushTable(L, query_->boxCast(body_, box));
}

} // namespace Velkor::Scripting
