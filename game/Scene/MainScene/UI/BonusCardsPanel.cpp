/*
 * Runs the card pick from opening to leaving as a chain of sequences, guarded by two pieces of
 * state: whether clicks are allowed and which card is selected (below 0 for none). OnEnable resets
 * the panel and, in the shuffled variant, fixes the item and the amounts before the cards move. A
 * tap goes through OnClickToReveal to SetCardsValue, which calls the static Draw and writes the
 * prizes onto the cards; Reveal then turns the others over. Taking a prize awards it and starts
 * Take, which either leaves or offers the remaining cards.
 */
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Cultures.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/PushButton.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {

// An empty list gives 0, a prize of no gems, instead of an index into nothing. Range has to leave
// out its upper bound here, since the size itself is not a valid index.
int32_t Pick(const std::vector<int32_t>& amounts, engine::Random& random) {
    if (amounts.empty())
        return 0;
    return amounts[static_cast<size_t>(random.Range(0, static_cast<int>(amounts.size())))];
}

// Counts as off until the application is initialized, so the config is not read before then.
bool AdsEnabled() {
    return ApplicationManager::isInitialized() && ApplicationManager::config().application.enableAds;
}

} // namespace

// The prizes depend on the arguments and the random source alone, not on panel state. The first
// roll decides on the item and the second splits the rest: with rates of 0.2 and 0.4 and even
// rolls, the tapped card gets the first prize in about 20% of draws, a big amount in 0.8 * 0.4 =
// 32% and a small one in 48%.
BonusCardsPanel::DrawResult BonusCardsPanel::Draw(int tapped, const DrawInput& input,
                                                  engine::Random& random) {
    DrawResult result;
    // Outside the shuffled variant each call is a new random pick, so two big cards of one draw
    // can differ. In the shuffled variant the fixed value is repeated and no random number is used
    // up.
    auto big = [&] { return input.shuffled ? input.bigGemValue : Pick(input.bigAmounts, random); };
    auto small = [&] { return input.shuffled ? input.smallGemValue : Pick(input.smallAmounts, random); };
    auto log = [&](std::string line) {
        if (input.shuffled)
            result.log.push_back(std::move(line));
    };
    auto set = [&](int index, ECardRewardType type, int32_t value) {
        result.prizes[static_cast<size_t>(index)] = {type, value};
    };
    const std::string t = std::to_string(tapped);
    // The two other cards in index order; a random one of them, then the one left.
    std::array<int, 2> others{};
    // Tapping card 1 gives others = {0, 2}; a pick of 1 then means card 2, and 1 - pick leaves
    // card 0. `tapped` has to be 0 to 2, or three indices would go into two slots.
    for (int i = 0, n = 0; i < 3; ++i)
        if (i != tapped)
            others[static_cast<size_t>(n++)] = i;
    const bool hasItem = input.item != nullptr;

    const float r1 = random.Value();
    if (r1 <= input.itemDropRate) {
        log("1ST PRICE");
        if (hasItem) {
            set(tapped, ECardRewardType::ITEM, 0);
            log("1ST PRICE l'item est connu GG / index " + t + "= item");
        } else {
            set(tapped, ECardRewardType::GEMS, big());
            log("1ST PRICE mais big gem / index " + t + " = Big gem de remplacement");
        }
        const size_t pick = static_cast<size_t>(random.Range(0, 2));
        const int bigCard = others[pick];
        const int smallCard = others[1 - pick];
        set(bigCard, ECardRewardType::GEMS, big());
        log("1ST PRICE / index " + std::to_string(bigCard) + " = big gem");
        set(smallCard, ECardRewardType::GEMS, small());
        log("1ST PRICE / index " + std::to_string(smallCard) + " = small gem");
        return result;
    }

    const float r2 = random.Value();
    log("bon pas de chance pour le 1st donc new rnd :" +
        engine::Cultures::FormatFloat(r2, engine::Cultures::Current()));
    const size_t pick = static_cast<size_t>(random.Range(0, 2));
    const int other = others[pick];
    const int last = others[1 - pick];
    const std::string o = std::to_string(other);
    if (r2 <= input.bestGemDropRate) {
        set(tapped, ECardRewardType::GEMS, big());
        log("2ND PRICE / index " + t + " = big gem");
        set(other, ECardRewardType::GEMS, small());
        log("2ND PRICE / index " + o + " = small gem");
    } else {
        set(tapped, ECardRewardType::GEMS, small());
        log("3rd PRICE / index " + t + " = small gem");
        set(other, ECardRewardType::GEMS, big());
        log("3rd PRICE / index " + o + " = big gem");
    }
    log("l'index restant pour l'item est " + std::to_string(last));
    // After a lost first roll the item still lies on the table, on the card that was neither
    // tapped nor picked at random.
    if (hasItem)
        set(last, ECardRewardType::ITEM, 0);
    else
        set(last, ECardRewardType::GEMS, big());
    log(hasItem ? "l'item est connu" : "l'item est inconnu");
    return result;
}

BonusCardsPanel* BonusCardsPanel::Create(engine::RectTransform& layer) {
    return CreatePanel<BonusCardsPanel>(layer, "BonusCardsPanel", "BONUS CARDS");
}

void BonusCardsPanel::Awake() {
    ABonusCardPanel::Awake();
    // The events are static, so cards of other panels raise them too. Both handlers therefore
    // check that this panel is shown, and the video one also checks that the card is its own.
    m_cardSubscriptions += BonusCard::onClickAndRevealAction.Connect<&BonusCardsPanel::OnClickToReveal>(this);
    m_cardSubscriptions += BonusCard::onTryGetFreeRVAction.Connect<&BonusCardsPanel::OnTryGetFreeRV>(this);
}

// Opening: everything hidden, the cards bounce one after the other, the banner grows; the shuffled
// variant shows and shuffles the prizes first and allows clicks at its end.
void BonusCardsPanel::OnEnable() {
    ABonusCardPanel::OnEnable();
    ResetToHidden();
    m_currentItemReward = nullptr;
    m_bannerText->SetText("PICK A CARD!");
    StartSequence(IdleBounce());
    const bool shuffled = ApplicationManager::isInitialized() && gameConfig().areBonusCardsShuffled;
    // In the shuffled variant clicks stay blocked until the last step of Shuffle, so a moving card
    // can't be picked.
    SetCanClick(!shuffled);
    GrowBanner();
    m_shuffling = shuffled;
    if (shuffled) {
        SetItemAndGemValues();
        StartSequence(Shuffle());
    }
}

void BonusCardsPanel::OnDisable() {
    // Makes shuffling() read false once the panel is closed, even in the middle of the shuffle.
    m_shuffling = false;
    ABonusCardPanel::OnDisable();
}

engine::Sequence BonusCardsPanel::IdleBounce() {
    co_await engine::Seconds(0.1f);
    for (size_t i = 0; i < m_bonusCardArray.size(); ++i) {
        if (i > 0)
            co_await engine::Seconds(0.15f);
        // Tested after each wait and not once at the start: a tap in between has already stopped
        // the bouncing, and the cards still to come must not start again. Without a tap they start
        // at 0.1, 0.25 and 0.4 s.
        if (!m_bonusCardArray[i]->isClaimed && m_currentCardSelected < 0)
            m_bonusCardArray[i]->SetLoopBounce(true);
    }
}

BonusCardsPanel::DrawInput BonusCardsPanel::MakeDrawInput() const {
    const GameSettings& settings = ApplicationManager::gameSettings();
    DrawInput input;
    input.itemDropRate = settings.bonusCardItemDropRate;
    input.bestGemDropRate = settings.bonusCardGemBestGemDropRate;
    input.bigAmounts = settings.bonusCardGemBigRewardAvailableArray;
    input.smallAmounts = settings.bonusCardGemSmallRewardAvailableArray;
    return input;
}

const UnlockableContent* BonusCardsPanel::DrawItem() const {
    if (!ApplicationManager::isInitialized())
        return nullptr;
    GameDatas& datas = gameData();
    return datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
}

// The item and both amounts are kept in members because SetCardsValue passes the same ones to Draw
// at the tap. New picks there would give prizes other than those shown.
void BonusCardsPanel::SetItemAndGemValues() {
    m_currentItemReward = DrawItem();
    const DrawInput input = MakeDrawInput();
    m_bigGemValue = Pick(input.bigAmounts, random());
    m_smallGemValue = Pick(input.smallAmounts, random());
    card(0)->SetReward(ECardRewardType::GEMS, m_smallGemValue, nullptr);
    if (m_currentItemReward)
        card(1)->SetReward(ECardRewardType::ITEM, 0, m_currentItemReward);
    else
        card(1)->SetReward(ECardRewardType::GEMS, m_bigGemValue, nullptr);
    card(2)->SetReward(ECardRewardType::GEMS, m_bigGemValue, nullptr);
}

engine::Sequence BonusCardsPanel::Shuffle() {
    co_await engine::Seconds(1.0f);
    for (size_t i = 0; i < m_bonusCardArray.size(); ++i) {
        if (i > 0)
            co_await engine::Seconds(0.15f);
        m_bonusCardArray[i]->FlipReset();
    }
    co_await engine::Seconds(3.0f);
    std::array<engine::Vector2, 3> home{};
    for (size_t i = 0; i < 3; ++i)
        home[i] = m_bonusCardsRectArray[i]->anchoredPosition();
    // The tween lasts 1 s, like the wait after each pair of moves, so one move is over before the
    // next step.
    auto moveX = [this](size_t slot, float x) {
        engine::UiTweens::AnchorPosX(*m_bonusCardsRectArray[slot], x, 1.0f).SetEase(engine::Ease::OutQuad);
    };
    // Cards 0 and 2 meet in the middle; then 0 goes on to the place of 2 and 1 to the place of 0,
    // while 2 stays. The places were read before the first move, so the targets don't shift.
    moveX(0, home[1].x);
    moveX(2, home[1].x);
    co_await engine::Seconds(1.0f);
    card(2)->Bounce();
    co_await engine::Seconds(0.5f);
    moveX(0, home[2].x);
    moveX(1, home[0].x);
    co_await engine::Seconds(1.0f);
    // Puts each card back on its own place, so index and slot match again. The shown prizes are
    // cleared right after, as the tap deals new ones.
    for (size_t i = 0; i < 3; ++i)
        m_bonusCardsRectArray[i]->SetAnchoredPosition(home[i]);
    for (BonusCard* c : m_bonusCardArray)
        c->ClearReward();
    m_shuffling = false;
    StartSequence(IdleBounce());
    SetCanClick(true);
}

void BonusCardsPanel::SetCardsValue(int tapped) {
    DrawInput input = MakeDrawInput();
    if (ApplicationManager::isInitialized() && gameConfig().areBonusCardsShuffled) {
        input.shuffled = true;
        input.bigGemValue = m_bigGemValue;
        input.smallGemValue = m_smallGemValue;
    } else {
        m_currentItemReward = DrawItem();
    }
    input.item = m_currentItemReward;
    const DrawResult result = Draw(tapped, input, random());
    for (const std::string& line : result.log)
        engine::Log::Info("{}", line);
    for (size_t i = 0; i < 3; ++i) {
        const Prize& prize = result.prizes[i];
        m_bonusCardArray[i]->SetReward(prize.type, prize.value,
                                       prize.type == ECardRewardType::ITEM ? m_currentItemReward : nullptr);
    }
}

void BonusCardsPanel::OnClickToReveal(int index) {
    if (!isShown() || !CanClick() || m_currentCardSelected >= 0 || index < 0 || index > 2 ||
        card(index)->isClaimed)
        return;
    // Clicks go off first, and the prizes are on the cards before Reveal starts to flip them.
    SetCanClick(false);
    SetCardsValue(index);
    m_currentCardSelected = index;
    for (BonusCard* c : m_bonusCardArray)
        c->SetLoopBounce(false);
    StartSequence(Reveal());
}

engine::Sequence BonusCardsPanel::Reveal() {
    // The other two cards flip at 0.15 and 0.3 s, and the zoom follows at 0.8 s.
    BonusCard* selected = selectedCard();
    selected->Bounce();
    for (BonusCard* c : m_bonusCardArray) {
        if (c == selected)
            continue;
        co_await engine::Seconds(0.15f);
        c->Flip();
    }
    co_await engine::Seconds(0.5f);
    ZoomOnSelected();
}

void BonusCardsPanel::OnTryGetFreeRV(BonusCard* target) {
    if (!isShown() || !IsOwnCard(target) || target->isClaimed || !CanClick())
        return;
    AskVideo(*target);
}

void BonusCardsPanel::OnTake() {
    // Awarded before the sequence starts, so the prize doesn't depend on the animation reaching
    // its end.
    if (BonusCard* selected = selectedCard())
        Award(*selected);
    StartSequence(Take());
}

engine::Sequence BonusCardsPanel::Take() {
    co_await TakeAway();
    if (!AdsEnabled()) {
        Leave();
        co_return;
    }
    // The continue button is still inactive at the first prize, so the switch to the offer of
    // further cards runs once; later prizes go straight to the claim below.
    if (!m_continueBtn->gameObject().activeSelf()) {
        RequestRating();
        EnlargeBanner();
        m_bannerText->SetText("TAKE ONE MORE!");
        for (BonusCard* c : m_bonusCardArray) {
            if (c == selectedCard())
                continue;
            co_await engine::Seconds(0.2f);
            c->priceValue = 0;
            c->ShowButtons();
        }
        co_await engine::Seconds(0.2f);
        ShowContinueButton();
    }
    // The claim is recorded before the check, so the third prize finds all three cards claimed and
    // the panel leaves by itself. Before that, clicks are allowed again.
    if (BonusCard* selected = selectedCard())
        selected->isClaimed = true;
    bool all = true;
    for (const BonusCard* c : m_bonusCardArray)
        all = all && c->isClaimed;
    if (all)
        Leave();
    else
        SetCanClick(true);
}

} // namespace game
