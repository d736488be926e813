// A binding recognises its own table by identity; any other table that holds the binding's
// object at key 0 is still taken as its own, and the store is read with numbers as keys too.
// The store's read takes its key from the top of the stack, cut at a zero byte, with the
// errors of the general text conversion; a store past the map's linear-scan size is read
// through its hash. A method runs on its own environment's object whichever environment
// called one last, and when an environment opens where another has just closed.
#include "scriptfixture.h"
#include "scripting/localstorelua.h"
#include "scripting/luastate.h"

#include <gtest/gtest.h>

namespace {

using BinderTest = Velkor::Tests::ScriptTest;
using Velkor::Tests::LUA_TRY;

TEST_F(BinderTest, ATableHoldingTheBindingsObjectCountsAsItsOwn) {
  auto env = room("room", LUA_TRY + R"(
    function main()
      local copy = {[0] = localStore[0]}
      localStore.set(copy, "copied", 1)
      local other = {[0] = log[0]}
      localStore:set("other", try(localStore.set, other, "k", 2))
      localStore:set(7, "seven")
      localStore:set("number", localStore:get(7) .. localStore:get("7"))
    end)");
  EXPECT_EQ(stored("copied"), "1");
  EXPECT_EQ(stored("other"), "'Did you mean 'localStore:set(...)' instead of 'localStore.set(...)'?'");
  EXPECT_EQ(stored("number"), "'sevenseven'");
}

TEST_F(BinderTest, StoreReadKeepsItsKeyRulesAndErrors) {
  const std::string setUp = LUA_TRY + R"(
    localStore:set("k", 1)
    localStore:set("other", "o")
    for i = 10, 39 do localStore:set("key" .. i, i) end
  )";
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"localStore:get('k', 'other')", "'o'"},
      {"localStore:get('k\\0ignored')", "1"},
      {"try(localStore.get, localStore, 'missing\\0k')", "'localStore has no value under 'missing''"},
      {"localStore.get({[0] = localStore[0]}, 'k')", "1"},
      {"try(localStore.get, localStore)", "'Expected a string but found a value of type nil'"},
      {"try(localStore.get, localStore, {})", "'Expected a string but found a value of type table'"},
      {"try(localStore.get, localStore, true)", "'Expected a string but found a value of type boolean'"},
      {"try(localStore.get, 'k')", "'Did you mean 'localStore:get(...)' instead of 'localStore.get(...)'?'"},
      {"(function() local s = 0 for i = 10, 39 do s = s + localStore:get('key' .. i) end return s end)()", "735"},
      {"try(localStore.get, localStore, 'key40')", "'localStore has no value under 'key40''"},
      // A name read just before, then overwritten, a longer name and one cut at a zero byte.
      {"(function() local a = localStore:get('k') localStore:set('k', 5) return a + localStore:get('k') end)()", "6"},
      {"(function() localStore:get('k') return try(localStore.get, localStore, 'kk') end)()",
       "'localStore has no value under 'kk''"},
      {"(function() localStore:get('key10') return localStore:get('key10\\0x') + localStore:get('key11') end)()", "21"},
      {"(function() localStore:get('key10') return try(localStore.get, localStore, 'key1\\0') end)()",
       "'localStore has no value under 'key1''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    store = Velkor::Scripting::Store();
    auto env = room("room", setUp + "function main() localStore:set('r', " + c.expression + ") end");
    EXPECT_EQ(stored("r"), c.expected);
  }
}

TEST_F(BinderTest, EveryEnvironmentsMethodsRunOnItsOwnObjects) {
  const std::string source = "function main() end\nfunction read() return localStore:get('k') end";
  auto open = [&](Velkor::Scripting::Store* own) {
    return std::make_unique<Velkor::ScriptEnvironment>(script("read", source), "test/room.level", nullptr,
                                                       Velkor::ScriptEnvironment::PATH, nullptr, &events, nullptr,
                                                       nullptr, nullptr, nullptr, own, nullptr, nullptr, "quests.json");
  };
  auto read = [](Velkor::ScriptEnvironment& env) { return env.call("read", {})[0]->number(); };
  Velkor::Scripting::Store first, second;
  first.setItem("k", 1.0);
  second.setItem("k", 2.0);
  auto a = open(&first);
  auto b = open(&second);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(read(*a), 1.0);
    EXPECT_EQ(read(*b), 2.0);
  }
}

// A state opened just like one closed before it puts its tables where that one had them.
TEST(BinderStateTest, AStateOpenedAfterAnotherClosedCallsItsOwnObject) {
  using namespace Velkor::Scripting;
  Store stores[3];
  for (int i = 0; i < 3; ++i) stores[i].setItem("k", static_cast<double>(i));
  LocalStoreLua bindings[] = {LocalStoreLua(&stores[0]), LocalStoreLua(&stores[1]), LocalStoreLua(&stores[2])};
  for (int i = 0; i < 3; ++i) {
    LuaState state;
    Velkor::Binder<LocalStoreLua>::install(state.get(), &bindings[i]);
    ASSERT_EQ(luaL_dostring(state.get(), "return localStore:get('k')"), 0);
    EXPECT_EQ(lua_tonumber(state.get(), -1), i);
  }
}

} // namespace
