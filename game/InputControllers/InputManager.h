// Turns the run's single-finger touch into press and release events, and exposes the game screen's
// slide area (slide delta, touching) to the finisher and the tutorials. One per scene (Singleton, known
// to its callers as `singleton`): a second one destroys its object at Awake and raises nothing.
//
// Each frame, only while the game state is InGame: exactly one touch on the screen in its first frame
// raises OnPlayerInput(TouchBegin); then exactly one touch in its last frame raises TouchEnd. Any other
// touch count or phase raises nothing (a second finger suppresses both; a cancelled touch ends silently).
// The static accessors read the live instance's slide area and return zero / false without one.
#pragma once

#include "engine/core/Math.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

#include <cstdint>

namespace game {

class SlideArea;

enum class EInputType : int32_t { TouchBegin = 0, TouchEnd = 1 };

class InputManager : public Singleton<InputManager> {
public:
    static inline InputManager*& singleton = instance;
    static inline GameEvents::OnPlayerInput OnPlayerInput;

    // The slide area's delta of this frame x sensitivity (world units).
    static engine::Vector2 moveDelta();
    // A pointer is down on the slide area.
    static bool isTouching();
    static bool isMoving();
    // The slide area's last pointer position over the screen size, times 2.
    static engine::Vector2 touchPosRatio();
    static float sensitivity();

    // Authored: the slide area of the game screen, and the multiplier of its delta.
    SlideArea* m_slideArea = nullptr;
    float m_sensitivity = 1.0f;

    void Update() override;
};

} // namespace game
