/*
 * Builds a track in a single pass, one step per turn of the loop. Each toothpaste step draws the
 * settings of its whole group, and the head steps after it use them up. The order of the random
 * draws is part of the result: adding or moving one changes every later step for a given seed.
 */
#include "game/gameplay/GeneratedTrack.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace game {

namespace {

std::string Draw(const std::vector<std::string>& list, engine::Random& random) {
    // An empty list takes no draw, so it also shifts the draws that follow.
    if (list.empty())
        return {};
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

} // namespace

GeneratedTrack GeneratedTrack::Build(const Params& params, const Templates& templates,
                                     engine::Random& random) {
    GeneratedTrack track;
    const int32_t count = std::max(params.elementCount, 0);
    track.steps.reserve(static_cast<size_t>(count));
    std::vector<int32_t> tongueIn;
    int32_t headsLeft = 0;
    bool whiteGroup = true;
    int32_t group = -1;
    for (int32_t i = 0; i < count; ++i) {
        LevelGpe step;
        std::string name;
        // headsLeft also drops on the toothpaste step. With 5 heads it is 4 at the first head, 0
        // at the fifth and -1 at the next toothpaste.
        if (i == 0 || headsLeft < 0) {
            ++group;
            whiteGroup = random.Range(0, 2) == 0;
            step.gpeType = whiteGroup ? GpeType::WhiteToothpaste : GpeType::GreenToothPaste;
            name = whiteGroup ? templates.whiteToothPaste : templates.greenToothPaste;
            const int32_t heads = random.Range(params.minHeads, params.maxHeads + 1);
            headsLeft = heads;
            const int32_t tongues = random.Range(params.minTongueOut, params.maxTongueOut);
            tongueIn.clear();
            for (int32_t h = 1; h <= heads; ++h)
                tongueIn.push_back(i + h);
            // With heads at 1 to 5 and two tongues, removing offsets 1 and then 3 leaves 1, 3, 4,
            // so heads 2 and 5 stick theirs out.
            for (int32_t t = 0; t < tongues && !tongueIn.empty(); ++t)
                tongueIn.erase(tongueIn.begin() + random.Range(0, static_cast<int>(tongueIn.size())));
        } else {
            const float r = random.Value();
            const bool human = whiteGroup ? r <= params.luckHumanWithWhite : r > params.luckMonsterWithGreen;
            step.gpeType = human ? GpeType::NormalHead : GpeType::MonsterHead;
            name = Draw(human ? templates.normalHeads : templates.monsterHeads, random);
            step.isTongueOut = std::find(tongueIn.begin(), tongueIn.end(), i) == tongueIn.end();
        }
        --headsLeft;
        track.steps.push_back(step);
        track.templates.push_back(std::move(name));
        track.groups.push_back(group);
    }
    return track;
}

} // namespace game
