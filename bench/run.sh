#!/usr/bin/env bash
# Runs the micro-benchmarks of a build folder (default build/release).
set -euo pipefail
build=${1:-build/release}
"$build/bench/benchmarks" --benchmark_counters_tabular=true
