#!/usr/bin/env bash
# Configures once (build/) and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."
builddir=${KORMETA_BUILD_DIR:-build}
if [ ! -f "$builddir/CMakeCache.txt" ]; then
  cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORMETA_WERROR=ON "$@"
fi
cmake --build "$builddir" --parallel "$(nproc)"
