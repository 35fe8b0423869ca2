#!/usr/bin/env bash
# Sets up, builds and runs all tests headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export PATH="$PATH:/usr/games"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
