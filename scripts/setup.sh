#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: install what is missing, configure and build.
# Usage: scripts/setup.sh [Release|Debug]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type="${1:-Release}"

packages=(
  cmake ninja-build ccache g++ pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-comic-neue fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth
  lighttpd lighttpd-mod-openssl python3-pyftpdlib openssl
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo -n); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR="$here"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_COMPILERCHECK=content
cd "$here"
if [ ! -f build/build.ninja ] || ! grep -q "CMAKE_BUILD_TYPE:STRING=$build_type" build/CMakeCache.txt 2>/dev/null; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake --build build -j "$(nproc)"
