// The tongue's own animation, driven by the head's animator: the "TongueOut" trigger pops the tongue
// out of the mouth with an overshoot, then it wags side to side at a rate scaled by the "TongueSpeed"
// float (1 when unset). A speed above 1.5 (the tongue was hit by the brush) also curls it back down.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace game {

class TongueAnimation : public engine::Behaviour {
public:
    static constexpr float kPopDuration = 0.35f;
    // Wags per second at TongueSpeed 1, and the wag's half angle in degrees.
    static constexpr float kWagRate = 1.6f;
    static constexpr float kWagAngle = 18.0f;

    // --- authored ---
    engine::Animator* m_animator = nullptr;
    engine::Transform* m_tongue = nullptr;

    void Update() override;

    // 0..1 progress of the pop since the last trigger (1 once done).
    float popProgress() const { return m_pop; }

private:
    float m_pop = 1.0f;
    float m_wagPhase = 0.0f;
    float m_curl = 0.0f;
};

} // namespace game
