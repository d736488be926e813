#!/usr/bin/env bash
# The one list of Debian packages the project needs, installed only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ clang libclang-rt-14-dev cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgl-dev libepoxy-dev libgl1-mesa-dri libx11-dev libxtst-dev libxdamage-dev xvfb xauth
  libluajit-5.1-dev
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-iostreams-dev
  libboost-locale-dev
  zlib1g-dev libopenal-dev libvorbis-dev libogg-dev
  libglm-dev libstb-dev unifont
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
