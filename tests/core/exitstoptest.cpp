// Worker threads stopped when the process ends through exit() instead of their owners.
#include "core/exitstop.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Velkor;

TEST(ExitStopDeathTest, ExitRunsTheStopsOfOwnersStillThereLatestFirst) {
  EXPECT_EXIT(
      {
        const ExitStop::Registration first([] { std::fputs("first.", stderr); });
        { const ExitStop::Registration gone([] { std::fputs("gone.", stderr); }); }
        const ExitStop::Registration second([] { std::fputs("second.", stderr); });
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "^second\\.first\\.$");
}
