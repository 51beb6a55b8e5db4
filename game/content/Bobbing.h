// Floats its object up and down around its starting local position (a sine of `height` world units
// every `period` seconds), for pickups and props that should look alive.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class Bobbing : public engine::Behaviour {
public:
    float height = 0.15f;
    float period = 1.6f;
    // Phase offset in cycles, so neighbours do not bob in step.
    float phase = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 m_origin{0.0f};
    float m_time = 0.0f;
};

} // namespace game
