#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the bundled sample content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# Only the game and its content: the tests and benchmarks are built by run-tests.sh.
cmake --build "$BUILD" --target duskspire dusk_samplecontent

# The build generates the sample content into $BUILD/content; the game runs there.
cd "$BUILD/content" && exec ../duskspire "$@"
