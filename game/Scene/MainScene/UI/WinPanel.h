// The win screen after every won level: turns the run's gems into soft currency.
//
// Payout: B = the gems, or 2 x gemCollectedPerHeadCleaned when the count (as a 32-bit integer) is 0;
// R = B x the level's finisher multiplier x the gem-value upgrade factor (1 without upgrades) in single
// precision, rounded half to even: the upgrade the player bought on the home screen pays here. The multiplier
// gauge offers R x k (k the segment under the stopped cursor, the float product truncated) for a
// rewarded video, or once per installation for free (enableFakeRV). The plain collect and the
// no-thanks button pay R.
//
// Flow: Init resets every element and starts the show sequence (title, the stars the run earned and their
// headline, decorative containers, the two
// multiplier counters, the gain counter counting B -> R), then the item-unlock gauge step, the skin step
// for a skin picked up in the run, and the button row. A payout adds the currency, counts the button's
// label (or the gain counter) down, and goes on to the bonus cards (enableBonusCardPanel) or home
// (MainSceneUIManager::GoBackToMainMenu: fade to black, the home screen as root, the next level loaded,
// fade back in). Clicks are taken only while the click blocker is down (CanClick), so a payout cannot
// start twice. Times are seconds of game time.
#pragma once

#include "game/Scene/MainSceneManager.h"
#include "game/UI/AUIPanel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class MoveFadeElement;
class Text;
} // namespace engine

namespace game {

class CurrencyCounter;
class ItemUnlockGauge;
class RewardGaugeMultiplier;
class UIParticleBurst;
struct UnlockableContent;

class WinPanel : public AUIPanel {
public:
    // Asks for a rewarded video; returns false when none can be shown. By default the main scene's
    // manager (ShowRewardedVideo); tests put a fake here.
    using RewardedVideoRequest =
        std::function<bool(MainSceneManager::RewardedVideoCallback callback, const std::string& location)>;
    static inline RewardedVideoRequest requestRewardedVideo;
    static constexpr const char* kRewardedVideoLocation = "RV_WinPanel_GaugeMultiplyReward";
    // Fixed delay before the no-thanks button, counted only while the panel accepts clicks.
    static constexpr float kNoThanksDelay = 4.0f;

    static WinPanel* Create(engine::RectTransform& layer);

    // --- payout arithmetic ---
    // B: the gems, or 2 x perHead when the count taken as a 32-bit integer is 0.
    static int32_t FloorGems(uint64_t gemCount, int32_t perHead);
    // R: B x the finisher multiplier x the gem-value upgrade factor, in single precision in that order,
    // rounded half to even.
    static int32_t ApplyFinisherMultiplier(int32_t floored, float multiplier, float gemValueFactor = 1.0f);
    // R x k as a float, truncated toward zero (never below 0).
    static uint64_t GaugePayout(int32_t collected, int gaugeMultiplier);
    // The label of a counting-down button: amount x remaining / timer, rounded half to even.
    static int64_t CountDownValue(float amount, float remaining, float timer);

    // Starts the panel for a won run that collected `gemCount` gems (the panel is already open).
    void Init(uint64_t gemCount);
    // The win screen is left only through its own flow.
    bool OnBackAction() override { return false; }

    // R once the show sequence computed it (B before).
    int32_t collectedCurrency() const { return m_collectedCurrency; }
    // The soft currency added by the last payout.
    uint64_t paidCurrency() const { return m_paidCurrency; }
    bool hasCollectedRVReward() const { return m_hasCollectedRVReward; }
    bool isFreeMultiplierOffered() const;
    bool showBonusCardPanelOnHide() const { return m_showBonusCardPanelOnHide; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Authored (set by Create; public for tests).
    engine::Text* m_levelText = nullptr;
    UIParticleBurst* m_burstPS = nullptr;
    std::vector<engine::MoveFadeElement*> m_otherContainerDisplayArray;
    engine::GameObject* m_newFinisherCounterParent = nullptr;
    CurrencyCounter* m_counterDisplayArray[2] = {nullptr, nullptr};
    float m_counterDisplayShowDelay = 0.5f;
    float m_counterDisplayFrq = 0.15f;
    CurrencyCounter* m_currencyGainCounterDisplay = nullptr;
    bool m_currencyGainCounterUseTweenInAdditionToAnimatorShow = false;
    float m_currencyGainCounterShowDelay = 0.5f;
    engine::MoveFadeElement* m_itemUnlockGaugeMoveAndFade = nullptr;
    ItemUnlockGauge* m_itemUnlockManager = nullptr;
    bool m_itemGaugeUseTweenInAdditionToAnimatorShow = true;
    float m_itemGaugeShowDelay = 2.0f;
    float m_itemGaugeUpdateDelay = 2.0f;
    bool m_itemGaugeHideOnFinish = true;
    engine::MoveFadeElement* m_skinCollectibleIcon = nullptr;
    float m_btnContainerShowDelay = 1.5f;
    engine::MoveFadeElement* m_btnContainerMove = nullptr;
    bool m_showSimpleCollectOnly = false;
    PushButton* m_normalCollectBtn = nullptr;
    PushButton* m_RVMultiplyCollectBtn = nullptr;
    PushButton* m_FakeRVMultiplyCollectBtn = nullptr;
    PushButton* m_noThanksBtn = nullptr;
    RewardGaugeMultiplier* m_RVMultiplierManager = nullptr;
    std::vector<engine::CanvasGroup*> m_RVMultiplierInnerBlackVeilArray;
    // The stars (lit by the run's result, WinStars) and the headline under them.
    std::array<engine::Image*, 3> m_starImages{};
    engine::Text* m_headlineText = nullptr;

    // The stars this win earned (1 to 3), set by Init.
    int stars() const { return m_stars; }
    // Whether star `index` shows lit now.
    bool isStarLit(size_t index) const;

private:
    void SetCorrectBtns();
    void SetStarLit(size_t index, bool lit);
    engine::Sequence LightStars();
    engine::Sequence ShowSequence(uint64_t gemCount);
    engine::Sequence ItemGaugeStep();
    engine::Sequence SkinStep();
    engine::Sequence ButtonsStep();
    engine::Sequence CollectWithButton(PushButton* button, float amount, bool afterVideo);
    engine::Sequence PlainPayout();
    engine::Sequence HideThenBonusCards();
    void AfterItemGauge(bool completed);
    void OnItemGaugeFinished(bool completed);
    void OpenItemUnlockPopup(const UnlockableContent* content);
    void ContinueAfterGauge();
    void OpenNextPanel();
    void GoBackToMainMenu();
    void SetBlockClick(bool active);
    void SetVeilsAlpha(float alpha);
    bool SkinStepDue() const;
    bool FastProgressionStepDue() const;
    void OpenGpeUnlockPopup();
    void OnGpePopupClosed();
    void AfterGpeUnlockPopup();

    void OnNormalCollectBtnClick();
    void OnRVMultiplyCollectBtnClick();
    void OnFakeRVMultiplyCollectBtnClick();
    void OnNoThanksBtnClick();
    void OnRVMultiplyInteractableChange(bool interactable);
    void OnMultiplierUpdate();
    void OnRewardedVideo(RewardedVideoEvent event);
    void TakeGaugeOffer(PushButton* button);

    int m_stars = 3;
    int32_t m_collectedCurrency = 0;
    float m_gemMultiplier = 1.0f;
    bool m_hasCollectedRVReward = false;
    bool m_showBonusCardPanelOnHide = false;
    bool m_itemGaugeActive = false;
    bool m_waitingForItemGauge = false;
    bool m_waitingForGpePopup = false;
    const UnlockableContent* m_currentGaugeUnlockableReward = nullptr;
    uint64_t m_paidCurrency = 0;
    bool m_noThanksPending = false;
    float m_noThanksTimer = 0.0f;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
