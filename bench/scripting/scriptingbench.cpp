#include "app/eventaggregator.h"
#include "app/logger.h"
#include "scripting/luatypes.h"
#include "scripting/scriptenvironment.h"
#include "scripting/store.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Velkor;

namespace {

constexpr int CALLS_PER_RUN = 1000;

std::unique_ptr<ScriptEnvironment> Environment(EventAggregator* events, Scripting::Store* store, const char* source) {
  return std::make_unique<ScriptEnvironment>(source, "", nullptr, ScriptEnvironment::TEXT, nullptr, events, nullptr,
                                             nullptr, nullptr, nullptr, store, nullptr, nullptr, "quests.json");
}

// Lua calls a binding method, which reads its argument and pushes a result back.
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

// A whole environment: state, 24 globals, chunk and main, then teardown.
void CreateAndDestroyEnvironment(benchmark::State& state) {
  Log::MaxLevel(Log::info);
  EventAggregator events;
  for (auto _ : state) benchmark::DoNotOptimize(Environment(&events, nullptr, "function main() end"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CreateAndDestroyEnvironment);

} // namespace
