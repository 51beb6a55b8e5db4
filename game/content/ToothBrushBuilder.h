// The toothbrush template: the ToothBrush root that travels down the track, its moving model with the
// trigger volume (layer kToothBrush, forwarded to ToothBrush), the tilting head, the paste holder,
// the probe and contact marks, the fever paste and effects, the decor holder and the blob shadow.
//
// Heights: the model rests at kRestHeight above the root; the brush's lowest point (m_hitPosMin) is
// ToothBrushModelBuilder::kBristleDepth x kModelScale under the model's origin.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class ToothBrushBuilder {
public:
    static constexpr float kRestHeight = 3.05f;
    // The skin is drawn a quarter larger than built so it reads from the run camera.
    static constexpr float kModelScale = 1.25f;

    static void Build(engine::GameObject& root);
};

} // namespace game
