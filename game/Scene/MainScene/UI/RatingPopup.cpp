#include "game/Scene/MainScene/UI/RatingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

RatingPopup* RatingPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "RatingPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "RATE US!", UIFactory::kYellow, {900.0f, 800.0f});
    ScreenBuilder::Line(*box, "DO YOU LIKE FOAM LANE?", -10.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::IconRow(*box, engine::Icon::Star, 5, {0.0f, 130.0f}, 130.0f);
    PushButton* no =
        ScreenBuilder::BoxButton(*box, "RatingPopup_noLikeButton", "NO", UIFactory::kRed, -200.0f, 360.0f);
    PushButton* yes =
        ScreenBuilder::BoxButton(*box, "RatingPopup_yesLikeButton", "YES", UIFactory::kGreen, 200.0f, 360.0f);

    auto* popup = screen->gameObject().AddComponent<RatingPopup>();
    popup->SetBox(box);
    popup->m_noLikeButton = no;
    popup->m_yesLikeButton = yes;
    return popup;
}

void RatingPopup::Awake() {
    AUIPopup::Awake();
    m_subscriptions += m_noLikeButton->onClick.Connect<&RatingPopup::OnNoLikeButtonClick>(this);
    m_subscriptions += m_yesLikeButton->onClick.Connect<&RatingPopup::OnYesLikeButtonClick>(this);
}

void RatingPopup::OnNoLikeButtonClick() {
    Close();
}

void RatingPopup::OnYesLikeButtonClick() {
    Close();
}

} // namespace game
