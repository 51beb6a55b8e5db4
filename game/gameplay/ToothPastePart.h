// The trigger of a white or green toothpaste pickup. When the toothbrush passes through it, it loads
// the brush (colour of this part, amount 2), pulses a light haptic and plays its disappearance: a tube
// squeezes flat (m_partToHide), or a heap sinks by blend shape (m_partToBlend), and the smell cloud
// shrinks away. Anything else entering disables the pickup and is logged. Durations in seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace game {

class ToothPastePart : public engine::Behaviour {
public:
    static constexpr float kPasteAmount = 2.0f;

    // --- authored ---
    engine::Transform* m_partToHide = nullptr;
    engine::SkinnedMeshRenderer* m_partToBlend = nullptr;
    engine::Collider* m_collider = nullptr;
    engine::Transform* m_stinkyCloud = nullptr;
    bool m_isWhiteToothPaste = true;
    engine::ParticleSystem* m_afterFx = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;

    // Seconds of the squeeze of m_partToHide's z (its local x scale / toothPasteHideSpeed).
    float HideDuration() const;
    static constexpr float kShrinkXYDuration = 0.5f;

private:
    void Squeeze(float duration);
    engine::Sequence Sink(float duration);
};

} // namespace game
