/*
 * Measures elapsed time with a stopwatch run on a clock that moves only when a test sets it, so
 * that results are exact. Both tests share the clock's one static time, and a stopwatch takes its
 * start from it when built or restarted.
 */
#include "core/stopwatch.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

// A wall clock the test sets by hand.
struct FakeClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<FakeClock>;
  static constexpr bool is_steady = false;
  static time_point now() { return current; }
  static time_point current;
};
FakeClock::time_point FakeClock::current{std::chrono::seconds(1000)};

} // namespace

TEST(Stopwatch, TruncatesTowardZero) {
  struct Row {
    int64_t nanoseconds, milliseconds, microseconds;
  };
  // Fractions are cut off, not rounded: 2'500'999 ns gives 2500 microseconds and 2 ms. Going
  // backwards, -1.5 ms gives -1, where rounding down would give -2.
  const Row rows[] = {
      {0, 0, 0},
      {999'999, 0, 999},
      {1'000'000, 1, 1000},
      {2'500'999, 2, 2500},
      {-1'500'000, -1, -1500}, // the wall clock set back
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nanoseconds);
    const FakeClock::time_point start = FakeClock::current;
    const Velkor::Debug::BasicStopwatch<FakeClock> stopwatch;
    FakeClock::current = start + std::chrono::nanoseconds(row.nanoseconds);
    EXPECT_EQ(stopwatch.elapsedNanoseconds(), row.nanoseconds);
    EXPECT_EQ(stopwatch.elapsedMicroseconds(), row.microseconds);
    EXPECT_EQ(stopwatch.elapsedMilliseconds(), row.milliseconds);
    // Puts the clock back so that the rows do not add up.
    FakeClock::current = start;
  }
}

TEST(Stopwatch, ReadingKeepsTheStartAndRestartMovesIt) {
  Velkor::Debug::BasicStopwatch<FakeClock> stopwatch;
  FakeClock::current += std::chrono::milliseconds(5);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 5);
  FakeClock::current += std::chrono::milliseconds(5);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 10);
  stopwatch.restart();
  EXPECT_EQ(stopwatch.elapsedNanoseconds(), 0);
}
