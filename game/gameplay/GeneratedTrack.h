// The track of a generated level, drawn at random: groups of one toothpaste (white or green, even odds)
// followed by a group of heads, until the step count is reached (the last group may be cut short).
//
// Per group, in draw order: the toothpaste's colour; the group size a, uniform in [minHeads, maxHeads];
// the tongues out o, uniform in [minTongueOut, maxTongueOut) (upper bound excluded); then o times a
// uniformly chosen entry is taken off the group's tongue-in list, so o different heads stick their
// tongue out (fewer when the track ends before them). Per head: a draw r in [0, 1]; after white toothpaste
// the head is human when r <= luckHumanWithWhite, after green it is a monster when r <= luckMonsterWithGreen;
// then its template is drawn uniformly from the environment's list of that family (empty when the list
// is).
//
// The result is the step list a Level lays out like an authored one (TrackLayout): heads with
// isTongueOut set, toothpaste never tongue out, plus the template drawn for each step.
#pragma once

#include "game/gameplay/LevelGpe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace game {

struct GeneratedTrack {
    struct Params {
        int32_t elementCount = 15;
        int32_t minHeads = 5;
        int32_t maxHeads = 8;
        int32_t minTongueOut = 1;
        int32_t maxTongueOut = 3;
        float luckHumanWithWhite = 0.5f;
        float luckMonsterWithGreen = 0.5f;
    };

    // The environment's templates the generated track draws from.
    struct Templates {
        std::string whiteToothPaste;
        std::string greenToothPaste;
        std::vector<std::string> normalHeads;
        std::vector<std::string> monsterHeads;
    };

    std::vector<LevelGpe> steps;
    // One per step: the template to place there.
    std::vector<std::string> templates;
    // One per step: the index of the group the step belongs to.
    std::vector<int32_t> groups;

    static GeneratedTrack Build(const Params& params, const Templates& templates, engine::Random& random);
};

} // namespace game
