// The popup that shows the next gameplay element filling up after a win. Until its gauge is built its
// continue button closes it. A plain popup: the back key leaves it open.
#pragma once

#include "game/UI/AUIPopup.h"

namespace game {

class PushButton;

class GpeUnlockPopup : public AUIPopup {
public:
    static GpeUnlockPopup* Create(engine::RectTransform& layer);

    void Awake() override;

private:
    void OnClickContinueBtn();

    PushButton* m_continueBtn = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
