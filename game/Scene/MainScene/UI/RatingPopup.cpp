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
    PushButton::Look look0;
    look0.label = "NO";
    look0.color = UIFactory::kRed;
    look0.size = {360.0f, 190.0f};
    PushButton* button0 =
        PushButton::Create("RatingPopup_noLikeButton", box, {0.5f, 0.0f}, {-200.0f, 90.0f}, look0);
    PushButton::Look look1;
    look1.label = "YES";
    look1.color = UIFactory::kGreen;
    look1.size = {360.0f, 190.0f};
    PushButton* button1 =
        PushButton::Create("RatingPopup_yesLikeButton", box, {0.5f, 0.0f}, {200.0f, 90.0f}, look1);

    auto* popup = screen->gameObject().AddComponent<RatingPopup>();
    popup->SetBox(box);
    popup->m_noLikeButton = button0;
    popup->m_yesLikeButton = button1;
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
