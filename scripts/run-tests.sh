#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD"

# Tests never need a real screen or sound card: Xvfb with Mesa's software
# renderer stands in for the display, OpenAL Soft's null output for the sound card.
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
# A whole-game run drives the real game with synthetic key presses, whose timing a busy
# machine can still upset; a test that fails is run once more, so only a repeated failure counts.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --repeat until-pass:2
