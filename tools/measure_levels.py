#!/usr/bin/env python3
"""Measures how long each level lasts when the bot plays it.

Drives the real binary headless through the automation protocol: the bot plays the run and the
finisher, this script presses the buttons around them (play, plain collect, no thanks) and notes the
game time of each phase change. One line per level:

    list  index  run_s  finisher_s  (run = play pressed to the finisher; finisher = to the win)

    tools/measure_levels.py [--binary build/release/foamlane] [--levels 30] [--fast] [--seed 7] [--human]
                            [--content DIR]

The bot rubs and taps far faster than a person. With --human this script plays the finishers itself
the way a normal player would: it taps the cannon five times a second, and rubs the three upper teeth
in turn, from side to side over about one tooth's width at four strokes a second, moving on (a fifth
of a second) when the tooth's gems arrive (the teeth's screen places are those of the portrait
framing).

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
# Where the upper teeth of the big head show (fractions of the screen, portrait).
UPPER_TEETH = ((0.29, 0.555), (0.5, 0.555), (0.71, 0.555))
RUB_SWING = 0.1  # half a stroke, in screen widths
RUB_STROKES_PER_SECOND = 4.0
# A tooth that does not come clean is left after this long; moving to the next takes this many frames.
GIVE_UP_SECONDS = 4.0
MOVE_FRAMES = 12
TAPS_PER_SECOND = 5.0


class Game:
    def __init__(self, binary, seed, data_dir, fast, content=None):
        args = [binary, "--headless", "--control", "-", "--seed", str(seed), "--data-dir", data_dir]
        if fast:
            args += ["--remote", "FastProgression=1"]
        if content:
            args += ["--content", content]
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


def play_finisher_by_hand(game, cannon):
    """Plays one finisher as a person would, until the level is won; returns nothing."""
    game.send({"cmd": "autoplay", "on": False})
    start = game.send({"cmd": "state"})["state"]["time"]
    done = game.send({"cmd": "state"})["state"]["totalLevelDoneCount"]
    frame = 0
    if cannon:
        # The tap hint first, then taps until the charge ends (the bot's own shot does the rest).
        while True:
            state = game.send({"cmd": "state"})["state"]
            if state["totalLevelDoneCount"] != done:
                return
            if state["time"] - start > 20.0:
                # The tap hint did not take the taps (its button renamed?): let the bot finish.
                print("measure_levels: the cannon did not fire, the bot takes over", file=sys.stderr)
                game.send({"cmd": "autoplay", "on": True})
            if frame % round(60 / TAPS_PER_SECOND) == 0:
                if not game.send({"cmd": "click", "button": "GamePanel_spamTutoFinisher"}).get("ok"):
                    game.send({"cmd": "touch", "phase": "down", "x": 0.5, "y": 0.4})
                    game.send({"cmd": "frames", "n": 1})
                    game.send({"cmd": "touch", "phase": "up", "x": 0.5, "y": 0.4})
                    frame += 1
            game.send({"cmd": "frames", "n": 1})
            frame += 1
    # Each cleaned tooth pays gems into the run: the player moves on to the next tooth then.
    tooth, pressed, gems, since = 0, False, None, 0.0
    while True:
        state = game.send({"cmd": "state"})["state"]
        if state["totalLevelDoneCount"] != done:
            return
        t = state["time"] - start
        if state["gameState"] != "Finisher" or t < 1.0:
            game.send({"cmd": "frames", "n": 1})
            continue
        if gems is None:
            gems, since = state["runGems"], t
        if state["runGems"] != gems or t - since > GIVE_UP_SECONDS:
            gems, since = state["runGems"], t
            tooth = (tooth + 1) % len(UPPER_TEETH)
            if pressed:
                game.send({"cmd": "touch", "phase": "up", "x": 0.5, "y": 0.5})
                game.send({"cmd": "frames", "n": MOVE_FRAMES})
                pressed = False
        x0, y = UPPER_TEETH[tooth]
        phase = (t * RUB_STROKES_PER_SECOND / 2.0) % 1.0
        x = x0 + RUB_SWING * (4.0 * abs(phase - 0.5) - 1.0)
        game.send({"cmd": "touch", "phase": "move" if pressed else "down", "x": x, "y": y})
        pressed = True
        game.send({"cmd": "frames", "n": 1})


def measure(binary, levels, fast, seed, human=False, content=None):
    with tempfile.TemporaryDirectory() as data_dir:
        game = Game(binary, seed, data_dir, fast, content)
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
                    if human:
                        play_finisher_by_hand(game, cannon=state["totalLevelDoneCount"] % 2 == 0)
                        game.send({"cmd": "touch", "phase": "up", "x": 0.5, "y": 0.5})
                        game.send({"cmd": "autoplay", "on": True})
                        state = game.send({"cmd": "state"})["state"]
                        now, new_phase = state["time"], state["gameState"]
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
    parser.add_argument("--human", action="store_true", help="play the finishers at a person's pace")
    parser.add_argument("--content", help="another authored data folder (default: the build's data/)")
    options = parser.parse_args()
    results = measure(options.binary, options.levels, options.fast, options.seed, options.human, options.content)
    runs = [r[1] for r in results]
    print(f"run: min {min(runs):.1f} s, max {max(runs):.1f} s, mean {sum(runs) / len(runs):.1f} s")
    finishers = [r[2] for r in results]
    print(f"finisher: min {min(finishers):.1f} s, max {max(finishers):.1f} s")


if __name__ == "__main__":
    main()
