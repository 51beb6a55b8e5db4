// A head's tongue as an obstacle part: when the toothbrush hits it, the tongue wags faster (animator
// float "TongueSpeed" = 2) and its collider switches off. The animator and the collider are taken from
// the head's element at creation.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/gameplay/IObstacle.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class GpeElement;

class Tongue : public engine::Behaviour, public IObstacle {
public:
    // --- authored ---
    GpeElement* m_element = nullptr;

    void Awake() override;
    void Impact() override;

    engine::Animator* animator() const { return m_animator; }
    engine::Collider* collider() const { return m_collider; }

private:
    void TakeFromElement();

    engine::Animator* m_animator = nullptr;
    engine::Collider* m_collider = nullptr;
};

} // namespace game
