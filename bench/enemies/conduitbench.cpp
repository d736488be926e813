#include <benchmark/benchmark.h>

#include "core/logger.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "gameplay/enemies/creaturekit.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <memory>

namespace Velkor {
namespace {

// Frames of a room in which 20 conduit bullets fly and drop their trails: per frame, and per
// live bullet or copy.
void BM_ConduitBulletRoom(benchmark::State& state) {
  std::srand(3);
  // A per-user folder of its own, as every test process has: the room writes settings there.
  Tests::TempDir user;
  UserData::OverridePath(user.path());
  Log::Path(Utf8::ToWide(user.path()));
  Tests::CreatureHarness room;
  room.enter(room.level());
  // Ids run on with every copy: each volley's first, and the one before it, whose copies may
  // still linger.
  int volley = 0, previous = 0;
  auto fire = [&room, &volley, &previous] {
    previous = volley;
    for (int i = 0; i < 20; ++i)
      room.room->itemSpawner()->spawnGrid(
          Res::Enemies::Sanctum::Conduit::Bullet, i == 0 ? &volley : nullptr, -20.0f + 2.0f * i, 4.0f - (i % 5), 0.2f,
          std::unique_ptr<Scripting::LuaMember>(Scripting::CreateLuaTable(
              {{"vx", Scripting::CreateLuaNumber(i % 2 == 0 ? 0.3 : -0.3)}, {"vy", Scripting::CreateLuaNumber(0.05)}})),
          "");
  };
  fire();
  // Into the steady state: a second of trails.
  room.frames(60);
  int sinceVolley = 60;
  double sampled = 0.0;
  int samples = 0;
  for (auto _ : state) {
    room.frame();
    // A new volley as the last one goes (3 s); the live bullets and copies counted now and then.
    if (++sinceVolley == 180 || sinceVolley % 15 == 0) {
      state.PauseTiming();
      if (sinceVolley == 180) {
        fire();
        sinceVolley = 0;
      }
      // Two volleys' worth of ids and more: 20 bullets, and a copy each a frame for 3 s.
      int live = 0;
      for (int id = previous; id < volley + 8192; ++id) live += room.room->objectById(id) != nullptr ? 1 : 0;
      sampled += live;
      ++samples;
      state.ResumeTiming();
    }
  }
  const double live = samples > 0 ? sampled / samples : 1.0;
  state.counters["copies"] = live;
  // Objects handled per second: 1 / items_per_second is the time per bullet or copy.
  state.SetItemsProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * live));
}
BENCHMARK(BM_ConduitBulletRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velkor
