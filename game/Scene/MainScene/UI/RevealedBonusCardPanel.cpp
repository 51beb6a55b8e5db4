/*
 * Deals three face-up cards and lets the player take them one after another, by video or for gems.
 * OnEnable resets the panel, deals through SetCardsValues and starts ShowCards, which turns the
 * cards over in turn. A purchase pays, records the selected card and zooms on it; OnTake then
 * awards the selected card and starts Take. Take either opens the panel for another choice or
 * leaves once all cards are claimed. The isClaimed flags carry this progress, and the buy buttons
 * are refreshed whenever the balance changes.
 */
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/BonusCard.h"
#include "game/UI/PushButton.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/UnlockableContent.h"

#include <algorithm>

namespace game {

RevealedBonusCardPanel* RevealedBonusCardPanel::Create(engine::RectTransform& layer) {
    return CreatePanel<RevealedBonusCardPanel>(layer, "RevealedBonusCardPanel", "PICK A CARD");
}

// The card events belong to the BonusCard class, not to one card, so they also report cards of
// other panels. The handlers filter them with IsOwnCard.
void RevealedBonusCardPanel::Awake() {
    ABonusCardPanel::Awake();
    m_cardSubscriptions +=
        BonusCard::onTryGetFreeRVAction.Connect<&RevealedBonusCardPanel::OnTryGetFreeRV>(this);
    m_cardSubscriptions += BonusCard::onClassicBuyAction.Connect<&RevealedBonusCardPanel::OnClassicBuy>(this);
    m_cardSubscriptions +=
        ApplicationManager::onSoftChange.Connect<&RevealedBonusCardPanel::OnBalanceChanged>(this);
}

// Opening: everything hidden, the cards dealt, clicks allowed, then the cards turn face up.
void RevealedBonusCardPanel::OnEnable() {
    ABonusCardPanel::OnEnable();
    ResetToHidden();
    // Cleared at each opening, so the first take of that opening requests the rating again.
    m_anyRewardCollected = false;
    m_bannerText->SetText("TAKE YOUR PRIZE!");
    SetCardsValues();
    SetCanClick(true);
    StartSequence(ShowCards());
}

void RevealedBonusCardPanel::SetCardsValues() {
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = gameData();
    const GameSettings& settings = gameConfig();
    engine::Random& rnd = random();
    std::vector<const UnlockableContent*> pool = datas.SelectRandomUnlockableContent(3);
    // The best slot is drawn before the contents. If that slot then gets gems, this deal has no
    // best card.
    const int best = rnd.Range(0, 3);
    for (int i = 0; i < 3; ++i) {
        BonusCard& c = *card(i);
        const float r = rnd.Value();
        // A draw of 0.10 gives gems and 0.40 gives an item. An empty pool turns the remaining
        // cards into gems whatever the draw.
        if (!pool.empty() && r > kCurrencyCardRate) {
            const auto at = static_cast<size_t>(rnd.Range(0, static_cast<int>(pool.size())));
            const UnlockableContent* item = pool[at];
            // Removed from the pool so that one item cannot appear on two cards.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
            c.SetReward(ECardRewardType::ITEM, 0, item);
            if (i == best) {
                // Price 0 means not for sale: OnClassicBuy refuses it, which leaves the video.
                c.priceValue = 0;
                c.isBestReward = true;
            } else {
                c.isBestReward = false;
                const std::vector<int32_t>& reductions = settings.revealedBonusCardPriceReductionArray;
                const int32_t reduction =
                    reductions.empty()
                        ? 0
                        : reductions[static_cast<size_t>(rnd.Range(0, static_cast<int>(reductions.size())))];
                // With a reduction of 250, a price of 1000 becomes 750, while 400 would become 150
                // and is raised to 300.
                c.priceValue = std::max(
                    kMinimumPrice, datas.GetContentCurrentPrice(item->unlockableContentType) - reduction);
            }
        } else {
            const std::vector<int32_t>& amounts = settings.bonusCardGemBigRewardAvailableArray;
            // An empty settings array gives a card of 0 gems instead of an index outside the
            // array.
            const int32_t amount =
                amounts.empty()
                    ? 0
                    : amounts[static_cast<size_t>(rnd.Range(0, static_cast<int>(amounts.size())))];
            c.SetReward(ECardRewardType::GEMS, amount, nullptr);
            c.priceValue = 0;
            c.isBestReward = false;
        }
    }
    RefreshBuyButtons();
}

void RevealedBonusCardPanel::RefreshBuyButtons() {
    const uint64_t balance = ApplicationManager::isInitialized() ? gameData().softCurrency() : 0;
    for (BonusCard* c : m_bonusCardArray)
        c->RefreshBuyButton(balance);
}

void RevealedBonusCardPanel::OnBalanceChanged(uint64_t balance) {
    for (BonusCard* c : m_bonusCardArray)
        c->RefreshBuyButton(balance);
}

// The waits put the flips at about 1.7, 1.8 and 1.9 s and the continue link at about 2.4 s. The
// banner's growth is not awaited and runs alongside.
engine::Sequence RevealedBonusCardPanel::ShowCards() {
    GrowBanner();
    co_await engine::Seconds(1.5f);
    co_await engine::Seconds(0.2f);
    for (size_t i = 0; i < m_bonusCardArray.size(); ++i) {
        if (i > 0)
            co_await engine::Seconds(0.1f);
        m_bonusCardArray[i]->Flip();
        m_bonusCardArray[i]->ShowButtons();
    }
    RefreshBuyButtons();
    co_await engine::Seconds(0.5f);
    ShowContinueButton();
}

void RevealedBonusCardPanel::OnTryGetFreeRV(BonusCard* target) {
    if (!isShown() || !IsOwnCard(target) || target->isClaimed || !CanClick())
        return;
    AskVideo(*target);
}

// The price is paid through TrySpend: a balance that does not cover it buys nothing.
void RevealedBonusCardPanel::OnClassicBuy(BonusCard* target) {
    if (!isShown() || !IsOwnCard(target) || target->isClaimed || !CanClick() || target->priceValue <= 0)
        return;
    // Payment is the last condition, so no gems leave the balance for a click that the checks
    // above turn down.
    if (!ApplicationManager::isInitialized() ||
        !ApplicationManager::TrySpend(static_cast<uint64_t>(target->priceValue)))
        return;
    // Stored before the zoom, because the steps that follow work on the selected card.
    m_currentCardSelected = target->m_btnIndex;
    ZoomOnSelected();
}

void RevealedBonusCardPanel::OnTake() {
    BonusCard* selected = selectedCard();
    if (!selected || selected->isClaimed)
        return;
    Award(*selected);
    // Marked before Take starts: Take counts the claimed cards, and a repeated OnTake for this
    // card stops at the check above.
    selected->isClaimed = true;
    StartSequence(Take());
}

engine::Sequence RevealedBonusCardPanel::Take() {
    co_await TakeAway();
    // True for the first take of an opening only, so the rating is requested at most once per
    // opening.
    if (!m_anyRewardCollected) {
        RequestRating();
        m_anyRewardCollected = true;
    }
    bool all = true;
    for (const BonusCard* c : m_bonusCardArray)
        all = all && c->isClaimed;
    if (all) {
        Leave();
        co_return;
    }
    // Reached while unclaimed cards remain: prices are checked against the current balance before
    // clicks are allowed again.
    RefreshBuyButtons();
    SetCanClick(true);
}

} // namespace game
