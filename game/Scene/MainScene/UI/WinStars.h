// The stars of the win screen: how well the run went, from the share of the track's heads that were
// brushed with the paste they wanted (the heads that reacted happily). 90 % or more gives three stars, 60 %
// or more two, anything less one: a won level never shows fewer than one. A track without heads gives three.
// The headline under the stars follows the same count ("PERFECT!", "GREAT!", "WELL DONE!").
#pragma once

#include <cstdint>
#include <string>

namespace game {

class Level;

class WinStars {
public:
    static constexpr int kMaxStars = 3;
    static constexpr float kThreeStarShare = 0.9f;
    static constexpr float kTwoStarShare = 0.6f;

    struct RunFigures {
        int32_t headsCleaned = 0;
        int32_t headsTotal = 0;
    };

    // 1 to 3 stars for `cleaned` heads of `total` (cleaned is held to 0..total).
    static int StarsFor(int32_t cleaned, int32_t total);
    static int StarsFor(const RunFigures& figures) {
        return StarsFor(figures.headsCleaned, figures.headsTotal);
    }
    // The heads placed on the level's track and how many of them were brushed with the right paste.
    static RunFigures FiguresOf(const Level& level);
    static std::string HeadlineFor(int stars);
};

} // namespace game
