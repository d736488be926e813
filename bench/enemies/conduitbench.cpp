#include <benchmark/benchmark.h>

#include "enemies/creaturekit.h"
#include "scripting/luatypes.h"
#include "support/creatureharness.h"

#include <cstdlib>
#include <memory>

namespace Velkor {
namespace {

// Frames of a room in which 20 conduit bullets fly and drop their trails: per frame, and per
// live bullet or copy.
void BM_ConduitBulletRoom(benchmark::State& state) {
  std::srand(3);
  Tests::CreatureHarness room;
  room.enter(room.level());
  auto fire = [&room] {
    for (int i = 0; i < 20; ++i)
      room.room->itemSpawner()->spawnGrid(
          Res::Enemies::Sanctum::Conduit::Bullet, nullptr, -20.0f + 2.0f * i, 4.0f - (i % 5), 0.2f,
          std::unique_ptr<Scripting::LuaMember>(Scripting::CreateLuaTable(
              {{"vx", Scripting::CreateLuaNumber(i % 2 == 0 ? 0.3 : -0.3)}, {"vy", Scripting::CreateLuaNumber(0.05)}})),
          "");
  };
  fire();
  // Into the steady state: a second of trails.
  room.frames(60);
  int frame = 0;
  size_t live = 0;
  for (auto _ : state) {
    room.frame();
    // A new volley each time the last one has gone.
    if (++frame % 180 == 0) {
      state.PauseTiming();
      live = room.made(Res::Enemies::Sanctum::Conduit::Bullet).size();
      fire();
      state.ResumeTiming();
    }
  }
  if (live == 0) live = room.made(Res::Enemies::Sanctum::Conduit::Bullet).size();
  state.counters["copies"] = static_cast<double>(live);
  state.SetItemsProcessed(int64_t(state.iterations()) * static_cast<int64_t>(live > 0 ? live : 1));
}
BENCHMARK(BM_ConduitBulletRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velkor
