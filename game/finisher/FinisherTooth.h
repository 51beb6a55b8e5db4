// A giant tooth of the finisher's big head: a hidden multiplier, a cleaning progress, dirt pieces that
// come off while the player rubs, and the feedback shown when it becomes clean.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"

namespace game {

class FinisherTooth : public engine::Behaviour {
public:
    // Raised once per tooth when it becomes clean.
    static inline GameEvents::OnToothCleanedAction OnToothCleanedAction;

    bool toothIsCleaned = false;
    float cleaningValue = 0.0f;
    int multiplierValue = 1;

    void ProgressiveToothClean();
    void setToothCleaned();
};

} // namespace game
