/*
 * Rates a run in three steps: the level's heads are counted into a pair of figures, their share
 * picks the stars, and the star count picks the headline.
 */
#include "game/Scene/MainScene/UI/WinStars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"

#include <algorithm>

namespace game {

int WinStars::StarsFor(int32_t cleaned, int32_t total) {
    if (total <= 0)
        return kMaxStars;
    // Equality passes both tests below: 9 of 10 gives 0.9 and three stars, 6 of 10 gives two, 5 of
    // 10 gives one.
    const float share =
        static_cast<float>(std::clamp(cleaned, int32_t{0}, total)) / static_cast<float>(total);
    if (share >= kThreeStarShare)
        return 3;
    if (share >= kTwoStarShare)
        return 2;
    return 1;
}

WinStars::RunFigures WinStars::FiguresOf(const Level& level) {
    RunFigures figures;
    // Without a heads parent both figures stay 0, which StarsFor turns into three stars.
    if (!level.m_parentHeads)
        return figures;
    // Heads stay under their parent for the whole level (hidden ones included), so the count is the track's.
    for (GpeElement* element : level.m_parentHeads->gameObject().GetComponentsInChildren<GpeElement>(true)) {
        if (!IsHead(element->gpeType))
            continue;
        ++figures.headsTotal;
        if (element->BrushedRight())
            ++figures.headsCleaned;
    }
    return figures;
}

std::string WinStars::HeadlineFor(int stars) {
    if (stars >= 3)
        return "PERFECT!";
    if (stars == 2)
        return "GREAT!";
    return "WELL DONE!";
}

} // namespace game
