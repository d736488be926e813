/*
 * Tests timers driven by time steps that the caller passes in. A countdown loses time with each
 * step and calls its callback once when it falls below 0; an aggregate does the same for many
 * countdowns, each found by its id. The later aggregate tests have callbacks change the aggregate
 * while reduceTick is still at work on it, which settles what a callback may do and when its
 * changes take effect. A plain timer counts upwards instead.
 */
#include "core/aggregatetimer.h"
#include "core/exceptions.h"
#include "core/timer.h"

#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Velkor;

// The length given to the constructor is only what a later restart fills in; the time left starts
// at 0. So 0.016 takes it to -0.016, which is below 0 and due, and the value then reads 0 again.
TEST(CountdownTimer, StartsEmptySoTheFirstStepCompletesIt) {
  CountdownTimer timer(3.0);
  int calls = 0;
  timer.onDone([&] { ++calls; });
  timer.remove(0.0);
  EXPECT_EQ(calls, 0); // exactly 0 is not below 0
  timer.remove(0.016);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(timer.isDone());
  timer.remove(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timer.value(), 0.0);
}

TEST(CountdownTimer, LengthsThatAreNegativeOrNotFiniteCountAsZero) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double length : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, -2.0}) {
    int calls = 0;
    CountdownTimer timer(1.0);
    timer.onDone([&] { ++calls; });
    timer.restart(length);
    EXPECT_EQ(timer.value(), 0.0) << length;
    timer.remove(0.016);
    EXPECT_EQ(calls, 1) << length;
    CountdownTimer built(length);
    built.reset();
    EXPECT_EQ(built.value(), 0.0) << length;
  }
}

TEST(CountdownTimer, CallbackMayRestartItsOwnCountdown) {
  CountdownTimer timer(1.0);
  int calls = 0;
  timer.onDone([&] {
    ++calls;
    timer.restart();
  });
  // The first step ends the empty countdown and the callback refills it to 1.0. Each step of 1.5
  // then overshoots by 0.5, which is not carried over: the restart leaves a full 1.0.
  timer.remove(0.5);
  timer.remove(1.5);
  timer.remove(1.5);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(timer.isDone());
  EXPECT_EQ(timer.value(), 1.0);
}

TEST(CountdownTimer, EmptyCallbackFailsWhenDue) {
  CountdownTimer timer(1.0);
  // An empty std::function is accepted here and throws only when it is called.
  timer.onDone(nullptr);
  EXPECT_THROW(timer.remove(0.1), std::bad_function_call);
}

// Each row: operations applied to countdown 1 of an aggregate, then the expected state.
TEST(AggregateTimer, StateTable) {
  struct Row {
    const char* name;
    std::function<void(AggregateTimer&)> steps;
    // 0 is stopped, 1 running, 2 done.
    int state;
    double left;
    int calls;
  };
  int calls = 0;
  const auto count = [&] { ++calls; };
  const Row rows[] = {
      {"registered is stopped and full", [](AggregateTimer& t) { t.registerTimer(1, 2.0); t.reduceTick(5.0); }, 0,
       2.0, 0},
      {"exactly 0 is not done",
       [&](AggregateTimer& t) { t.registerAndStart(1, 1.0, count); t.reduceTick(0.5); t.reduceTick(0.5); }, 1, 0.0,
       0},
      {"below 0 completes once",
       [&](AggregateTimer& t) {
         t.registerAndStart(1, 1.0, count);
         for (int i = 0; i < 5; ++i) t.reduceTick(0.5);
       },
       2, 0.0, 1},
      {"reset after completing while enabled runs again",
       [&](AggregateTimer& t) {
         // 1.0 less 2.0 completes it, the restart refills it to 1.0, and the last step leaves
         // 0.75.
         t.registerAndStart(1, 1.0, count);
         t.reduceTick(2.0);
         t.restart(1);
         t.disable(1);
         t.enable(1);
         t.reduceTick(0.25);
       },
       1, 0.75, 1},
      {"disable keeps a done countdown done",
       [&](AggregateTimer& t) { t.registerAndStart(1, 1.0, count); t.reduceTick(2.0); t.disable(1); }, 2, 0.0, 1},
      {"restart with a new length",
       [&](AggregateTimer& t) { t.registerTimer(1, 1.0, count); t.restart(1, 4.0); t.reduceTick(1.0); }, 1, 3.0, 0},
      {"a disabled countdown keeps its time",
       [&](AggregateTimer& t) { t.registerAndStart(1, 2.0, count); t.reduceTick(0.5); t.disable(1); t.reduceTick(1.0); },
       0, 1.5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls = 0;
    AggregateTimer timers;
    row.steps(timers);
    EXPECT_EQ(timers.timerState(1), row.state);
    EXPECT_DOUBLE_EQ(timers.timeLeft(1), row.left);
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(timers.isRunning(1), row.state == 1);
  }
}

TEST(AggregateTimer, DuplicateIdThrowsAndKeepsTheFirst) {
  AggregateTimer timers;
  timers.registerAndStart(1, 2.0, [] {});
  try {
    timers.registerTimer(1, 9.0);
    FAIL() << "no error";
  } catch (const TimerException& e) {
    EXPECT_STREQ(e.what(), "Tried to register duplicate timer");
  }
  EXPECT_EQ(timers.timerState(1), 1);
  EXPECT_EQ(timers.timeLeft(1), 2.0);
}

TEST(AggregateTimer, UnknownIdsAreOutOfRange) {
  AggregateTimer timers;
  timers.registerAndStart(1, 1.0, [] {});
  timers.registerAndStart(3, 1.0, [] {});
  EXPECT_FALSE(timers.contains(2));
  EXPECT_THROW(timers.timeLeft(2), std::out_of_range);
  EXPECT_THROW(timers.restart(2), std::out_of_range);
  EXPECT_THROW(timers.onDone(2, [] {}), std::out_of_range);
  // The search stops at the first running id, so 2 is not looked up here; with 2 in front it
  // throws.
  EXPECT_TRUE(timers.anyRunning({1, 2}));
  EXPECT_THROW(timers.anyRunning({2, 1}), std::out_of_range);
  // The list form stops at the first unknown id.
  EXPECT_THROW(timers.disable({1, 2, 3}), std::out_of_range);
  // The failed call is not undone: 1 was disabled before 2 threw, and 3 was not reached.
  EXPECT_FALSE(timers.isRunning(1));
  EXPECT_TRUE(timers.isRunning(3));
  EXPECT_FALSE(timers.anyRunning({1}));
}

TEST(AggregateTimer, CallbacksMayRegisterTimersInTheAggregateBeingTicked) {
  AggregateTimer timers;
  int spawned = 0;
  // Enough new timers from one callback to force the map to rehash mid-tick.
  timers.registerAndStart(0, 0.1, [&] {
    for (int id = 100; id < 300; ++id) timers.registerAndStart(id, 1.0, [&] { ++spawned; });
  });
  timers.registerAndStart(1, 0.1, [&] { timers.restart(0); });
  timers.reduceTick(0.5);
  EXPECT_TRUE(timers.contains(299));
  EXPECT_EQ(timers.timeLeft(150), 1.0); // registered during the tick, first ticked by the next
  EXPECT_EQ(spawned, 0);
  // 2.0 is past the 1.0 of each new countdown, so all 200 ids from 100 to 299 complete.
  timers.reduceTick(2.0);
  EXPECT_EQ(spawned, 200);
}

TEST(AggregateTimer, CallbacksMayUnregisterCountdownsOfTheAggregateBeingTicked) {
  AggregateTimer timers;
  int old = 0, fresh = 0;
  timers.registerAndStart(2, 1.0, [&] { ++old; });
  // The callback removes its own countdown while it runs, then reuses id 2. The old countdown 2
  // must not fire later, and the new one must miss the rest of this tick, or it would show 2.5
  // instead of 3.0.
  timers.registerAndStart(1, 0.1, [&] {
    timers.unregisterTimer(1);
    timers.unregisterTimer(2);
    EXPECT_FALSE(timers.contains(2));
    timers.registerAndStart(2, 3.0, [&] { ++fresh; });
  });
  timers.reduceTick(0.5);
  EXPECT_FALSE(timers.contains(1));
  EXPECT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers.timeLeft(2), 3.0) << "the new countdown, not yet ticked";
  timers.reduceTick(5.0);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
  timers.unregisterTimer(7); // unknown: nothing
  // A completed countdown stays registered until it is unregistered, so 2 still counts.
  EXPECT_EQ(timers.size(), 1u);
}

TEST(Timer, CountsUpAndResets) {
  Timer timer;
  timer.add(0.5);
  timer.add(0.5);
  EXPECT_DOUBLE_EQ(timer.value(), 1.0);
  timer.reset();
  EXPECT_EQ(timer.value(), 0.0);
}
