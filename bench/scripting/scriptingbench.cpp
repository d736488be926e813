#include "core/eventaggregator.h"
#include "core/logger.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"
#include "scripting/store.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <memory>

using namespace Velkor;

namespace {

constexpr int CALLS_PER_RUN = 1000;

std::unique_ptr<ScriptEnvironment> Environment(EventAggregator* events, Scripting::Store* store, const char* source) {
  return std::make_unique<ScriptEnvironment>(source, "", nullptr, ScriptEnvironment::TEXT, nullptr, events, nullptr,
                                             nullptr, nullptr, nullptr, store, nullptr, nullptr, "quests.json");
}

// Lua calls a binding method, which reads its argument and pushes a result back. The time
// per call is the time per iteration divided by 1,000 (items_per_second is calls).
void BindingCall(benchmark::State& state) {
  Log::MaxLevel(Log::info);
  EventAggregator events;
  Scripting::Store store;
  store.setItem("k", 1.0);
  auto env = Environment(&events, &store, R"(
    function main() end
    function run(n) local sum = 0 for i = 1, n do sum = sum + localStore:get("k") end return sum end)");
  Scripting::LuaMember n = Scripting::LuaMember::Number(CALLS_PER_RUN);
  for (auto _ : state) benchmark::DoNotOptimize(env->call("run", {&n}));
  state.SetItemsProcessed(state.iterations() * CALLS_PER_RUN);
}
BENCHMARK(BindingCall);

// The floor for BindingCall: the same loop calling a plain C function that pushes a
// number, with no binding around it.
int PlainGet(lua_State* L) {
  lua_pushnumber(L, 1.0);
  return 1;
}

void PlainCFunctionCall(benchmark::State& state) {
  Log::MaxLevel(Log::info);
  EventAggregator events;
  auto env = Environment(&events, nullptr, R"(
    function main() end
    function run(n) local sum = 0 for i = 1, n do sum = sum + plain:get("k") end return sum end)");
  lua_State* L = env->state();
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, &PlainGet);
  lua_setfield(L, -2, "get");
  lua_setfield(L, LUA_GLOBALSINDEX, "plain");
  Scripting::LuaMember n = Scripting::LuaMember::Number(CALLS_PER_RUN);
  for (auto _ : state) benchmark::DoNotOptimize(env->call("run", {&n}));
  state.SetItemsProcessed(state.iterations() * CALLS_PER_RUN);
}
BENCHMARK(PlainCFunctionCall);

// A whole environment: state, 24 globals, chunk and main, then teardown.
void CreateAndDestroyEnvironment(benchmark::State& state) {
  Log::MaxLevel(Log::info);
  EventAggregator events;
  for (auto _ : state) benchmark::DoNotOptimize(Environment(&events, nullptr, "function main() end"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CreateAndDestroyEnvironment);

} // namespace
