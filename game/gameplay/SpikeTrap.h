// One bar of an obstacle frame. Hit by the toothbrush outside fever, it switches its trigger off and
// falls out of the way over 0.5 s (forward for a bottom bar, aside otherwise).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/gameplay/IObstacle.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

class SpikeTrap : public engine::Behaviour, public IObstacle {
public:
    // --- authored ---
    engine::Transform* m_model = nullptr;
    engine::Collider* m_collider = nullptr;
    // Falls forward (local x -90) rather than swinging aside (local y -90).
    bool m_bottomTrap = false;

    void Impact() override;
};

} // namespace game
