#!/usr/bin/env python3
"""Measures how long each level lasts when the bot plays it.

Drives the real binary headless through the automation protocol: the bot plays the run and the
finisher, this script presses the buttons around them (play, plain collect, no thanks) and notes the
game time of each phase change. One line per level:

    list  index  run_s  finisher_s  (run = play pressed to the finisher; finisher = to the win)

    tools/measure_levels.py [--binary build/release/foamlane] [--levels 30] [--fast] [--seed 7]

Standard library only.
"""

import argparse
import json
import subprocess
import sys
import tempfile

# The plainest way through the screens around a run, in the order they are tried.
BUTTONS = (
    "MissionPanel_backButton",
    "MainPanel_startButton",
    "WinPanel_normalCollectBtn",
    "WinPanel_FakeRVMultiplyCollectBtn",
    "WinPanel_noThanksBtn",
    "ItemUnlockPopup_ShopType_NoThanksBtn",
)
STEP_FRAMES = 6  # a tenth of a second at 60 frames per second


class Game:
    def __init__(self, binary, seed, data_dir, fast):
        args = [binary, "--headless", "--control", "-", "--seed", str(seed), "--data-dir", data_dir]
        if fast:
            args += ["--remote", "FastProgression=1"]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            sys.exit("measure_levels: the game stopped answering")
        return json.loads(line)

    def close(self):
        self.send({"cmd": "quit"})
        self.process.wait(timeout=30)


def measure(binary, levels, fast, seed):
    with tempfile.TemporaryDirectory() as data_dir:
        game = Game(binary, seed, data_dir, fast)
        game.send({"cmd": "frames", "n": 10})
        game.send({"cmd": "autoplay", "on": True})
        results = []
        phase, started, run_end, index = None, 0.0, 0.0, -1
        done = 0
        while len(results) < levels:
            game.send({"cmd": "frames", "n": STEP_FRAMES})
            state = game.send({"cmd": "state"})["state"]
            now, new_phase = state["time"], state["gameState"]
            if new_phase != phase:
                if new_phase == "InGame" and phase != "InGame":
                    started, index = now, state["currentLevelIndex"]
                elif new_phase == "Finisher":
                    run_end = now
                phase = new_phase
            if state["totalLevelDoneCount"] != done:
                done = state["totalLevelDoneCount"]
                results.append((index, run_end - started, now - run_end))
                print(f"{'fast' if fast else 'main'} {index + 1:2d} {run_end - started:6.1f} {now - run_end:5.1f}",
                      flush=True)
            if phase in ("InMenu", "EndGame"):
                for name in BUTTONS:
                    if game.send({"cmd": "click", "button": name}).get("ok"):
                        break
            if now > 1200 * levels:
                sys.exit("measure_levels: no progress")
        game.close()
        return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/release/foamlane")
    parser.add_argument("--levels", type=int, default=30)
    parser.add_argument("--fast", action="store_true", help="play the fast-progression list")
    parser.add_argument("--seed", type=int, default=7)
    options = parser.parse_args()
    results = measure(options.binary, options.levels, options.fast, options.seed)
    runs = [r[1] for r in results]
    print(f"run: min {min(runs):.1f} s, max {max(runs):.1f} s, mean {sum(runs) / len(runs):.1f} s")


if __name__ == "__main__":
    main()
