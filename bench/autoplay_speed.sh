#!/usr/bin/env bash
# Whole-process speed of a headless autoplayed session: plays N levels (default 5) on a fresh save and
# prints how many times faster than real time the game ran (game seconds / wall seconds), start-up
# included. The goals: 500x for one level, 1000x from ten levels on. bench/table.py measures both.
set -euo pipefail
build=${1:-build/release}
levels=${2:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
summary=$("$build/foamlane" --headless --autoplay "$levels" --seed 7 --data-dir "$data" 2>&1 >/dev/null |
    grep '^autoplay: won' || true)
end=$(date +%s.%N)
if [[ -z $summary ]]; then
    echo "autoplay benchmark: no summary line (did the session fail?)" >&2
    exit 1
fi
# "autoplay: won N levels in F frames (S s of game time)"
game=$(sed -E 's/.*\(([0-9.]+) s of game time\).*/\1/' <<<"$summary")
python3 - "$game" "$start" "$end" "$summary" "$levels" <<'PY'
import sys
game, start, end, summary = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
goal = 500 if int(sys.argv[5]) < 10 else 1000
wall = end - start
print(f"{summary}")
print(f"autoplay whole process: {wall:.2f} s wall, {game:.1f} s game, {game / wall:.0f}x real time (goal {goal}x)")
PY
