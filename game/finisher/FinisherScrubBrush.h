// The big toothbrush of the scratch finisher: while the teeth can be rubbed and a finger is down, it
// rides under the finger, its bristles on the teeth, and wiggles with the rub; it is hidden otherwise.
// It only shows the rub; the finisher does the cleaning from the same touch.
//
// Authored: `m_finisher`, `m_tool` (the brush model, its origin at the bristles' tips), `m_surface` (a
// node on the teeth's front: the brush slides over the plane through it, facing its forward axis) and
// `m_orientation` (the brush's orientation; its right axis is the rub's sideways direction). The component
// sits on an object of its own so that hiding `m_tool` does not stop it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class Finisher;

class FinisherScrubBrush : public engine::Behaviour {
public:
    Finisher* m_finisher = nullptr;
    engine::Transform* m_tool = nullptr;
    engine::Transform* m_surface = nullptr;
    engine::Transform* m_orientation = nullptr;
    // How far in front of the surface the bristles ride, world units.
    float m_hover = 0.2f;
    // Largest tilt of the wiggle, degrees.
    float m_maxWiggle = 18.0f;

    void Start() override;
    void LateUpdate() override;

    // The brush is shown under a finger.
    bool inPlay() const { return m_inPlay; }

private:
    bool InPlay() const;

    bool m_inPlay = false;
    bool m_placed = false;
    float m_wiggle = 0.0f;
};

} // namespace game
