// Builds the toothbrush skins: a brush head with two-tone bristle tufts at the origin (bristles
// pointing down, their tips 0.38 below the origin), a neck and a handle reaching back toward +z and up,
// with the skin's ornaments. The root carries ToothBrushModel with its Head node.
#pragma once

#include "engine/core/GameObject.h"
#include "game/content/BrushStyle.h"

namespace game {

class ToothBrushModelBuilder {
public:
    // Distance from the brush head's origin down to the bristle tips.
    static constexpr float kBristleDepth = 0.38f;

    // Builds the model under `root`; returns the Head node.
    static engine::Transform* Build(engine::GameObject& root, const BrushStyle& style);
    // Only the visual (no component): used for the spinning brush inside the skin bubble.
    static engine::Transform* BuildVisual(engine::Transform* parent, const BrushStyle& style);
};

} // namespace game
