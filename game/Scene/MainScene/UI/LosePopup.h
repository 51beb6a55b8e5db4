// The popup of a lost level. Until the revive offer is built, its no-thanks button closes it and goes
// home.
#pragma once

#include "game/UI/AClosablePopup.h"
#include "game/core/GameEvents.h"

namespace game {

class PushButton;

class LosePopup : public AClosablePopup {
public:
    static inline GameEvents::OnReviveClickAction OnReviveClickAction;

    static LosePopup* Create(engine::RectTransform& layer);

    void Awake() override;

private:
    void OnNoThanksBtnClick();

    PushButton* m_noThanksBtn = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
