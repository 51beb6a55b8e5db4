// An element standing on the track (a head, a pickup, an obstacle, a collectible) and the reactions of
// its kind.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GpeType.h"

namespace game {

class GpeElement : public engine::Behaviour {
public:
    static inline GameEvents::GemCollectAction GemCollectAction;
    static inline GameEvents::OnWrongBrush OnWrongBrush;
    static inline GameEvents::CollectibleFinisherCollectedAction CollectibleFinisherCollectedAction;
    static inline GameEvents::OnSkinCollectibleGetAction OnSkinCollectibleGetAction;

    GpeType gpeType = GpeType::NormalHead;
    bool canUseTeethPaste = true;

    void InitGpe();
    void SetObstacleValues(bool low, bool medium, bool high);
    void FillToothPaste(bool isCorrectToothPaste);
    void GetSkinCollectible();
    void SetCollectibleCollect();
    bool BrushComplete() const;
};

} // namespace game
