// What a level file holds: the authored values of one level template. The content library turns it
// into a level template (ground, anchor, toothbrush, finisher and a Level component carrying these
// values); see ContentLibrary::MakeLevelTemplate.
#pragma once

#include "game/gameplay/GeneratedTrack.h"
#include "game/gameplay/LevelGpe.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LevelDefinition {
    // Name shown in messages and given to the level's root object (the file's stem).
    std::string name;
    // Fixed base speed; a magnitude below 0.01 means the speed is drawn at random.
    float m_GameSpeed = 0.0f;
    std::vector<LevelGpe> m_gpeElementsArray;
    // Set for a generated level: its track is drawn when it is built, from these values.
    std::optional<GeneratedTrack::Params> generated;

    // Steps of the track: the generated count, or the authored steps.
    size_t StepCount() const {
        return generated ? static_cast<size_t>(std::max(generated->elementCount, 0))
                         : m_gpeElementsArray.size();
    }
};

} // namespace game
