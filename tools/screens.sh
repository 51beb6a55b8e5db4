#!/usr/bin/env bash
# A tour of the game's screens at several window sizes, for looking at the layout: home, the run and
# fever, each finisher (cannon, scrub, water jet), the win screen's steps, the cards, the item popup, the
# lose popup, the shop, fast progression's element popup and missions, settings, rating, the cheat menu
# and a generated level. Each picture is taken once the game's state shows its screen (tools/screens.py
# drives the protocol); PNGs go to <build>/screens/<W>x<H>/.
#
#   tools/screens.sh [build-dir] [WxH ...]      (default: build/release, four sizes)
set -euo pipefail

build=${1:-build/release}
shift || true
exec python3 "$(dirname "$0")/screens.py" --build "$build" "$@"
