// The end-of-track mini-game of a level (cannon, pressure washer or scratch). It sets the level's
// reward multiplier and ends by calling GameManager::LevelWon.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"

namespace game {

class Finisher : public engine::Behaviour {
public:
    static inline GameEvents::onToothCleanGemAction onToothCleanGemAction;
    static inline GameEvents::onReachFinisherAction onReachFinisherAction;
    static inline GameEvents::enableScratchTutoFinisherAction enableScratchTutoFinisherAction;
    static inline GameEvents::enableSpamTutoFinisherAction enableSpamTutoFinisherAction;
    static inline GameEvents::GaugeFinisherChangedAction GaugeFinisherChangedAction;
    static inline GameEvents::SetToothBrushFinisher SetToothBrushFinisher;
    static inline GameEvents::headCleanedAction headCleanedAction;
    static inline GameEvents::OnGaugeFinisherSpamChangedAction OnGaugeFinisherSpamChangedAction;
    static inline GameEvents::OnPlayerInputDuringSpamFinisherAction OnPlayerInputDuringSpamFinisherAction;

    void InitFinisher();
    void HideCanon();
};

} // namespace game
