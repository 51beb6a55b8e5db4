// The fever gauge of the in-run screen, and the owner of the fever rules: happy brushes fill it, a
// broken combo empties it, and a full gauge switches the run into fever for a fixed time.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"

namespace game {

class CircularFeverGauge : public engine::Behaviour {
public:
    // True when fever starts, false when it ends.
    static inline GameEvents::OnFeverStatusChangeAction OnFeverStatusChangeAction;

    // A fill of -1 adds one step.
    void UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX);
    void CancelGaugeFX();
    void ResetAll();
    void StartFever();
};

} // namespace game
