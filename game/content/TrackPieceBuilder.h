// Recipes of the track's small templates: the toothpaste pickups (a white tube that squeezes flat, a
// green heap with a smell cloud that sinks), the paste looks the brush carries, the obstacle frame with
// its three bars, the collectible finisher, the skin bubble and the finish line with its effect.
// Each Build* fills `root` with the model and its components.
//
// Heights (world units above the track): the brush rests with its lowest point at about 2.6 and
// drops to 0 when pressed over the ground; the low bar blocks a pressed brush, the high bar a resting
// one, the medium bar the way between.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class TrackPieceBuilder {
public:
    static constexpr float kLowBarHeight = 0.5f;
    static constexpr float kMediumBarHeight = 1.55f;
    static constexpr float kHighBarHeight = 2.9f;
    static constexpr float kTrackHalfWidth = 2.7f;

    // `accent` tints the tube's stripe and cap. Each pickup carries the badge of its paste (a tooth
    // for white, a slime drop for green), matching the badges over the heads.
    static void BuildWhiteToothPaste(engine::GameObject& root, unsigned accent);
    static void BuildGreenToothPaste(engine::GameObject& root, unsigned green, unsigned accent);
    // The paste blob riding on the brush head (origin at its bottom; grows in y): a neat swirl, or a
    // dripping lump of slime when `slime`.
    static void BuildPaste(engine::GameObject& root, unsigned color, unsigned stripe, bool slime = false);
    static void BuildObstacle(engine::GameObject& root);
    static void BuildCollectibleFinisher(engine::GameObject& root);
    static void BuildSkinCollectible(engine::GameObject& root);
    static void BuildFinishLine(engine::GameObject& root);
    static void BuildFinishLineFx(engine::GameObject& root);
    // The confetti burst of a won level, thrown up in front of the camera it is parented to.
    static void BuildConfetti(engine::GameObject& root);
    // A paste trail effect (used for the white, green and per-environment trails).
    static void BuildTrail(engine::GameObject& root, unsigned color, unsigned accent);
    // A cyan gem (catalog gem template).
    static void BuildGem(engine::GameObject& root);
};

} // namespace game
