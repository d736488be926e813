/*
 * Answers from environment variables alone, without connecting to a display: DISPLAY must be
 * non-empty, and CI exactly "true".
 */
#include "support/display.h"

#include <cstdlib>
#include <cstring>

namespace Velkor::Tests {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

} // namespace Velkor::Tests
