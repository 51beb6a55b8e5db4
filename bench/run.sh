#!/usr/bin/env bash
# `make bench`: the micro-benchmarks of a build folder (default build/release), then the performance
# table measured on the real binary (bench/table.py), printed last. The rendering benchmarks draw on
# SDL's offscreen driver, so they need no display. The real-run allocation benchmark runs inside the
# table, not twice.
set -euo pipefail
build=${1:-build/release}
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/bench/benchmarks" --benchmark_counters_tabular=true --benchmark_filter=-BM_RealRunFrame
python3 "$(dirname "$0")/table.py" "$build"
