#!/usr/bin/env bash
# make soak: the long proofs of reliability, each green or the run fails.
#   1. the kill test with SOAK_KILLS random SIGKILLs (default 1000) on the ci build;
#   2. the save path's fault table (every file call failing with EIO, ENOSPC, EROFS, short writes);
#   3. the sanitizer soak: SOAK_LEVELS autoplayed levels (default 300) in one process of the dev build
#      (debug, address and undefined-behaviour sanitizers) with leak checks on: no report allowed.
# The sanitizer soak runs beside the other two.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
kills=${SOAK_KILLS:-1000}
levels=${SOAK_LEVELS:-300}

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target foamlane test_scenario test_game_core
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target foamlane

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
soakLog=build/dev/soak.log
echo "soak: $levels levels on the dev build with leak checks (log: $soakLog)"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build/dev/foamlane --headless --autoplay "$levels" --data-dir "$data" --seed 17 >"$soakLog" 2>&1 &
soakPid=$!

failed=0
echo "soak: the save path's fault table"
ASAN_OPTIONS=detect_leaks=0 build/ci/tests/test_game_core --gtest_brief=1 \
    --gtest_filter='EveryCall/SaveFaultTest.*:GameDatasTest.*' || failed=1
echo "soak: $kills random kills"
ASAN_OPTIONS=detect_leaks=0 FOAMLANE_KILLS="$kills" build/ci/tests/test_scenario --gtest_brief=1 \
    --gtest_filter='KillScenarioTest.*' || failed=1

soakStatus=0
wait "$soakPid" || soakStatus=$?
if ((soakStatus != 0)) || grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$soakLog"; then
    tail -40 "$soakLog"
    echo "soak: the sanitizer soak failed (exit $soakStatus)"
    failed=1
else
    echo "soak: $(grep '^autoplay:' "$soakLog"), no sanitizer report"
fi
exit "$failed"
