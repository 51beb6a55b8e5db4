// The level recipe: the ground on the track-surface layer with its two borders (both tinted by the
// level from the environment), the anchor at (0, 0, -6), the "Elements" parent, the toothbrush at the
// origin, the finisher (placed by the level), the run camera and the environment's side props, and the
// Level component carrying the level file's values.
//
// The run camera follows the toothbrush root from behind and above with some damping and looks a few
// units ahead of it, so the next heads read well on a portrait screen.
#pragma once

#include "engine/core/GameObject.h"
#include "game/gameplay/LevelDefinition.h"

namespace game {

class LevelBuilder {
public:
    static constexpr float kAnchorZ = -6.0f;
    static constexpr int kRunCameraPriority = 10;
    static inline const engine::Vector3 kRunCameraOffset{0.0f, 8.2f, 12.0f};
    static inline const engine::Vector3 kRunCameraLookAhead{0.0f, 0.0f, -11.0f};
    static constexpr float kRunCameraFieldOfView = 60.0f;

    static void Build(engine::GameObject& root, const LevelDefinition& level);
    // Length of ground the level needs: the track estimated from its steps, the run-out to the
    // finisher and the cannon row.
    static float GroundLength(const LevelDefinition& level);
};

} // namespace game
