// The finisher template and the heads of its cannon row.
//
// Layout, local to the finisher root (the level puts the root 1.91 left of the track's centre line,
// 20 units past the finish line): the big head stands at the origin facing +x (toward the track) with
// six giant teeth in two rows along z, seen by `finisherVirtualCam` from the track side; the pressure
// washer nozzle sits between them. The cannon row starts on the track's centre line (x = 1.91) and runs
// toward -z; the cannon stands before it and its camera follows the projectile.
#pragma once

#include "engine/core/GameObject.h"
#include "game/content/HeadStyle.h"

namespace game {

class FinisherBuilder {
public:
    static constexpr float kTrackX = 1.91f;
    static constexpr int kRowHeadCount = 12;
    static constexpr float kRowSpacing = 6.0f;
    static constexpr int kBigHeadTeeth = 6;

    static void Build(engine::GameObject& root);
    // A head of the cannon row (catalog finisherHeads).
    static void BuildRowHead(engine::GameObject& root, const HeadStyle& style);
};

} // namespace game
