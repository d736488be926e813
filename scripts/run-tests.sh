#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Warnings are errors here (and so in CI), except in the sanitized build.
# --sanitize: the same in build-asan, built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

SANITIZE=OFF
WERROR=ON
DEFAULT_BUILD=build
for arg in "$@"; do
  case "$arg" in
    --sanitize) SANITIZE=ON WERROR=OFF DEFAULT_BUILD=build-asan ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done

bash scripts/packages.sh

BUILD=${BUILD_DIR:-$DEFAULT_BUILD}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DDUSK_SANITIZE="$SANITIZE" \
  -DDUSK_WARNINGS_AS_ERRORS="$WERROR"
cmake --build "$BUILD"

# Tests never need a real screen or sound card: Xvfb with Mesa's software
# renderer stands in for the display, OpenAL Soft's null output for the sound card.
# -noreset: by default Xvfb resets whenever its last client leaves, and a test that
# connects during the reset finds no display.
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1

# Every test has a timeout, or one that hangs holds the suite for good (CTest's default is
# 10,000,000 s): name any test without one (a timeout of 0 is none).
untimed=$(ctest --test-dir "$BUILD" --show-only=json-v1 | awk '
  function check() { if (test != "" && !timed) print test }
  /^      "name" : / { check(); test = $0; sub(/^ *"name" : "/, "", test); sub(/",?$/, "", test); timed = 0 }
  /^          "name" : "TIMEOUT",?$/ { getline; timed = $0 !~ /"value" : 0(\.0*)?,?$/ }
  END { check(); if (test == "") print "(CTest listed no test: is its listing still read right?)" }')
if [[ -n "$untimed" ]]; then
  echo "Tests without a timeout:" >&2
  echo "$untimed" >&2
  exit 1
fi

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir "$BUILD" --output-on-failure -j"${JOBS:-$(nproc)}"
