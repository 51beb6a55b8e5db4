#!/usr/bin/env bash
# make fuzz: builds every libFuzzer target with clang (installed by tools/setup.sh fuzz) and runs each
# for FUZZ_SECONDS seconds (default 60; before a release: FUZZ_SECONDS=600, ten minutes each) on a
# working copy of its seed corpus, then prints the executions per target. A finding stops the run
# with its input under build/fuzz/artifacts/. FUZZ_TARGETS picks targets (default: all).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
targets=${FUZZ_TARGETS:-"SaveLoaderFuzz ProtocolFuzz ConfigLoaderFuzz CatalogLoaderFuzz LevelLoaderFuzz"}
build=build/fuzz

# target -> seed folder and dictionary
declare -A corpus=([SaveLoaderFuzz]=save [ProtocolFuzz]=protocol [ConfigLoaderFuzz]=config
                   [CatalogLoaderFuzz]=catalog [LevelLoaderFuzz]=level)
declare -A dict=([SaveLoaderFuzz]=save.dict [ProtocolFuzz]=protocol.dict [ConfigLoaderFuzz]=data.dict
                 [CatalogLoaderFuzz]=data.dict [LevelLoaderFuzz]=data.dict)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFOAMLANE_TESTS=OFF -DFOAMLANE_BENCH=OFF -DFOAMLANE_FUZZ=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

mkdir -p "$build/artifacts"
summary=()
for target in $targets; do
    work="$build/corpus/${corpus[$target]}"
    mkdir -p "$work"
    cp -n "tools/fuzz/corpus/${corpus[$target]}"/* "$work"/
    log="$build/$target.log"
    echo "fuzz: $target for $seconds s"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$build/tools/fuzz/$target" "$work" -dict="tools/fuzz/${dict[$target]}" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1 || {
        tail -40 "$log"
        echo "fuzz: $target found a failure; its input is in $build/artifacts/ (log: $log)"
        exit 1
    }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$target: ${runs:-?} executions in $seconds s, corpus $(find "$work" -type f | wc -l) inputs")
done
printf 'fuzz: %s\n' "${summary[@]}"
