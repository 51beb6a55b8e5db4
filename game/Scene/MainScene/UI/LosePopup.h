// The popup of a lost level. It offers one second chance for a rewarded video ("RV_LosePopUp_Retry"):
// a revive (the run goes on where it stopped, in fever mode) or a retry (home, the level reloaded),
// chosen by m_useReviveNotRetry; the no-thanks button comes after 4 s and goes home. With adverts off, or
// m_showOnlyNextBtn, only the continue button is offered, which does what no-thanks does.
//
// Revive timing, from the rewarded video: the popup starts hiding at 0.3 s, OnReviveClickAction at 1.0 s
// (Level's handler sets the run state back and starts the fever), the popup is closed at 1.25 s. Every
// way home is MainSceneUIManager::GoBackToMainMenu; the popup closes once home is open. The back key
// only closes the popup.
#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/UI/AClosablePopup.h"
#include "game/core/GameEvents.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class PushButton;
enum class RewardedVideoEvent;

class LosePopup : public AClosablePopup {
public:
    static inline GameEvents::OnReviveClickAction OnReviveClickAction;

    static constexpr const char* kRewardedVideoLocation = "RV_LosePopUp_Retry";
    static constexpr float kNoThanksDelay = 4.0f;
    static constexpr float kPaidHideDelay = 0.3f;
    static constexpr float kDeclineHideDelay = 0.2f;
    static constexpr float kReviveDelay = 1.0f;
    static constexpr float kHideAnimation = 0.25f;
    static constexpr float kRowSlide = 0.7f;

    static LosePopup* Create(engine::RectTransform& layer);

    // Template flags: a revive offer (else a retry); only the continue button.
    bool m_useReviveNotRetry = true;
    bool m_showOnlyNextBtn = false;

    // Chooses the buttons and starts the show sequence (`flag` is always false where the game calls it).
    void Init(bool flag);

    PushButton* reviveButton() const { return m_reviveRVBtn; }
    PushButton* retryButton() const { return m_retryRVBtn; }
    PushButton* noThanksButton() const { return m_noThanksBtn; }
    PushButton* nextButton() const { return m_nextBtn; }
    engine::RectTransform* box() const { return m_box; }
    bool retryOrReviveValidated() const { return m_retryOrReviveValidated; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickOffer();
    void OnClickDecline();

private:
    void SetCanClick(bool canClick);
    void SlideRow(bool in, float duration);
    void OnVideoResult(RewardedVideoEvent result);

    engine::Sequence ShowSequence();
    engine::Sequence NoThanksTimer();
    engine::Sequence ReviveTimer();
    engine::Sequence HideSequence(float delay);

    engine::RectTransform* m_box = nullptr;
    engine::RectTransform* m_btnContainer = nullptr;
    engine::CanvasGroup* m_btnContainerGroup = nullptr;
    PushButton* m_reviveRVBtn = nullptr;
    PushButton* m_retryRVBtn = nullptr;
    PushButton* m_noThanksBtn = nullptr;
    PushButton* m_nextBtn = nullptr;
    bool m_retryOrReviveValidated = false;
    bool m_hiding = false;

    engine::Tween m_rowMove;
    engine::Tween m_rowFade;
    engine::Tween m_boxScale;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
