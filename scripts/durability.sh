#!/usr/bin/env bash
# The long form of the kill test in ./test: 200 SIGKILLs (or the number given) at random moments
# while the game writes its saved state, then the table of damaged stores, on the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
KORVANE_KILLS=${1:-200} build/tests/test_app \
  --gtest_filter='KilledWhileSaving.*:SavedStateRun.EveryTroubledStore*'
