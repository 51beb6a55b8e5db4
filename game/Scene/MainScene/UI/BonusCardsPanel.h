// The bonus-card draw after a win: three face-down cards hold an item (or, with no locked Shop item
// left, a second big amount), a big and a small amount of gems. The draw is made when a card is tapped
// and decides which prize lands on it. The other two then turn face up and can each be taken by video;
// the continue link leaves. With adverts off the panel leaves right after the first prize.
//
// The shuffled variant (remote switch "BonusCardsShuffle") first shows the prizes face up (small, item,
// big), shuffles the cards, then lets the player pick; its draw uses those amounts and writes a log line
// for each decision. With no item left its card 1 shows the big amount, the prize that takes the item's
// place.
#pragma once

#include "game/Scene/MainScene/UI/ABonusCardPanel.h"
#include "game/Scene/MainScene/UI/BonusCard.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct UnlockableContent;

class BonusCardsPanel : public ABonusCardPanel {
public:
    // One card's prize.
    struct Prize {
        ECardRewardType type = ECardRewardType::GEMS;
        int32_t value = 0;
    };
    // What a draw needs: the rates, the item (null when none is left), and where amounts come from:
    // fresh draws from the arrays, or the shuffled variant's fixed amounts.
    struct DrawInput {
        float itemDropRate = 0.2f;
        float bestGemDropRate = 0.4f;
        const UnlockableContent* item = nullptr;
        std::vector<int32_t> bigAmounts;
        std::vector<int32_t> smallAmounts;
        bool shuffled = false;
        int32_t bigGemValue = 0;
        int32_t smallGemValue = 0;
    };
    struct DrawResult {
        std::array<Prize, 3> prizes{};
        // The shuffled variant's log lines, in order (empty otherwise).
        std::vector<std::string> log;
    };
    // The draw for tapped card `tapped` (0..2).
    static DrawResult Draw(int tapped, const DrawInput& input, engine::Random& random);

    static BonusCardsPanel* Create(engine::RectTransform& layer);

    bool shuffling() const { return m_shuffling; }
    const UnlockableContent* currentItemReward() const { return m_currentItemReward; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A tap on card `index` (ignored on a claimed card, while clicks are blocked, on another panel's card).
    void OnClickToReveal(int index);

protected:
    void OnTake() override;

private:
    DrawInput MakeDrawInput() const;
    // A random locked Shop item, or null when none is left.
    const UnlockableContent* DrawItem() const;
    // The shuffled variant's preparation: the item, one big and one small amount, shown on the cards.
    void SetItemAndGemValues();
    void SetCardsValue(int tapped);
    void OnTryGetFreeRV(BonusCard* card);

    engine::Sequence IdleBounce();
    engine::Sequence Shuffle();
    engine::Sequence Reveal();
    engine::Sequence Take();

    const UnlockableContent* m_currentItemReward = nullptr;
    int32_t m_smallGemValue = 0;
    int32_t m_bigGemValue = 0;
    bool m_shuffling = false;
};

} // namespace game
