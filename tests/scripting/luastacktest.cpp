/*
 * Checks the conversions between Lua stack values and LuaMember trees in both directions, against
 * a real Lua state. Snippets of Lua leave values on the stack, the readers turn them into trees,
 * and Describe renders a tree as text to compare. Two rules run through the tests: the stack stays
 * balanced even when a read or call fails, and a function value belongs to the state it came from,
 * held there by a registry reference that must be released.
 */
#include "core/exceptions.h"
#include "scriptfixture.h"
#include "scripting/luafunction.h"
#include "scripting/luastack.h"
#include "scripting/luastate.h"

#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Scripting;
using Velkor::Tests::Describe;

namespace {

// A bare state, logging into a temporary folder.
class LuaStackTest : public Velkor::Tests::ScriptTest {
protected:
  // Runs source, which returns one table, and reads it.
  std::unique_ptr<LuaMember> read(const std::string& source) {
    EXPECT_EQ(luaL_dostring(L, source.c_str()), 0) << lua_tostring(L, -1);
    const int top = lua_gettop(L);
    // The table is at -1 now; -2 is where it lies once one more value, such as lua_next's key, is
    // pushed above it.
    std::unique_ptr<LuaMember> value(ReadTable(L, -2));
    EXPECT_EQ(lua_gettop(L), top) << "the reader leaves the stack as it was";
    lua_settop(L, 0);
    return value;
  }
  // Functions held in the registry under reference numbers.
  int registryFunctions() {
    // lua_next replaces the key at the top with the next key and its value, so popping the value
    // alone leaves the key for the next round. Entries under string keys are not counted.
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER && lua_isfunction(L, -1)) ++count;
      lua_pop(L, 1);
    }
    return count;
  }

  // Must be declared before L, whose initializer reads it.
  std::unique_ptr<LuaState> lua = std::make_unique<LuaState>();
  lua_State* L = lua->get();
};

struct ReadCase {
  const char* lua;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.lua; }

class ReadTableCases : public LuaStackTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTableCases, ReadsAsSpecified) { EXPECT_EQ(Describe(read(GetParam().lua).get()), GetParam().expected); }

// A list drops its named fields and shows gaps as _. Position 2.9 is cut to 2, giving [_,'v'].
// Keys 0, -1 and true are no positions and end up under an empty name. __index and the userdata
// io.stdout vanish, and text ends at its first zero byte.
INSTANTIATE_TEST_SUITE_P(Tables, ReadTableCases,
                         ::testing::Values(ReadCase{"return {10, 20, 30}", "[10,20,30]"},
                                           ReadCase{"return {x = 1, y = 'a', b = false}", "{b=false,x=1,y='a'}"},
                                           ReadCase{"return {1, 2, name = 'a'}", "[1,2]"},
                                           ReadCase{"return {[3] = 'c'}", "[_,_,'c']"},
                                           ReadCase{"return {[2.9] = 'v'}", "[_,'v']"},
                                           ReadCase{"return {[0] = 'z'}", "{='z'}"},
                                           ReadCase{"return {[-1] = 'z'}", "{='z'}"},
                                           ReadCase{"return {[true] = 'z'}", "{='z'}"},
                                           ReadCase{"return {__index = {}, a = 1}", "{a=1}"},
                                           ReadCase{"return {}", "{}"},
                                           ReadCase{"return {t = {u = {1}}, f = function() end}", "{f=fn,t={u=[1]}}"},
                                           ReadCase{"return {a = 'x\\0y', n = io.stdout}", "{a='x'}"}));

TEST_F(LuaStackTest, PushingAValueRebuildsTheTable) {
  // A null entry becomes nil yet keeps its place, so 'b' stays at 2. Lua allows both 0 and 2 as
  // the length of such a list, so the check for 2 also depends on how the table is laid out.
  std::unique_ptr<LuaMember> value(CreateLuaTable(
      {{"list", CreateLuaArray({nullptr, CreateLuaString("b")})}, {"n", CreateLuaNumber(2)}, {"gone", nullptr}}));
  PushMemberToLuaStack(L, value.get());
  lua_setglobal(L, "t");
  luaL_dostring(L, "return t.list[1] == nil and t.list[2] == 'b' and t.n == 2 and #t.list == 2");
  EXPECT_TRUE(lua_toboolean(L, -1));
}

TEST_F(LuaStackTest, HugePositionsAndSelfReferenceAreRefused) {
  luaL_dostring(L, "return {[1e9] = 1}");
  EXPECT_THROW(ReadTable(L, -2), EngineException);
  EXPECT_EQ(lua_gettop(L), 1) << "a refused read leaves the stack as it was";
  lua_settop(L, 0);
  // Neither key fits an integer, so the message has to print the number itself; the comma in the
  // pattern makes sure that nothing follows it.
  for (const auto& [key, shown] : {std::pair{"1e30", "1e+30"}, {"math.huge", "inf"}}) {
    luaL_dostring(L, (std::string("return {[") + key + "] = 1}").c_str());
    try {
      ReadTable(L, -2);
      ADD_FAILURE() << key;
    } catch (const EngineException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("array position ") + shown + ","), std::string::npos) << e.what();
    }
    lua_settop(L, 0);
  }
  // Following t.self never ends, so the reader stops at a fixed depth. The last check shows that
  // the levels already entered are unwound too.
  luaL_dostring(L, "local t = {}; t.self = t; return t");
  try {
    ReadTable(L, -2);
    FAIL();
  } catch (const EngineException& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64"), std::string::npos);
  }
  EXPECT_EQ(lua_gettop(L), 1) << "a refused read leaves the stack as it was";
}

TEST_F(LuaStackTest, UnreadableResultsAreStillPopped) {
  luaL_dostring(L, "return function() local t = {}; t.self = t; return 1, t end");
  std::unique_ptr<LuaMember> fn(CreateLuaFunc(TakeFunction(L)));
  const int top = lua_gettop(L);
  // Results are read from the top down, so t throws while the 1 still lies beneath it, and both
  // have to go.
  EXPECT_THROW(fn->function()->call({}), EngineException);
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaStackTest, ResultsComeNearestTheTopFirst) {
  luaL_dostring(L, "return 'a', 2, nil, {k = true}");
  const int before = lua_gettop(L) - 4;
  // The nil gives a warning and no entry, so four popped values yield three results.
  const auto results = PopMembersOffStack(L, 4);
  EXPECT_EQ(lua_gettop(L), before);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(Describe(results[0].get()), "{k=true}");
  EXPECT_EQ(Describe(results[1].get()), "2");
  EXPECT_EQ(Describe(results[2].get()), "'a'");
  EXPECT_NE(logText().find("[warn] Unsupported return value"), std::string::npos);
}

TEST_F(LuaStackTest, FailingCallIsLoggedAndGivesNoResults) {
  luaL_dostring(L, "return function(a) if a then error('bad price') end return 'ok', 3 end");
  std::unique_ptr<LuaMember> fn(CreateLuaFunc(TakeFunction(L)));
  const int top = lua_gettop(L);
  // call takes bare pointers and the flag is a local, so ownership stays here.
  LuaMember flag = LuaMember::Boolean(true);
  EXPECT_TRUE(fn->function()->call({&flag}).empty());
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_NE(logText().find("Error in Lua function: [string"), std::string::npos);
  EXPECT_NE(logText().find("bad price"), std::string::npos);
  const auto results = fn->function()->call({});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->number(), 3.0);
  EXPECT_EQ(results[1]->text(), "ok");
}

TEST_F(LuaStackTest, RegistryReferencesReturnToBaseline) {
  const int baseline = registryFunctions();
  auto value = read("return {a = function() end, b = {function() end}}");
  EXPECT_EQ(registryFunctions(), baseline + 2);
  // The count is read after the original is gone, so it holds whether the clone shares the
  // references or takes its own.
  std::unique_ptr<LuaMember> copy(Clone(value.get()));
  value.reset();
  EXPECT_EQ(registryFunctions(), baseline + 2) << "the clone still holds them";
  copy.reset();
  EXPECT_EQ(registryFunctions(), baseline);
}

TEST_F(LuaStackTest, FunctionOutlivingItsStateIsNeitherCalledNorReleased) {
  luaL_dostring(L, "return function() return 1 end");
  std::unique_ptr<LuaMember> fn(CreateLuaFunc(TakeFunction(L)));
  EXPECT_TRUE(fn->function()->alive());
  // Closes the state and leaves L dangling, so nothing below may use L.
  lua.reset();
  EXPECT_FALSE(fn->function()->alive());
  EXPECT_TRUE(fn->function()->call({}).empty());
  fn.reset(); // must not touch the closed state
  EXPECT_NE(logText().find("called after its script had ended"), std::string::npos);
}

TEST_F(LuaStackTest, FunctionValuesPushOnlyIntoTheirOwnState) {
  luaL_dostring(L, "return function() return 5 end");
  std::unique_ptr<LuaMember> fn(CreateLuaFunc(TakeFunction(L)));
  PushMemberToLuaStack(L, fn.get());
  EXPECT_TRUE(lua_isfunction(L, -1));
  // A registry reference means something only in the state that issued it: pushing into another
  // gives nil, and CloneFor leaves the field out.
  LuaState other;
  PushMemberToLuaStack(other.get(), fn.get());
  EXPECT_TRUE(lua_isnil(other.get(), -1));
  std::unique_ptr<LuaMember> payload(CreateLuaTable({{"f", CreateLuaFunc(fn->function())}, {"n", CreateLuaNumber(1)}}));
  EXPECT_EQ(Describe(std::unique_ptr<LuaMember>(CloneFor(payload.get(), L)).get()), "{f=fn,n=1}");
  EXPECT_EQ(Describe(std::unique_ptr<LuaMember>(CloneFor(payload.get(), other.get())).get()), "{n=1}");
}

TEST_F(LuaStackTest, BoxesAndBounds) {
  luaL_dostring(L, "return {x = 1, y = 2, width = 3, height = 4}");
  std::unique_ptr<LuaMember> table(ReadTable(L, -2));
  EXPECT_EQ(ToBoundingBox(table.get()), (BoundingBox{1, 2, 3, 4}));
  // The map holds bare pointers, so erasing an entry does not free its value; it is deleted first.
  delete table->at("height");
  table->table().erase("height");
  EXPECT_THROW(ToBoundingBox(table.get()), std::out_of_range);
  std::unique_ptr<LuaMember> notBox(CreateLuaString("box"));
  EXPECT_THROW(ToBoundingBox(notBox.get()), EngineException);

  // A type local to this test can be passed because PushBounds is a template that reads the
  // members by name.
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  PushBounds(L, Bounds{1, 2, 3, 4});
  std::unique_ptr<LuaMember> bounds(PopTable(L, -2));
  EXPECT_EQ(Describe(bounds.get()), "{xMax=3,xMin=1,yMax=4,yMin=2}");
  PushBoundingBox(L, BoundingBox{0.5f, 1, 2, 3});
  std::unique_ptr<LuaMember> box(PopTable(L, -2));
  EXPECT_EQ(Describe(box.get()), "{height=3,width=2,x=0.5,y=1}");
}

TEST_F(LuaStackTest, StackDumpAndTrace) {
  lua_pushnumber(L, 1.5);
  lua_pushstring(L, "s");
  lua_pushboolean(L, 0);
  lua_newtable(L);
  // Items are numbered from the bottom of the stack, and numbers print with six decimals.
  LogLuaStack(L);
  LogStackTrace(L);
  const std::string log = logText();
  for (const char* line : {"[info] Lua Stack:", "[info] total items: 4", "[info] 1] number: 1.500000",
                           "[info] 2] string: s", "[info] 3] boolean: false", "[info] 4] table",
                           "[error] Stacktrace:"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

} // namespace
