#!/usr/bin/env bash
# Configures and builds into build/ (or $VANTIK_DERLEME). Extra arguments go to CMake;
# VANTIK_HEDEFLER names the targets to build, all when empty.
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
derleme=${VANTIK_DERLEME:-$kok/build}
hedefler=()
for hedef in ${VANTIK_HEDEFLER:-}; do hedefler+=(--target "$hedef"); done
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=${VANTIK_DERLEME_TURU:-RelWithDebInfo} "$@"
cmake --build "$derleme" --parallel "${VANTIK_IS:-$(nproc)}" "${hedefler[@]}"
