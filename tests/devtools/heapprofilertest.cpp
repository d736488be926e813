/*
 * Checks that pool figures are read live, written as JSON and paced by a clock. A TypeProfiler
 * samples the pool of one type; a HeapProfiler gathers the samples of its sub-profilers on tick()
 * and writes them to profiler.json in the working directory once a period has passed. The fixture
 * makes a temporary folder the working directory and the tests advance the clock by hand, so none
 * of them waits for real time.
 */
#include "devtools/heapprofiler.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Heaps;

namespace {

struct Pebble {
  static constexpr size_t POOL_BYTES = 4096;
  static constexpr const char* POOL_NAME = "Pebble heap";
  VELKOR_POOLED(Pebble)
  double weight[5] = {};
};

// A steady clock the test moves by hand.
struct ManualClock {
  HeapProfiler::Clock::time_point now{std::chrono::seconds(50)};
  std::function<HeapProfiler::Clock::time_point()> source() {
    // Captures this, so the clock must stay in place and outlive the profilers that were given the
    // source.
    return [this] { return now; };
  }
};

class HeapProfilerTest : public ::testing::Test {
protected:
  bool written() const { return boost::filesystem::exists(dir.file("profiler.json")); }
  void forget() const { boost::filesystem::remove(dir.file("profiler.json")); }

  Tests::TempDir dir;
  // Built from dir, so it has to be declared after it; it is also destroyed first, before the
  // folder object goes.
  Tests::ScopedCwd cwd{dir.path()};
  ManualClock clock;
};

} // namespace

TEST(TypeProfiler, ReportsLiveObjectsOfItsPool) {
  TypeProfiler<Pebble> probe("Pebble heap", "#00ff00");
  PoolAllocator<Pebble>::get().setup();
  const ProfilerData empty = probe.sample();
  EXPECT_EQ(empty.bytesUsed, 0u);
  EXPECT_EQ(empty.heapSize, 4096u);
  EXPECT_EQ(empty.alignment, 8u);
  EXPECT_EQ(empty.objectSize, sizeof(Pebble));
  EXPECT_EQ(empty.name, "Pebble heap");
  EXPECT_EQ(empty.color, "#00ff00");

  delete new Pebble; // made and gone between two samples: no trace
  auto* a = new Pebble;
  auto* b = new Pebble;
  EXPECT_EQ(probe.sample().bytesUsed, 2 * sizeof(Pebble));
  delete a;
  delete b;
  EXPECT_EQ(probe.sample().bytesUsed, 0u);
}

TEST(ProfilerJson, CompactRecordInFixedKeyOrder) {
  const ProfilerData data{16, 15728640, 8, 48, "Surface heap", "#ff0000"};
  EXPECT_EQ(Serialization::JSON::stringify(data),
            R"({"snapshot":{"alignment":8,"bytes_used":16,"heap_size":15728640,"object_size":48},)"
            R"("name":"Surface heap","color":"#ff0000"})");
}

TEST_F(HeapProfilerTest, WritesEverySeriesOncePerPeriod) {
  TypeProfiler<Pebble> pebbles("Pebble heap", "#00ff00");
  PoolAllocator<Pebble>::get().setup();
  struct Fixed : Profiler {
    ProfilerData sample() override { return {0, 1048576, 8, 24, "Script heap", "#005500"}; }
  } script;
  HeapProfiler profiler(true, 100, clock.source());
  profiler.addSubProfiler(&script);
  profiler.addSubProfiler(&pebbles);

  clock.now += std::chrono::microseconds(99'900); // counts as 99 ms
  profiler.tick();
  EXPECT_FALSE(written());
  clock.now += std::chrono::microseconds(100);
  // Alive only across the tick, so the sample holds exactly one Pebble.
  auto* held = new Pebble;
  profiler.tick();
  delete held;
  const std::string pebbleSize = std::to_string(sizeof(Pebble));
  // The clock now stands exactly 100 ms past the start, and the series come in the order they were
  // added, script before pebbles.
  EXPECT_EQ(dir.read("profiler.json"),
            R"([{"snapshot":{"alignment":8,"bytes_used":0,"heap_size":1048576,"object_size":24},)"
            R"("name":"Script heap","color":"#005500"},)"
            R"({"snapshot":{"alignment":8,"bytes_used":)" + pebbleSize +
                R"(,"heap_size":4096,"object_size":)" + pebbleSize +
                R"(},"name":"Pebble heap","color":"#00ff00"}])"
                "\n");

  // The next period runs from the start of this sample.
  forget();
  clock.now += std::chrono::milliseconds(99);
  profiler.tick();
  EXPECT_FALSE(written());
  clock.now += std::chrono::milliseconds(1);
  profiler.tick();
  EXPECT_TRUE(written());
}

TEST_F(HeapProfilerTest, DisabledNeverWritesAndZeroPeriodWritesEveryFrame) {
  HeapProfiler disabled(false, 0, clock.source());
  clock.now += std::chrono::hours(1);
  disabled.tick();
  EXPECT_FALSE(written());

  HeapProfiler everyFrame(true, 0, clock.source());
  // The clock has not moved, yet 0 ms elapsed satisfies a period of 0. With no sub-profiler added
  // the file is an empty array.
  everyFrame.tick();
  EXPECT_EQ(dir.read("profiler.json"), "[]\n");
  forget();
  everyFrame.tick();
  EXPECT_TRUE(written());
}

TEST_F(HeapProfilerTest, FailedWriteIsIgnoredAndRetriedNextPeriod) {
  // A directory under the file's name makes the write fail.
  boost::filesystem::create_directory(dir.file("profiler.json"));
  HeapProfiler profiler(true, 10, clock.source());
  clock.now += std::chrono::milliseconds(10);
  EXPECT_NO_THROW(profiler.tick());
  boost::filesystem::remove(dir.file("profiler.json"));
  profiler.tick(); // same instant: the failed sample still started a period
  EXPECT_FALSE(written());
  // 10 ms after the failed attempt a new period is full, and with the directory gone the write
  // succeeds.
  clock.now += std::chrono::milliseconds(10);
  profiler.tick();
  EXPECT_EQ(dir.read("profiler.json"), "[]\n");
}
