// Where each step of a level's track goes and how far the track moves on after it: a pure function
// of the step list, the tuning values and what the level gives it (anchor, templates, what is
// already known to stand on the track). The level places what the layout says.
//
// The track starts at the anchor's z and runs toward -z, one step after another:
// - heads and toothpaste stand at the anchor's x and y, obstacles at x = y = 0, collectible finishers
//   and skin collectibles at x = -0.75, y = the step's CollectibleHigh + 1.3;
// - every normal head uses the one normal-head template the level drew, every monster head the one
//   monster model; a skin collectible needs useSkinCollectible and a toothbrush left to win; a
//   finisher tooth places nothing; a step whose template name is empty places nothing;
// - a linked collectible stands at the step's collectible position and takes no room of its own;
// - a step holding an element moves the next step on by that element's gap (GapAfter); a step
//   holding nothing leaves z where it was; the finish line goes where z ends.
//
// The gap follows the kind of the element that stands there. The layout expects a placed template
// to be an element of its step's kind; `placedKinds` overrides that for the steps the level has
// already placed (a template that turned out to hold another kind, or no element at all), so the
// rest of the track follows what really stands.
#pragma once

#include "engine/core/Math.h"
#include "game/gameplay/GpeType.h"
#include "game/gameplay/LevelGpe.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct GameSettings;

struct TrackLayout {
    // Template names, one per kind of element; the two heads are the level's draws.
    struct Templates {
        std::string normalHead;
        std::string monsterHead;
        std::string whiteToothPaste;
        std::string greenToothPaste;
        std::string obstacle;
        std::string collectibleFinisher;
        std::string skinCollectible;
    };

    struct Input {
        engine::Vector3 anchor{0.0f};
        Templates templates;
        // At least one toothbrush can still be won.
        bool skinsLeft = false;
        // What the first placedKinds.size() steps really hold: the kind of their element, or none.
        std::vector<std::optional<GpeType>> placedKinds;
    };

    struct Placement {
        // The template to place; empty when the step places nothing.
        std::string templateName;
        engine::Vector3 position{0.0f};
        // The kind of the element that stands at this step; none when there is none.
        std::optional<GpeType> kind;
        // The track's z at this step.
        float z = 0.0f;
        // Distance from this step to the next (0 when the step holds nothing).
        float gap = 0.0f;
        // Where the step's linked collectible finisher goes, when it has one.
        std::optional<engine::Vector3> linkedCollectible;
    };

    // One per step, in step order.
    std::vector<Placement> placements;
    // The z after the last step, where the finish line stands.
    float endZ = 0.0f;

    static TrackLayout Lay(const std::vector<LevelGpe>& steps, const GameSettings& settings,
                           const Input& input);

    // Distance from a placed element of kind `placed` to the next step (`next` null after the last):
    // heads smallOffsetBetweenHeads, or offsetBetweenToothPaste when a toothpaste follows; obstacles
    // offsetBetweenObstacle; everything else offsetBetweenToothPaste.
    static float GapAfter(GpeType placed, const LevelGpe* next, const GameSettings& settings);
};

} // namespace game
