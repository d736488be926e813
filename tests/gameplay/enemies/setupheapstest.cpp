/*
 * Sets up the game's heaps with a profiler attached, lets the profiler write its report after one
 * tick, and checks which series it holds and in what order. It then compares the enemy pool's own
 * figures with the entity series in that report. The report lands in the working directory, so the
 * switch to a temporary one has to come before the profiler is made.
 */
#include "core/poolallocator.h"
#include "game/setup.h"
#include "devtools/heapprofiler.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace Velkor {
namespace {

TEST(SetupHeapsTest, TheEntityHeapIsTheFifthSeries) {
  Tests::TempDir dir;
  Tests::ScopedCwd cwd(dir.path());
  Heaps::HeapProfiler profiler(true, 0);
  SetupHeaps(&profiler);
  profiler.tick();

  const std::string json = dir.read("profiler.json");
  std::vector<std::string> names;
  const std::regex name("\"name\":\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  EXPECT_EQ(names, (std::vector<std::string>{"Surface heap", "Script heap", "Animation heap", "Physics heap",
                                             "Entity heap", "Lua Member heap"}));

  const PoolAllocator<ScriptedEnemy>& pool = PoolAllocator<ScriptedEnemy>::get();
  EXPECT_EQ(pool.objectSize(), sizeof(ScriptedEnemy));
  // Free blocks plus blocks in use give the pool's full count, however many enemies are allocated
  // at that moment, so the check does not need an empty pool.
  EXPECT_EQ(pool.freeBlocks() + pool.bytesUsed() / pool.objectSize(), 6362u) << "the arena follows the count";
  EXPECT_EQ(pool.heapSize(), 6362u * sizeof(ScriptedEnemy));
  const std::string entity = "\"heap_size\":" + std::to_string(6362u * sizeof(ScriptedEnemy)) +
                             ",\"object_size\":" + std::to_string(sizeof(ScriptedEnemy)) +
                             "},\"name\":\"Entity heap\",\"color\":\"#555500\"";
  EXPECT_NE(json.find(entity), std::string::npos) << json;
}

} // namespace
} // namespace Velkor
