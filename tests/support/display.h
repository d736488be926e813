#pragma once

namespace Velkor::Tests {

// True when an X display is reachable. Tests that need one call
// DUSK_REQUIRE_DISPLAY(): without a display they skip on a developer machine but
// fail under CI=true, so a missing Xvfb never reads as a passing run.
bool HasDisplay();
bool InCi();

} // namespace Velkor::Tests

#define DUSK_REQUIRE_DISPLAY()                                                       \
  do {                                                                               \
    if (!::Velkor::Tests::HasDisplay()) {                                             \
      if (::Velkor::Tests::InCi()) FAIL() << "No X display under CI; run under Xvfb"; \
      GTEST_SKIP() << "No X display";                                                \
    }                                                                                \
  } while (0)
