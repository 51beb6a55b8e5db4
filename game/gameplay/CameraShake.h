// Shakes a camera on top of whatever places it. The camera's pose is normally written by its
// CameraBrain in LateUpdate, after the tweens have run, so a plain position shake would never show:
// this component keeps the shake as an offset and adds it to the camera's position in its own
// LateUpdate (it is added to the camera object after the brain, so it runs after it). When nothing
// else moved the camera since the last frame, the previous offset is taken back first, so offsets
// never pile up. Strength in world units, durations in seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace game {

class CameraShake : public engine::Behaviour {
public:
    // Shakes `camera` (adding this component to its object on first use), the way a hit shakes the
    // view: random offsets of at most `strength`, `vibrato` of them, fading out.
    static void Shake(engine::Camera& camera, float duration = 0.5f, float strength = 0.2f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

    const engine::Vector3& offset() const { return m_offset; }
    bool IsShaking() const { return m_tween.IsActive(); }

    void LateUpdate() override;

private:
    void Start(float duration, float strength, int vibrato, float randomness, bool fadeOut);

    engine::Tween m_tween;
    engine::Vector3 m_offset{0.0f};
    engine::Vector3 m_applied{0.0f};
    engine::Vector3 m_written{0.0f};
    bool m_hasWritten = false;
};

} // namespace game
