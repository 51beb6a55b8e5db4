// The rating popup: asks whether the player likes the game. Until the rating steps are built both
// answers close it. A plain popup: the back key leaves it open.
//
// The rating prompt shows and hides it on its own, so it does not announce itself when shown (it never
// becomes the active popup); its hiding is reported like any popup's.
#pragma once

#include "game/UI/AUIPopup.h"

namespace game {

class PushButton;

class RatingPopup : public AUIPopup {
public:
    static RatingPopup* Create(engine::RectTransform& layer);

    void Awake() override;

protected:
    void OnShow() override {}

private:
    void OnNoLikeButtonClick();
    void OnYesLikeButtonClick();

    PushButton* m_noLikeButton = nullptr;
    PushButton* m_yesLikeButton = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
