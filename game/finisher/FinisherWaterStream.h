// The water of the pressure-washer finisher drawn as one continuous jet: while the nozzle is shown, a
// stretched cylinder runs from the nozzle's tip to the point the player aims at on the teeth, with a
// slight flicker of its width. It only shows the jet; the finisher casts the real ray.
//
// Authored: `m_finisher` (its aim point and aiming rectangle), `m_nozzle` (the nozzle model: the jet
// shows while it is active), `m_tip` (where the water leaves it) and `m_jet` (a node whose children
// draw a jet of length 1 along its local z, centred on the node). The component sits on an object that
// stays active.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class Finisher;

class FinisherWaterStream : public engine::Behaviour {
public:
    Finisher* m_finisher = nullptr;
    engine::Transform* m_nozzle = nullptr;
    engine::Transform* m_tip = nullptr;
    engine::Transform* m_jet = nullptr;
    // Radius scale of the jet (the cylinder's own radius times this).
    float m_width = 1.0f;

    void Start() override;
    void LateUpdate() override;

    bool shown() const { return m_shown; }

private:
    bool m_shown = false;
};

} // namespace game
