// The popup that offers a newly unlocked item. Until the offer is built its refuse button closes it. A
// plain popup: the back key leaves it open.
#pragma once

#include "game/UI/AUIPopup.h"

namespace game {

class PushButton;

class ItemUnlockPopup : public AUIPopup {
public:
    static ItemUnlockPopup* Create(engine::RectTransform& layer);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickLoseBtn();

    PushButton* m_loseItBtn = nullptr;
};

} // namespace game
