#!/usr/bin/env bash
# The memory and speed curve of one long process: the bot plays LEVELS levels (default 2000) in one
# headless release process while the resident memory and the levels won (read from the save, which
# is written within a second of each win) are sampled every half second; prints, per STEP levels
# (default 100), the time, the speed of that stretch (per wall-clock second, and per second of the
# process's own CPU time, which a busy machine does not skew) and the memory.
#   tools/levelcurve.sh [LEVELS] [STEP] [BINARY]      (BINARY default build/release/foamlane)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-2000}
step=${2:-100}
binary=${3:-build/release/foamlane}

data=$(mktemp -d)
samples=$(mktemp)
trap 'rm -rf "$data" "$samples"' EXIT
"$binary" --headless --autoplay "$levels" --data-dir "$data" --content "$PWD/data" --seed 3 \
    2>"$data/err.log" &
pid=$!
start=$(date +%s.%N)
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    # utime + stime, in clock ticks (the command name in field 2 has no spaces here)
    cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || true)
    won=$(grep -ao '"totalLevelDoneCount":[0-9]*' "$data/product.sav" 2>/dev/null | cut -d: -f2 || true)
    echo "$(date +%s.%N) ${won:-0} ${rss:-0} ${cpu:-0}" >>"$samples"
    sleep 0.5
done
status=0
wait "$pid" || status=$?
tail -1 "$data/err.log"
((status == 0)) || { echo "levelcurve: the game ended with exit code $status"; exit 1; }
awk -v start="$start" -v step="$step" -v hz="$(getconf CLK_TCK)" '
    BEGIN { print "levels   seconds  levels/s  levels/CPU s  RSS MB"; next_at = step; last_t = start }
    $2 >= next_at && $3 > 0 {
        printf "%6d %9.1f %9.2f %13.2f %7.1f\n", $2, $1 - start, ($2 - last_won) / ($1 - last_t),
               ($2 - last_won) * hz / ($4 - last_cpu), $3 / 1024
        last_t = $1; last_won = $2; last_cpu = $4; next_at += step
    }' "$samples"
