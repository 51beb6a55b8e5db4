// One of the three cards of the after-win card panels (BonusCardsPanel, RevealedBonusCardPanel): a back
// face, two front faces (an item, an amount of gems), the tap button over it, the video button that takes
// it as well, and, on a priced card, the buy button that shows the price.
//
// The motions are tweens on the card's visual: an idle bounce (endless, there and back), a bounce (a
// scale punch), a flip (the card turns edge-on, the face changes, it turns back), a flip-reset (face up
// for a moment, then face down again) and a zoom (face up and larger); the zoom ends by raising
// onCardZoomFinishedAction. Each card resets when it is enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PushButton;
struct UnlockableContent;

enum class ECardRewardType : int32_t {
    ITEM = 0,
    GEMS = 1,
};

class BonusCard : public engine::Behaviour {
public:
    // A card tapped to be revealed (its index).
    static inline engine::Event<int> onClickAndRevealAction;
    // A card's video button (the card).
    static inline engine::Event<BonusCard*> onTryGetFreeRVAction;
    // A priced card's buy button (the card).
    static inline engine::Event<BonusCard*> onClassicBuyAction;
    // The zoom has ended.
    static inline engine::Event<> onCardZoomFinishedAction;

    // A card named "BonusCard<index>" in `slot` (its home parent); its buttons are named
    // `prefix` + "_card<index>" + "_tapBtn" / "_rvBtn" / "_buyBtn".
    static BonusCard* Create(engine::RectTransform& slot, int index, const std::string& prefix);

    int m_btnIndex = 0;
    std::optional<ECardRewardType> rewardType;
    int32_t gemValue = 0;
    const UnlockableContent* unlockableContent = nullptr;
    int32_t priceValue = 0;
    bool isBestReward = false;
    bool isClaimed = false;

    // Sets the reward and its face (the item's icon, "+" + value); shown when the card is face up.
    void SetReward(ECardRewardType type, int32_t value, const UnlockableContent* item);
    // No reward: faces cleared, back face shown.
    void ClearReward();
    bool isFaceUp() const { return m_faceUp; }

    // --- motions ---
    void SetLoopBounce(bool on);
    void Bounce();
    void Flip();
    void FlipReset();
    // Face up (flipping when needed) and larger; raises onCardZoomFinishedAction at the end.
    void Zoom();

    // --- buttons ---
    // The tap button hidden; the video button (price 0) or the buy button shown, sliding in from 100
    // units above home over 0.4 s.
    void ShowButtons();
    void HideVideoButton();
    // The buy button greyed and refused while the balance does not cover the price.
    void RefreshBuyButton(uint64_t balance);
    void OnClickClassicBuy();

    engine::RectTransform* cardTfm() const { return m_cardTfm; }
    engine::RectTransform* cardParentRect() const { return m_cardParentRect; }
    PushButton* mainCardPushBtn() const { return m_mainCardPushBtn; }
    PushButton* videoButton() const { return m_AnotherCardFreeRVBtn; }
    PushButton* buyButton() const { return m_buyBtn; }
    const std::string& valueText() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickMain();
    void OnClickVideo();
    void ShowFace(bool faceUp);
    void KillMotions();
    engine::TweenSequence FlipTo(engine::TweenSequence sequence, bool faceUp);

    PushButton* m_mainCardPushBtn = nullptr;
    std::array<engine::GameObject*, 2> m_frontFaceGOArray{};
    engine::GameObject* m_backFaceGO = nullptr;
    engine::Image* m_itemImg = nullptr;
    engine::Text* m_gemValueTxt = nullptr;
    engine::RectTransform* m_cardTfm = nullptr;
    engine::RectTransform* m_cardParentRect = nullptr;
    PushButton* m_AnotherCardFreeRVBtn = nullptr;
    engine::RectTransform* m_AnotherCardFreeRVBtnRect = nullptr;
    engine::Vector2 m_RVBtnPos{0.0f};
    PushButton* m_buyBtn = nullptr;
    engine::RectTransform* m_buyBtnRect = nullptr;

    bool m_faceUp = false;
    engine::Tween m_loopBounce;
    engine::Tween m_bounce;
    engine::TweenSequence m_flip;
    engine::Tween m_zoomScale;
    engine::Tween m_buttonSlide;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
