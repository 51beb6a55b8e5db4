// Spins its object every frame by `speed` degrees per second about its local axes (scaled time).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class AutoRotate : public engine::Behaviour {
public:
    // --- authored --- degrees per second about local x, y, z.
    engine::Vector3 speed{0.0f, 90.0f, 0.0f};

    void Update() override;
};

} // namespace game
