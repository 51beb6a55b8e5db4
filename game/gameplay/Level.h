// The root component of every level: builds the whole track at creation and owns the run's numbers
// (speed, gems, combo, fever flag, tutorial, finish line, revive).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/LevelGpe.h"

#include <cstdint>
#include <vector>

namespace game {

class Level : public engine::Behaviour {
public:
    static inline GameEvents::OnCollectGemAction OnCollectGemAction;
    static inline GameEvents::OnCounterRewardUpdate OnCounterRewardUpdate;
    static inline GameEvents::OnIncrementalSpeedTrigger OnIncrementalSpeedTrigger;
    static inline GameEvents::StartFeverModeAction StartFeverModeAction;
    static inline GameEvents::ShowTutoGameplayAction ShowTutoGameplayAction;

    // Run state read and written by other components.
    int32_t collectibleFinisherCount = 0;
    float currentMultiplier = 1.0f;
    bool skinCollected = false;
    bool isInTutoGameplay = false;
    bool isTakeFirstToothPast = false;
    bool isTakeFirstShit = false;

    // Forward speed without fever: base speed after the touch slow-down plus the incremental bonus.
    float CurrentSpeed() const;
    int32_t CounterReward() const;
    // Stores the combo and raises OnCounterRewardUpdate.
    void SetCounterReward(int32_t value);
    void ResetIncrementalSpeed();
    // True when totalLevelDoneCount is even: this level ends with the cannon.
    bool canonFinisherOnceInTwo() const;
    // Gems collected in this run.
    uint64_t GemCollectCount() const;
};

} // namespace game
