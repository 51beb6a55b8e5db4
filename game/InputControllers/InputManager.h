// Turns the run's single-finger touch into press and release events, and exposes the game screen's
// slide area (slide delta, touching) to the finisher and the tutorials. One per scene.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/core/GameEvents.h"

#include <cstdint>

namespace game {

class SlideArea;

enum class EInputType : int32_t { TouchBegin = 0, TouchEnd = 1 };

class InputManager : public engine::Behaviour {
public:
    static inline InputManager* singleton = nullptr;
    static inline GameEvents::OnPlayerInput OnPlayerInput;

    static engine::Vector2 moveDelta();
    static bool isTouching();
    static bool isMoving();
    static engine::Vector2 touchPosRatio();
    static float sensitivity();

    SlideArea* m_slideArea = nullptr;
    float m_sensitivity = 1.0f;
};

} // namespace game
