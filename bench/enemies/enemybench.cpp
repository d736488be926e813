#include <benchmark/benchmark.h>

#include "core/eventaggregator.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "physics/phys.h"
#include "render/luamember.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace Velkor {
namespace {

const char* const SCRIPT_FILE = "bench-enemy.lua";

// A script that does a little in each of the three: its update, a message handler and onCollide.
const char* const SCRIPT = R"(
local t, total, seen = 0, 0, 0
function main(args) entity:configure({onCollide = true}); entity:onMessage("tick", function(d) total = total + d.k end) end
function update(dt) t = t + dt; if t > 1 then t = 0 end; entity:setVelocityX(t) end
function onCollide(other) seen = other.type end
)";

// Entity scripts without a room: no player, spawner, pump or store.
class Scripts : public ScriptFactory {
public:
  explicit Scripts(EventAggregator* events) : events_(events) {}
  ScriptEnvironment* createEntityScript(const std::string& script, Scripting::LuaMember* args,
                                        ScriptedEntity* entity) override {
    return new ScriptEnvironment(script, "bench.level", args, ScriptEnvironment::PATH, nullptr, events_, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, entity, "quests.json");
  }
  std::string file() const override { return "bench.level"; }

private:
  EventAggregator* events_;
};

// One frame of n scripted enemies: one message every enemy listens to, one contact each, and
// each enemy's update (its script's update, then the queued message). Items are enemies.
void BM_ScriptedEnemyFrame(benchmark::State& state) {
  std::ofstream(SCRIPT_FILE) << SCRIPT;
  EventAggregator events;
  Scripts scripts(&events);
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PhysicalProperties>> bodies;
  std::vector<std::unique_ptr<Surface>> surfaces;
  std::vector<std::unique_ptr<ScriptedEnemy>> enemies;
  for (int i = 0; i < count; ++i) {
    bodies.push_back(std::make_unique<PhysicalProperties>());
    bodies.back()->bb = BoundingBox{0.1f * i, 0.0f, 0.08f, 0.13f};
    surfaces.push_back(std::make_unique<Surface>(ScriptParameters(SCRIPT_FILE, nullptr), glm::vec4(1.0f),
                                                 bodies.back().get()));
    enemies.push_back(std::make_unique<ScriptedEnemy>(surfaces.back().get(), i, nullptr, nullptr, &events, nullptr,
                                                      &scripts, Bounds{-1.0f, -1.0f, 1.0f, 1.0f}));
  }
  PhysicalProperties wall;
  wall.physicsType = Physics::STATIC;
  wall.type = 3;
  const std::unique_ptr<Scripting::LuaMember> payload(
      Scripting::CreateLuaTable({{"k", Scripting::CreateLuaNumber(1)}}));

  for (auto _ : state) {
    events.publish(Event::ScriptEvent{"tick", payload.get()});
    for (size_t i = 0; i < enemies.size(); ++i) {
      enemies[i]->onCollide(bodies[i].get(), &wall);
      enemies[i]->update(1.0 / 60.0);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  enemies.clear();
  std::remove(SCRIPT_FILE);
}
BENCHMARK(BM_ScriptedEnemyFrame)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velkor
