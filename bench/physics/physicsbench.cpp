// Cost of one 0.01 s sub-step of a room with many dynamic bodies resting and piling up on a
// tiled floor. Run: build/bench/physics/bench_physics
#include "physics/tilephysicsengine.h"

#include <benchmark/benchmark.h>

using namespace Velkor;

namespace {

constexpr float TILE = 0.2f;
constexpr float FLOOR_TOP = -0.5f;
constexpr float BOX = 0.05f;
constexpr int COLUMNS = 270;

void BuildRoom(TilePhysicsEngine& engine, int bodies) {
  PhysicalProperties* out = nullptr;
  for (float x = -14.0f; x < 14.0f; x += TILE) {
    engine.registerCollisionProperties(Physics::STATIC, 0, 0, 0, 0, 0, {x, FLOOR_TOP, TILE, TILE}, false, false,
                                       true, 0, &out);
  }
  for (int i = 0; i < bodies; ++i) {
    const float x = -13.5f + 0.1f * (i % COLUMNS);
    const float y = FLOOR_TOP + 0.1f + 0.08f * (i / COLUMNS);
    engine.registerCollisionProperties(Physics::DYNAMIC, 0, 0, 0, 0, 0, {x, y, BOX, BOX}, true, false, true, 0,
                                       &out);
  }
}

void SubStep(benchmark::State& state) {
  TilePhysicsEngine engine;
  BuildRoom(engine, static_cast<int>(state.range(0)));
  // Let the bodies land and settle first.
  engine.stepSimulation(2.0);
  for (auto _ : state) engine.stepSimulation(TilePhysicsEngine::SUB_STEP);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(SubStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
