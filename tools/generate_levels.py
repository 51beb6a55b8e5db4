#!/usr/bin/env python3
"""Writes the authored level files data/levels/level_NN.json and fast_NN.json.

Every level is drawn from a seeded random generator, so the same seed always gives the same files:
change a rule here, run the script, and review the level files' diff.

    tools/generate_levels.py [--seed 1605] [--out data/levels]

A track is a row of groups: a toothpaste pickup followed by the heads that want it, with, as the list
goes on, heads that want the other paste (to be skipped), tongues out (lift over them), obstacles
(lift over low and medium bars, press under a high one), finisher collectibles and skin bubbles.
The difficulty d runs from 0 (first level) to 1 (last level of the mainstream list); the
fast-progression list climbs the same slope in fewer, shorter steps.

The first level of each list teaches, in this order: white paste at step 0 (the tutorial pauses on
it), human heads only, then the first green paste (the second pause) followed by monster heads. It has
no tongue and no obstacle.

Length: a level is filled with groups until its track, laid out with the gap rules of the game
(the offsets read from data/config.json), reaches the length its difficulty asks for. The brush covers
about 5 units a second (slower while it brushes, faster with its speed bonus and in fever), so 140
units make a first level of about 30 s and 225 units a last level of 45-50 s; tools/measure_levels.py
measures them with the bot. Standard library only.
"""

import argparse
import json
import os
import random

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SEED = 1605
MAINSTREAM_COUNT = 30
FAST_COUNT = 14

WHITE, GREEN = "WhiteToothpaste", "GreenToothPaste"
HUMAN, MONSTER = "NormalHead", "MonsterHead"
OBSTACLE, COLLECTIBLE, BUBBLE = "Obstacle", "CollectiblFinisher", "SkinCollectible"

# Bar sets a player can pass: lift over low and medium bars, press under a high bar. Of the pairs,
# low with medium (lift) is kept; medium with high asks to be fully down before the frame, which the
# way down through the medium height rarely allows, and low with high passes only at the exact middle.
BARS_ONE = ({"lowObstacleEnabled": True}, {"mediumObstacleEnabled": True}, {"highObstacleEnabled": True})
BARS_TWO = ({"lowObstacleEnabled": True, "mediumObstacleEnabled": True},)


class Gaps:
    """The distance the game leaves after each step (the level's track construction)."""

    def __init__(self, config_path):
        with open(config_path, encoding="utf-8") as file:
            game = json.load(file)["game"]
        self.heads = game["smallOffsetBetweenHeads"]
        self.paste = game["offsetBetweenToothPaste"]
        self.obstacle = game["offsetBetweenObstacle"]

    def length(self, steps):
        total = 0.0
        for i, step in enumerate(steps):
            kind = step["gpeType"]
            if kind in (HUMAN, MONSTER):
                following = steps[i + 1]["gpeType"] if i + 1 < len(steps) else None
                total += self.paste if following in (WHITE, GREEN) else self.heads
            elif kind == OBSTACLE:
                total += self.obstacle
            else:
                total += self.paste
        return total


def head_for(paste):
    return HUMAN if paste == WHITE else MONSTER


def other(paste):
    return GREEN if paste == WHITE else WHITE


def tutorial_level(human_groups):
    """The first level: white paste, humans, then green paste and monsters, alternating."""
    steps = [{"gpeType": WHITE}] + [{"gpeType": HUMAN}] * human_groups[0]
    paste = GREEN
    for count in human_groups[1:]:
        steps.append({"gpeType": paste})
        steps += [{"gpeType": head_for(paste)}] * count
        paste = other(paste)
    return {"gameSpeed": 3.5, "steps": steps}


def generated_level(rng, gaps, d, length, bubble):
    """A level of difficulty d in [0, 1] whose track is at least `length` units long."""
    tongue_chance = 0.0 if d < 0.08 else 0.1 + 0.2 * d
    wrong_head_chance = 0.0 if d < 0.12 else 0.05 + 0.17 * d
    obstacle_chance = 0.0 if d < 0.05 else 0.35 + 0.45 * d
    two_bar_chance = 0.0 if d < 0.3 else 0.15 + 0.5 * d
    link_chance = 0.04 + 0.16 * d
    min_group, max_group = (4, 6) if d < 0.4 else (3, 6) if d < 0.75 else (3, 5)

    steps = []
    paste = rng.choice((WHITE, GREEN))
    bubble_at = rng.uniform(length / 3, 2 * length / 3) if bubble else -1
    while gaps.length(steps) < length:
        steps.append({"gpeType": paste})
        previous_tongue = False
        previous_brushed = False
        for _ in range(rng.randint(min_group, max_group)):
            kind = head_for(paste) if rng.random() >= wrong_head_chance else head_for(other(paste))
            step = {"gpeType": kind}
            # Never two tongues in a row (a head to brush between two lifts); until the middle of the
            # list a tongue never follows a head to brush either, so the brush is already up for it.
            tongue_allowed = not previous_tongue and (d >= 0.5 or not previous_brushed)
            if tongue_allowed and rng.random() < tongue_chance:
                step["isTongueOut"] = True
            previous_tongue = step.get("isTongueOut", False)
            previous_brushed = kind == head_for(paste) and not previous_tongue
            if rng.random() < link_chance:
                # A low collectible over a tongue would ask the player to press onto the tongue.
                high = 1.5 if previous_tongue or rng.random() < 0.5 else 0.0
                step["collectibleLinkToGpe"] = True
                step["CollectibleHigh"] = high
            steps.append(step)
        if rng.random() < obstacle_chance:
            bars = rng.choice(BARS_TWO) if rng.random() < two_bar_chance else rng.choice(BARS_ONE)
            steps.append({"gpeType": OBSTACLE, **bars})
        if rng.random() < 0.25 + 0.2 * d:
            steps.append({"gpeType": COLLECTIBLE, "CollectibleHigh": rng.choice((0.0, 1.5))})
        if 0 <= bubble_at <= gaps.length(steps):
            steps.append({"gpeType": BUBBLE, "CollectibleHigh": 1.5})
            bubble_at = -1
        # The next group usually switches paste, more often as the levels go on.
        if rng.random() < 0.6 + 0.3 * d:
            paste = other(paste)
    return {"gameSpeed": 0, "steps": steps}


def write(path, level):
    lines = [json.dumps(step) for step in level["steps"]]
    with open(path, "w", encoding="utf-8") as out:
        out.write('{"gameSpeed": %s, "steps": [\n  ' % json.dumps(level["gameSpeed"]))
        out.write(",\n  ".join(lines))
        out.write("\n]}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--out", default=os.path.join(DATA, "levels"))
    options = parser.parse_args()
    gaps = Gaps(os.path.join(DATA, "config.json"))

    # Human groups of the two first levels: the first paste's group is the longest (the player learns
    # to press over heads), the first green paste comes after it.
    write(os.path.join(options.out, "level_01.json"), tutorial_level([6, 6, 6, 6, 5, 5, 5]))
    write(os.path.join(options.out, "fast_01.json"), tutorial_level([6, 5, 6, 5, 5, 5, 5]))

    for index in range(1, MAINSTREAM_COUNT):
        rng = random.Random(options.seed * 1000 + index)
        d = index / (MAINSTREAM_COUNT - 1)
        level = generated_level(rng, gaps, d, length=172 + 50 * d, bubble=index % 5 == 4)
        write(os.path.join(options.out, "level_%02d.json" % (index + 1)), level)

    for index in range(1, FAST_COUNT):
        rng = random.Random(options.seed * 1000 + 500 + index)
        d = 0.9 * index / (FAST_COUNT - 1)
        level = generated_level(rng, gaps, d, length=170 + 45 * d, bubble=index % 4 == 2)
        write(os.path.join(options.out, "fast_%02d.json" % (index + 1)), level)


if __name__ == "__main__":
    main()
