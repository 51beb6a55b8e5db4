// The after-win cards dealt face up: each holds a locked Shop item or a big amount of gems. A card is
// taken by video, or, an item card with a price, bought with gems at the item's current price less a
// random reduction (never below 300). One item card, the best reward, is taken by video only. The
// continue link leaves, and so does the third take.
//
// A purchase the balance cannot pay is refused: the price shows greyed and the buy button does not act,
// so the balance never goes below zero.
#pragma once

#include "game/Scene/MainScene/UI/ABonusCardPanel.h"

#include <cstdint>
#include <vector>

namespace game {

struct UnlockableContent;

class RevealedBonusCardPanel : public ABonusCardPanel {
public:
    // The lowest price of a bought card.
    static constexpr int32_t kMinimumPrice = 300;
    // A card holds an item when its draw is above this (and items remain in the pool).
    static constexpr float kCurrencyCardRate = 0.15f;

    static RevealedBonusCardPanel* Create(engine::RectTransform& layer);

    bool anyRewardCollected() const { return m_anyRewardCollected; }

    void Awake() override;
    void OnEnable() override;

    // Deals the three cards (each opening): the pool of up to three locked items, the best card, the
    // prices.
    void SetCardsValues();
    // Refreshes the buy buttons against the balance.
    void RefreshBuyButtons();

protected:
    void OnTake() override;

private:
    void OnTryGetFreeRV(BonusCard* card);
    void OnClassicBuy(BonusCard* card);
    void OnBalanceChanged(uint64_t balance);

    engine::Sequence ShowCards();
    engine::Sequence Take();

    bool m_anyRewardCollected = false;
};

} // namespace game
