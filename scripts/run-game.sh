#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the bundled sample content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD"

if [[ ! -x "$BUILD/duskspire" ]]; then
  echo "Built everything; the game's frame (the duskspire executable) is not there yet."
  exit 0
fi
cd "$BUILD/content" && exec ../duskspire "$@"
