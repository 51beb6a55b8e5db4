// The revealed bonus cards after a win. Its back action is refused; until the cards are built its
// continue button goes home.
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class RevealedBonusCardPanel : public AUIPanel {
public:
    static RevealedBonusCardPanel* Create(engine::RectTransform& layer);

    bool OnBackAction() override { return false; }

    void Awake() override;

private:
    void OnContinueBtnClick();

    PushButton* m_continueBtn = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
