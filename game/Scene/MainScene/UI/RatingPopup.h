// The rating popup: asks whether the player likes the game. Until the rating steps are built both
// answers close it. A plain popup: the back key leaves it open.
#pragma once

#include "game/UI/AUIPopup.h"

namespace game {

class PushButton;

class RatingPopup : public AUIPopup {
public:
    static RatingPopup* Create(engine::RectTransform& layer);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnNoLikeButtonClick();
    void OnYesLikeButtonClick();

    PushButton* m_noLikeButton = nullptr;
    PushButton* m_yesLikeButton = nullptr;
};

} // namespace game
