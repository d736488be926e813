// Cost of one 0.01 s sub-step of a room with many dynamic bodies resting and piling up on a
// tiled floor. Run: build/bench/physics/bench_physics
//
// SubStep registers its bodies with the room, which takes them from the physics pool; the
// pool holds about 4,000 bodies, so Growth goes further with bodies kept outside it (the
// way the player's own bodies are added). Both fit their times against N.
#include "physics/tilephysicsengine.h"

#include <benchmark/benchmark.h>

#include <deque>

using namespace Velkor;

namespace {

constexpr float TILE = 0.2f;
constexpr float FLOOR_TOP = -0.5f;
constexpr float BOX = 0.05f;
constexpr int COLUMNS = 270;

BoundingBox BodyBox(int i) {
  const float x = -13.5f + 0.1f * (i % COLUMNS);
  const float y = FLOOR_TOP + 0.1f + 0.08f * (i / COLUMNS);
  return {x, y, BOX, BOX};
}

// One timed sub-step, kept out of line so that an instruction count can be taken of it alone
// (valgrind --tool=callgrind --toggle-collect='*StepOnce*').
[[gnu::noinline]] void StepOnce(TilePhysicsEngine& engine) { engine.stepSimulation(TilePhysicsEngine::SUB_STEP); }

void BuildFloor(TilePhysicsEngine& engine) {
  PhysicalProperties* out = nullptr;
  for (float x = -14.0f; x < 14.0f; x += TILE) {
    engine.registerCollisionProperties(Physics::STATIC, 0, 0, 0, 0, 0, {x, FLOOR_TOP, TILE, TILE}, false, false,
                                       true, 0, &out);
  }
}

void BuildRoom(TilePhysicsEngine& engine, int bodies) {
  BuildFloor(engine);
  PhysicalProperties* out = nullptr;
  for (int i = 0; i < bodies; ++i) {
    engine.registerCollisionProperties(Physics::DYNAMIC, 0, 0, 0, 0, 0, BodyBox(i), true, false, true, 0, &out);
  }
}

void SubStep(benchmark::State& state) {
  TilePhysicsEngine engine;
  BuildRoom(engine, static_cast<int>(state.range(0)));
  // Let the bodies land and settle first.
  engine.stepSimulation(2.0);
  for (auto _ : state) StepOnce(engine);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(SubStep)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

// Owners hear every contact of their bodies, and any of them may move any body from
// there, so the tree takes its keys anew before the next query. One body in ten has one.
struct QuietOwner : Collider {
  void onCollide(PhysicalProperties*, PhysicalProperties*) override {}
};

void SubStepWithOwners(benchmark::State& state) {
  TilePhysicsEngine engine;
  BuildFloor(engine);
  const int count = static_cast<int>(state.range(0));
  std::deque<QuietOwner> owners(static_cast<size_t>(count / 10));
  PhysicalProperties* out = nullptr;
  for (int i = 0; i < count; ++i) {
    engine.registerCollisionProperties(Physics::DYNAMIC, 0, 0, 0, 0, 0, BodyBox(i), true, false, true, 0, &out);
    if (i % 10 == 0) out->owner = &owners[static_cast<size_t>(i / 10)];
  }
  engine.stepSimulation(2.0);
  for (auto _ : state) StepOnce(engine);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(SubStepWithOwners)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void Growth(benchmark::State& state) {
  TilePhysicsEngine engine;
  BuildFloor(engine);
  // Outside the pool: a deque allocates through the global allocator and never moves them.
  std::deque<PhysicalProperties> bodies;
  for (int i = 0; i < state.range(0); ++i) {
    PhysicalProperties& body = bodies.emplace_back();
    body.affectedByDynamicStoppers = true;
    body.physicsType = Physics::DYNAMIC;
    body.bb = BodyBox(i);
    engine.addNonOwnedProperty(&body);
  }
  engine.stepSimulation(2.0);
  for (auto _ : state) StepOnce(engine);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(Growth)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
