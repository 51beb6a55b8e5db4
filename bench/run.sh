#!/usr/bin/env bash
# Runs the micro-benchmarks of a build folder (default build/release). The rendering benchmarks draw on
# SDL's offscreen driver, so they need no display.
set -euo pipefail
build=${1:-build/release}
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/bench/benchmarks" --benchmark_counters_tabular=true
bash "$(dirname "$0")/autoplay_speed.sh" "$build"
