/*
 * Builds the win screen, works out the level's payout and leads the player from the reveal to the
 * next panel. Init resets everything and starts ShowSequence, which applies the multipliers and
 * then hands over to optional popup, gauge and skin steps until ButtonsStep shows the claim row.
 * Steps run as sequences that start one another; where a gauge or popup must finish first, a
 * waiting flag is set and a static event resumes the chain. m_collectedCurrency carries the amount
 * through all of it, and a claim stops the running sequences before it pays and moves on.
 */
#include "game/Scene/MainScene/UI/WinPanel.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"
#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainScene/UI/RewardGaugeMultiplier.h"
#include "game/Scene/MainScene/UI/WinStars.h"
#include "game/UI/AUIManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/UnlockableContentType.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace game {

namespace {

using engine::RectTransform;
using engine::Vector2;

// The float constants down to kStarGap are seconds. Several steps depend on each other through
// them: LightStars waits kSlide because the containers take that long to slide in.
constexpr float kPanelWait = 0.1f;
constexpr float kAfterGainCount = 0.75f;
constexpr float kGaugeSlide = 0.5f;
constexpr float kSkinWait = 1.2f;
constexpr float kSkinPopupWait = 0.7f;
constexpr float kBeforeGaugeCollect = 0.2f;
constexpr float kAfterCollect = 0.6f;
constexpr float kHideWait = 0.7f;
constexpr float kSlide = 0.4f;
constexpr float kStarGap = 0.25f;
// The comparisons with this are strict, so progression steps 0 to 7 count as early and step 8 does
// not.
constexpr int32_t kFastProgressionGaugeStep = 8;

// The offset tells where the element rests while hidden, relative to its shown place, so the
// button row's {0, -700} parks it below. Show and Hide on the result do the rest.
engine::MoveFadeElement* MoveAndFade(RectTransform* rect, Vector2 hiddenOffset) {
    rect->gameObject().AddComponent<engine::CanvasGroup>();
    auto* move = rect->gameObject().AddComponent<engine::MoveFadeElement>();
    move->SetHiddenOffset(hiddenOffset);
    return move;
}

// A dark pill with a counting "X1.0" label.
CurrencyCounter* MultiplierCounter(const std::string& name, RectTransform* parent, Vector2 position,
                                   engine::Icon icon, unsigned iconColor) {
    engine::Image* pill =
        UIFactory::Image(name, parent, {0.5f, 0.5f}, position, {360.0f, 130.0f}, UIFactory::Ink(0.55f));
    pill->SetCornerRadius(65.0f);
    RectTransform* rect = &pill->rectTransform();
    engine::Image* iconImage = UIFactory::Image("Icon", rect, {0.0f, 0.5f}, {20.0f, 0.0f}, {110.0f, 110.0f},
                                                engine::Color::FromHex(iconColor));
    iconImage->SetSprite(engine::IconFactory::Get(icon));
    iconImage->SetPreserveAspect(true);
    engine::Text* value = UIFactory::Label("Value", rect, {1.0f, 0.5f}, {-24.0f, 0.0f}, {210.0f, 110.0f},
                                           "X1.0", 80.0f, engine::Color::FromHex(UIFactory::kCream));
    auto* counter = pill->gameObject().AddComponent<CurrencyCounter>();
    counter->m_text = value;
    counter->m_icon = iconImage;
    counter->useEndLoopBurst = true;
    // With the threshold at 0, the "instant and burst" limit is as low as a non-negative value can
    // make it.
    counter->m_minCurrencyToInstantAndBurstUpdate = 0.0f;
    counter->m_hiddenOffset = {0.0f, -60.0f};
    counter->m_useFade = true;
    counter->m_canvasGroup = pill->gameObject().AddComponent<engine::CanvasGroup>();
    return counter;
}

// Places the button from the bottom centre of its parent. The default height of 210 is also
// assumed by the label inset in ClaimButton, so the two numbers have to change together.
PushButton* Button(const std::string& name, RectTransform* parent, Vector2 position, const std::string& label,
                   unsigned color, std::optional<engine::Icon> icon, Vector2 size = {620.0f, 210.0f}) {
    PushButton::Look look;
    look.label = label;
    look.color = color;
    look.size = size;
    look.fontSize = 96.0f;
    look.icon = icon;
    look.clickParticles = true;
    return PushButton::Create(name, parent, {0.5f, 0.0f}, position, look);
}

// A claim button: the amount (the button's own label) under a "CLAIM" caption, beside its icon.
PushButton* ClaimButton(const std::string& name, RectTransform* parent, Vector2 position, unsigned color,
                        engine::Icon icon, const std::string& caption) {
    // The "0" is a placeholder until SetCorrectBtns writes the real amount. The button is usable
    // without the caption, so a missing label area just ends the set-up early.
    PushButton* button = Button(name, parent, position, "0", color, icon);
    engine::Transform* area = button->transform().Find("Visual/Face/Content/LabelArea");
    if (!area)
        return button;
    RectTransform* labelArea = &RectTransform::Of(area->gameObject());
    // For the height of 210 this is (210 - 23.1) * 0.8 = 149.52 units, kept free for the icon. The
    // caption below is shifted by half the inset, less 12, so it sits over the amount and not over
    // the whole button.
    const float inset = (210.0f - std::max(10.0f, 210.0f * 0.11f)) * 0.8f;
    labelArea->StretchToParent(inset, 0.0f, 24.0f, 72.0f);
    RectTransform* content = &RectTransform::Of(area->parent()->gameObject());
    UIFactory::Label("Caption", content, {0.5f, 1.0f}, {inset * 0.5f - 12.0f, -16.0f}, {440.0f, 56.0f},
                     caption, 50.0f, engine::Color::FromHex(UIFactory::kCream))
        ->SetRaycastTarget(false);
    return button;
}

} // namespace

// --- payout arithmetic ---

int32_t WinPanel::FloorGems(uint64_t gemCount, int32_t perHead) {
    // A run without gems still pays the worth of two heads: with perHead 5, a count of 0 gives 10,
    // while a count of 7 stays 7. The floor applies to zero alone, so a count of 1 stays 1.
    const auto gems = static_cast<int32_t>(static_cast<uint32_t>(gemCount));
    return gems == 0 ? 2 * perHead : gems;
}

// For example 25 gems at multiplier 1.5 and factor 1 make 37.5, paid as 38, while 25 at 2.5 make
// 62.5, paid as 62. Both factors are applied before the single rounding, so no fraction is lost
// between them.
int32_t WinPanel::ApplyFinisherMultiplier(int32_t floored, float multiplier, float gemValueFactor) {
    // nearbyint rounds in the current mode: to nearest, halves to even.
    const float product = static_cast<float>(floored) * multiplier * gemValueFactor;
    // A huge upgrade level (an edited save) holds the payout at the largest amount, never 0.
    return engine::saturating::FromFloat<int32_t>(std::nearbyint(product));
}

// Cuts any fraction off, as OnMultiplierUpdate does for the label: 38 at X5 gives 190 in both.
// Zero and negative products return 0 before the cast, because converting a negative float below
// -1 to an unsigned type is undefined.
uint64_t WinPanel::GaugePayout(int32_t collected, int gaugeMultiplier) {
    const float product = static_cast<float>(collected) * static_cast<float>(gaugeMultiplier);
    return product > 0.0f ? static_cast<uint64_t>(std::trunc(product)) : 0;
}

// Scales the amount by the share of time left: 200 with 0.5 s of 2 s remaining shows 50. A timer
// of zero or less returns 0 and avoids the division.
int64_t WinPanel::CountDownValue(float amount, float remaining, float timer) {
    if (timer <= 0.0f)
        return 0;
    return engine::saturating::FromFloat<int64_t>(std::nearbyint(amount * remaining / timer));
}

// --- building ---

WinPanel* WinPanel::Create(engine::RectTransform& layer) {
    // Children created later are drawn over earlier ones, so the order of the blocks below matters
    // wherever they overlap.
    RectTransform* screen = ScreenBuilder::Screen(layer, "WinPanel");
    ScreenBuilder::Background(*screen, UIFactory::kYellow);
    engine::Text* title = ScreenBuilder::Title(*screen, "LEVEL 1", UIFactory::kPink);

    // Decorative containers that slide in together. Top to bottom: the title, the stars (clear of the
    // title's pill), the headline, the emblem, the counters; the gauge step and the buttons take the
    // bottom quarter.
    RectTransform* emblem = UIFactory::Rect("Emblem", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 300.0f});
    ScreenBuilder::SpinningRays(*emblem, {0.0f, 0.0f}, 720.0f, {1.0f, 0.98f, 0.9f, 0.55f});
    ScreenBuilder::Emblem(*emblem, engine::Icon::Gem, {0.0f, 0.0f}, 260.0f);
    // The stars after the emblem, so its rays stay behind them.
    RectTransform* stars = UIFactory::Rect("Stars", screen, {0.5f, 0.5f}, {0.0f, 435.0f}, {800.0f, 260.0f});
    std::array<engine::Image*, WinStars::kMaxStars> starImages{};
    for (int i = 0; i < WinStars::kMaxStars; ++i) {
        // The middle star stands a little higher and larger.
        const bool middle = i == 1;
        const float size = middle ? 230.0f : 180.0f;
        // The x term puts the three stars at -210, 0 and 210. The index is also the order in which
        // LightStars lights them, from left to right.
        engine::Image* star =
            UIFactory::Image("Star" + std::to_string(i), stars, {0.5f, 0.5f},
                             {(static_cast<float>(i) - 1.0f) * 210.0f, middle ? 30.0f : -10.0f}, {size, size},
                             {1.0f, 1.0f, 1.0f, 1.0f});
        star->SetSprite(engine::IconFactory::Get(engine::Icon::Star));
        star->SetPreserveAspect(true);
        // The stars are decoration and must not catch touches.
        star->SetRaycastTarget(false);
        starImages[static_cast<size_t>(i)] = star;
    }
    RectTransform* headlineRect =
        UIFactory::Rect("Headline", screen, {0.5f, 0.5f}, {0.0f, 262.0f}, {1000.0f, 140.0f});
    engine::Text* headline =
        UIFactory::Label("Text", headlineRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 140.0f}, "PERFECT!",
                         120.0f, engine::Color::FromHex(UIFactory::kCream));
    headline->SetOutlineWidth(16.0f);
    headline->SetShadowOffset({0.0f, -10.0f});
    // A long headline shrinks from 120 down to 60 on a single line instead of wrapping.
    headline->SetAutoSizeRange(60.0f, 120.0f);
    headline->SetAutoSize(true);
    headline->SetWrap(false);
    UIParticleBurst::Look burstLook;
    burstLook.count = 14;
    burstLook.distance = 360.0f;
    UIParticleBurst* burst = UIParticleBurst::Create(emblem, burstLook);

    // The two multiplier counters.
    RectTransform* counters =
        UIFactory::Rect("Counters", screen, {0.5f, 0.5f}, {0.0f, -150.0f}, {900.0f, 150.0f});
    // The finisher counter stands at -200 and the upgrade counter at 200, each 360 wide, which
    // leaves a gap of 40 between them. Init may switch the upgrade counter off, and the finisher
    // counter then keeps its place.
    CurrencyCounter* finisher = MultiplierCounter("FinisherCounter", counters, {-200.0f, 0.0f},
                                                  engine::Icon::Trophy, UIFactory::kOrange);
    CurrencyCounter* upgrade =
        MultiplierCounter("GemUpgradeCounter", counters, {200.0f, 0.0f}, engine::Icon::Gem, UIFactory::kSky);

    // The big gain counter.
    RectTransform* gainRect =
        UIFactory::Rect("GainCounter", screen, {0.5f, 0.5f}, {0.0f, -290.0f}, {900.0f, 180.0f});
    engine::Text* gain = UIFactory::Label("Gain", gainRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 180.0f},
                                          "+0", 140.0f, engine::Color::FromHex(0x5CE1F0));
    gain->SetOutlineWidth(16.0f);
    auto* gainCounter = gainRect->gameObject().AddComponent<CurrencyCounter>();
    gainCounter->m_text = gain;
    gainCounter->m_prefix = "+";
    gainCounter->useEndLoopBurst = true;
    gainCounter->m_playCountSounds = true;
    gainCounter->m_hiddenOffset = {0.0f, -80.0f};
    gainCounter->m_useFade = true;
    gainCounter->m_canvasGroup = gainRect->gameObject().AddComponent<engine::CanvasGroup>();
    UIParticleBurst::Look gainBurst;
    gainBurst.icon = engine::Icon::Coin;
    gainCounter->m_burstParticleSystem = UIParticleBurst::Create(gainRect, gainBurst);

    // The item-unlock gauge's place, in the bottom quarter the buttons take over after it.
    RectTransform* itemGauge =
        UIFactory::Rect("ItemUnlockGauge", screen, {0.5f, 0.0f}, {0.0f, 250.0f}, {800.0f, 120.0f});
    // Parked to the left while hidden, so the gauge slides in sideways; the button row that later
    // uses the same area comes from below.
    engine::MoveFadeElement* itemGaugeMove = MoveAndFade(itemGauge, {-1100.0f, 0.0f});
    ItemUnlockGauge* itemUnlockGauge = ItemUnlockGauge::Create(itemGauge, {0.5f, 0.5f}, {0.0f, 0.0f});

    // The skin collectible icon.
    RectTransform* skin =
        UIFactory::Rect("SkinCollectibleIcon", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {340.0f, 340.0f});
    ScreenBuilder::SpinningRays(*skin, {0.0f, 0.0f}, 820.0f, {1.0f, 0.9f, 0.95f, 0.6f});
    ScreenBuilder::Emblem(*skin, engine::Icon::Chest, {0.0f, 0.0f}, 320.0f, {1.0f, 0.8f, 0.9f, 0.9f});
    engine::MoveFadeElement* skinMove = MoveAndFade(skin, {0.0f, -200.0f});

    // The button row with the multiplier gauge above it.
    RectTransform* row = UIFactory::Rect("Buttons", screen, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 900.0f});
    engine::MoveFadeElement* rowMove = MoveAndFade(row, {0.0f, -700.0f});

    RectTransform* gaugeRect =
        UIFactory::Rect("RewardGauge", row, {0.5f, 0.0f}, {0.0f, 430.0f}, {1000.0f, 170.0f});
    static constexpr int kValues[] = {2, 3, 4, 5, 6};
    static constexpr unsigned kColors[] = {UIFactory::kBlue, UIFactory::kGreen, UIFactory::kOrange,
                                           UIFactory::kPink, UIFactory::kPurple};
    auto* gauge = gaugeRect->gameObject().AddComponent<RewardGaugeMultiplier>();
    // Four thresholds cut the 0 to 1 ratio into five bands. The multiplier array beside it must
    // hold one value more than this one, in the same order from the lowest ratio up.
    gauge->m_ratioStepValuesArray = {0.2f, 0.4f, 0.6f, 0.8f};
    gauge->m_multiplierValueArray = {6, 5, 4, 3, 2};
    std::vector<engine::CanvasGroup*> veils;
    // The inner veil is a tray behind the segments, so the gauge reads as live whether it shows or not.
    engine::Image* veil = UIFactory::Image("InnerBlackVeil", gaugeRect, {0.5f, 0.5f}, {0.0f, -20.0f},
                                           {1030.0f, 140.0f}, UIFactory::Ink(0.3f));
    veil->SetCornerRadius(45.0f);
    veils.push_back(veil->gameObject().AddComponent<engine::CanvasGroup>());
    // Draws the segments from left to right while the gauge's arrays run from right to left.
    // kValues is therefore m_multiplierValueArray reversed, and a change to one needs the same
    // change in the other or the labels stop matching the payout.
    for (int i = 0; i < 5; ++i) {
        // Ratio 1 is the start (left end): the highest values sit where the ratio is lowest, on the right.
        const int value = kValues[i];
        // Centres run from -400 to 400 in steps of 200. A segment is 192 wide, so 8 units stay
        // free between neighbours, and the outer edges at 496 lie just beyond the cursor's reach
        // of 480.
        const float x = -400.0f + 200.0f * static_cast<float>(i);
        engine::Image* segment =
            UIFactory::Card("Segment" + std::to_string(i), gaugeRect, {0.5f, 0.5f}, {x, -20.0f},
                            {192.0f, 110.0f}, engine::Color::FromHex(kColors[i]));
        engine::Text* label = UIFactory::Label(&segment->rectTransform(), "X" + std::to_string(value), 64.0f);
        (void)label;
        // Index 0 is the lowest ratio, the right end.
        gauge->m_multiplierTextRectArray.insert(gauge->m_multiplierTextRectArray.begin(),
                                                &segment->rectTransform());
    }
    engine::Image* gaugeVeil = UIFactory::Image("BlackVeil", gaugeRect, {0.5f, 0.5f}, {0.0f, -20.0f},
                                                {1000.0f, 110.0f}, UIFactory::Ink(0.35f));
    gaugeVeil->SetCornerRadius(30.0f);
    // This veil starts off; the gauge gets it through m_blackVeilGO and controls it from there.
    gaugeVeil->gameObject().SetActive(false);
    // The cursor: a pivot the sweep moves and tilts, holding an arrow that points down at the segments.
    RectTransform* cursor =
        UIFactory::Rect("Cursor", gaugeRect, {0.5f, 0.5f}, {-480.0f, 75.0f}, {90.0f, 90.0f});
    engine::Image* arrow = UIFactory::Image("Arrow", cursor, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f},
                                            engine::Color::FromHex(UIFactory::kCream));
    arrow->SetSprite(engine::IconFactory::Get(engine::Icon::ArrowUp));
    arrow->SetPreserveAspect(true);
    // The icon set's up arrow is turned half round to point down. It is the child that is turned,
    // since the sweep sets the rotation of the cursor itself.
    arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    gauge->m_cursorRectTfm = cursor;
    gauge->m_startRot = {0.0f, 0.0f, -20.0f};
    gauge->m_xLocalPoses = {-480.0f, 480.0f};
    gauge->m_yLocalPoses = {75.0f, 95.0f};
    gauge->m_blackVeilGO = &gaugeVeil->gameObject();

    // The three claim buttons share one place in the row, so no two of them may be active
    // together. SetCorrectBtns switches them all off and then turns on the one that applies.
    PushButton* rvButton = ClaimButton("WinPanel_RVMultiplyCollectBtn", row, {0.0f, 200.0f},
                                       UIFactory::kGreen, engine::Icon::Video, "CLAIM");
    rvButton->SetAdButton(true);
    rvButton->SetBouncing(true);
    PushButton* fakeButton = ClaimButton("WinPanel_FakeRVMultiplyCollectBtn", row, {0.0f, 200.0f},
                                         UIFactory::kGreen, engine::Icon::Gem, "FREE CLAIM");
    fakeButton->SetBouncing(true);
    PushButton* normalButton = ClaimButton("WinPanel_normalCollectBtn", row, {0.0f, 200.0f},
                                           UIFactory::kGreen, engine::Icon::Gem, "CLAIM");
    normalButton->SetBouncing(true);
    PushButton::Look noThanks;
    noThanks.label = "NO THANKS";
    noThanks.color = UIFactory::kBlue;
    noThanks.size = {440.0f, 120.0f};
    noThanks.fontSize = 60.0f;
    PushButton* noThanksButton =
        PushButton::Create("WinPanel_noThanksBtn", row, {0.5f, 0.0f}, {0.0f, 60.0f}, noThanks);
    // The gauge is given both buttons that pay its multiplier; the plain claim is left out because
    // it ignores the gauge.
    gauge->m_rewardPushBtnArray = {rvButton, fakeButton};

    // Until Init picks the offer only the plain collect is up.
    rvButton->gameObject().SetActive(false);
    fakeButton->gameObject().SetActive(false);
    noThanksButton->gameObject().SetActive(false);
    gaugeRect->gameObject().SetActive(false);

    // Made after the other children of the screen, so that it lies over them and can catch their
    // touches.
    engine::GameObject* blocker = ClickBlocker::Create(*screen);

    auto* panel = screen->gameObject().AddComponent<WinPanel>();
    panel->SetBlockClickGO(blocker);
    panel->m_levelText = title;
    panel->m_burstPS = burst;
    // Init hides these three together and ShowSequence slides them in together. Their offsets
    // differ, so over the same time the emblem travels 1200 units while the stars travel 500.
    panel->m_otherContainerDisplayArray = {MoveAndFade(stars, {0.0f, 500.0f}),
                                           MoveAndFade(headlineRect, {0.0f, 700.0f}),
                                           MoveAndFade(emblem, {0.0f, 1200.0f})};
    panel->m_starImages = starImages;
    panel->m_headlineText = headline;
    panel->m_newFinisherCounterParent = &counters->gameObject();
    // The index has a meaning: Init and ShowSequence treat 0 as the finisher multiplier and 1 as
    // the gem upgrade.
    panel->m_counterDisplayArray[0] = finisher;
    panel->m_counterDisplayArray[1] = upgrade;
    panel->m_currencyGainCounterDisplay = gainCounter;
    panel->m_itemUnlockGaugeMoveAndFade = itemGaugeMove;
    panel->m_itemUnlockManager = itemUnlockGauge;
    panel->m_skinCollectibleIcon = skinMove;
    panel->m_btnContainerMove = rowMove;
    panel->m_normalCollectBtn = normalButton;
    panel->m_RVMultiplyCollectBtn = rvButton;
    panel->m_FakeRVMultiplyCollectBtn = fakeButton;
    panel->m_noThanksBtn = noThanksButton;
    panel->m_RVMultiplierManager = gauge;
    panel->m_RVMultiplierInnerBlackVeilArray = veils;
    return panel;
}

void WinPanel::Awake() {
    AUIPanel::Awake();
    m_newFinisherCounterParent->SetActive(true);
    m_subscriptions += m_normalCollectBtn->onClick.Connect<&WinPanel::OnNormalCollectBtnClick>(this);
    m_subscriptions += m_RVMultiplyCollectBtn->onClick.Connect<&WinPanel::OnRVMultiplyCollectBtnClick>(this);
    m_subscriptions +=
        m_FakeRVMultiplyCollectBtn->onClick.Connect<&WinPanel::OnFakeRVMultiplyCollectBtnClick>(this);
    m_subscriptions += m_noThanksBtn->onClick.Connect<&WinPanel::OnNoThanksBtnClick>(this);
    // The callback holds a plain this pointer and is not part of m_subscriptions, so OnDestroy has
    // to clear it by hand.
    m_RVMultiplyCollectBtn->onInteractableChangeAction = [this](bool interactable) {
        OnRVMultiplyInteractableChange(interactable);
    };
    m_subscriptions +=
        m_RVMultiplierManager->onMultiplierUpdateAction.Connect<&WinPanel::OnMultiplierUpdate>(this);
    // These two events are static and can be raised by a gauge or popup this panel is not waiting
    // for. The handlers check m_waitingForItemGauge and m_waitingForGpePopup before they act.
    m_subscriptions += ItemUnlockGauge::onAnimationFinishAction.Connect<&WinPanel::OnItemGaugeFinished>(this);
    m_subscriptions += GpeUnlockPopup::onPopupClosedAction.Connect<&WinPanel::OnGpePopupClosed>(this);
}

void WinPanel::OnDestroy() {
    // Cleared first, so a later change of the button's state cannot call into a destroyed panel.
    m_RVMultiplyCollectBtn->onInteractableChangeAction = nullptr;
    AUIPanel::OnDestroy();
}

// True until the free multiplier has been used once, as recorded in the player's data. The click
// on the free button sets that record, so from then on the same question answers false and the
// video offer takes its place.
bool WinPanel::isFreeMultiplierOffered() const {
    return ApplicationManager::isInitialized() && appConfig().enableFakeRV &&
           !ApplicationManager::datas().fakeRVclaimMultiplierUsed();
}

void WinPanel::SetBlockClick(bool active) {
    ClickBlocker::SetActive(m_blockClickGO, active);
}

void WinPanel::SetVeilsAlpha(float alpha) {
    for (engine::CanvasGroup* veil : m_RVMultiplierInnerBlackVeilArray)
        if (veil)
            veil->SetAlpha(alpha);
}

// --- set-up ---

void WinPanel::Init(uint64_t gemCount) {
    // Sequences left from an earlier show must end before the reset, or they would go on changing
    // counters and buttons that are being set up again. The gauge runs its own sequences, so it is
    // stopped separately.
    StopAllSequences();
    m_RVMultiplierManager->StopAllSequences();
    m_RVMultiplierManager->PauseLoop();
    m_RVMultiplierManager->ResetCursor();
    m_hasCollectedRVReward = false;
    m_showBonusCardPanelOnHide = false;
    m_noThanksPending = false;
    m_paidCurrency = 0;
    const bool live = ApplicationManager::isInitialized();
    const GameSettings& settings = ApplicationManager::gameSettings();

    // Everything hidden at once.
    for (engine::MoveFadeElement* container : m_otherContainerDisplayArray)
        container->Hide(0.0f);
    m_counterDisplayArray[0]->SetVisible(false, true);
    m_counterDisplayArray[0]->SetCurrencyInstant(0.0f, "X", false, "0.0");
    // Whether this counter is active is read again in ShowSequence, which skips its step when
    // upgraders are off.
    m_counterDisplayArray[1]->gameObject().SetActive(settings.useUpgraders);
    m_counterDisplayArray[1]->SetVisible(false, true);
    m_counterDisplayArray[1]->SetCurrencyInstant(0.0f, "X", false, "0.0");
    m_currencyGainCounterDisplay->SetCurrencyInstant(uint64_t{0}, "+");
    if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
        m_currencyGainCounterDisplay->SetVisible(false, true);
    m_itemUnlockGaugeMoveAndFade->Hide(0.0f);
    m_skinCollectibleIcon->Hide(0.0f);
    m_skinCollectibleIcon->gameObject().SetActive(false);
    m_btnContainerMove->Hide(0.0f);

    SetBlockClick(false);
    if (UIManager() && UIManager()->GetTopCanvas<MoneyTopCanvas>())
        UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    const int32_t levelDone = live ? gameData().totalLevelDoneCount() : 1;
    m_levelText->SetText("LEVEL " + std::to_string(levelDone));
    const Level* runLevel = GameManager::LiveLevel();
    // Without a live level there are no figures to judge, and the panel shows full stars.
    m_stars = runLevel ? WinStars::StarsFor(WinStars::FiguresOf(*runLevel)) : WinStars::kMaxStars;
    m_headlineText->SetText(WinStars::HeadlineFor(m_stars));
    for (size_t i = 0; i < m_starImages.size(); ++i)
        SetStarLit(i, false);

    // The veil over the gauge is clear when the multiplier is free and opaque when it costs a
    // video.
    SetVeilsAlpha(isFreeMultiplierOffered() ? 0.0f : 1.0f);

    // The item the unlock gauge works toward, kept between wins until it is unlocked.
    m_itemGaugeActive = false;
    if (live) {
        GameDatas& datas = gameData();
        if (datas.HasRandomUnlockableContentRemaining()) {
            // Draws again until the item is one the player lacks; the check above makes sure some
            // item is left to find. An item kept from an earlier win passes at once if it is still
            // locked. The null test stands first so that no empty pointer is looked up.
            while (!m_currentGaugeUnlockableReward || datas.IsContentUnlocked(m_currentGaugeUnlockableReward))
                m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
        } else {
            m_currentGaugeUnlockableReward = nullptr;
        }
        // During early fast progression the element popup takes the gauge's turn. The reward
        // chosen above is kept all the same, since AfterGpeUnlockPopup may bring the gauge in
        // later.
        const bool fastEarly =
            settings.isFastProgression && datas.progressionStepIndex() < kFastProgressionGaugeStep;
        m_itemGaugeActive = m_itemUnlockManager && m_currentGaugeUnlockableReward &&
                            appConfig().enableWinPanelUnlockItemGauge && !fastEarly;
        m_gemMultiplier = datas.currentGemUpgradeLevel();
        // Counts the raw gems of the run, before the floor and the multipliers, and holds at the
        // type's limit instead of wrapping.
        if (datas.missionUnlocked())
            datas.SetDailySessionSoftCurrencyGained(
                engine::saturating::Add(datas.dailySessionSoftCurrencyGained(), gemCount));
    }
    m_itemUnlockGaugeMoveAndFade->gameObject().SetActive(m_itemGaugeActive);
    // Cleared so that an end event belonging to an earlier show cannot push this one forward.
    m_waitingForItemGauge = false;
    m_waitingForGpePopup = false;
    if (m_itemGaugeActive)
        m_itemUnlockManager->SetInstantInitValue(m_currentGaugeUnlockableReward);

    // This has to be set before the next two calls: SetCorrectBtns prints it, and ShowSequence
    // takes it as the base for the multipliers.
    m_collectedCurrency = FloorGems(gemCount, settings.gemCollectedPerHeadCleaned);
    SetCorrectBtns();
    StartSequence(ShowSequence(gemCount));
}

// Resets the whole row before choosing, so no button from an earlier win stays up. "No thanks" is
// switched off in every case and comes back through the timer in Update.
void WinPanel::SetCorrectBtns() {
    const std::string amount = std::to_string(m_collectedCurrency);
    m_normalCollectBtn->SetText(amount);
    m_RVMultiplyCollectBtn->SetText(amount);
    m_FakeRVMultiplyCollectBtn->SetText(amount);
    for (PushButton* button :
         {m_normalCollectBtn, m_RVMultiplyCollectBtn, m_FakeRVMultiplyCollectBtn, m_noThanksBtn})
        button->gameObject().SetActive(false);
    m_RVMultiplierManager->gameObject().SetActive(false);

    const bool adsEnabled = ApplicationManager::isInitialized() && appConfig().enableAds;
    // Without ads there is no video to offer, so the plain claim stands alone and the gauge stays
    // off. ButtonsStep then finds neither multiplier button active and leaves the cursor still.
    if (m_showSimpleCollectOnly || !adsEnabled) {
        m_normalCollectBtn->gameObject().SetActive(true);
        return;
    }
    m_RVMultiplierManager->gameObject().SetActive(true);
    // Video and free claim exclude each other, and both use the gauge.
    const bool free = isFreeMultiplierOffered();
    m_RVMultiplyCollectBtn->gameObject().SetActive(!free);
    m_FakeRVMultiplyCollectBtn->gameObject().SetActive(free);
    // The button's own state (a video to show), not its row's: the row is still hidden and not clickable
    // here, and a veil put up for that would stay, as the button's own state does not change when the row
    // slides in.
    if (!free)
        m_RVMultiplierManager->OnRVMultiplyInteractableChange(!m_RVMultiplyCollectBtn->AdButton() ||
                                                              m_RVMultiplyCollectBtn->isAdAvailable());
}

// --- show sequence ---

engine::Sequence WinPanel::ShowSequence(uint64_t gemCount) {
    (void)gemCount;
    // Shows the amount before multipliers first, then the multipliers one after the other, then
    // counts up to the final amount. The player thus sees where the gain comes from. The last
    // lines choose a single next step, which keeps two chains from running at once.
    const GameSettings& settings = ApplicationManager::gameSettings();
    if (UIManager() && UIManager()->GetTopCanvas<MoneyTopCanvas>())
        UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    // Kept apart because m_collectedCurrency is overwritten below; the multipliers must be applied
    // to the base amount, and once.
    const int32_t floored = m_collectedCurrency;
    m_currencyGainCounterDisplay->SetCurrencyInstant(static_cast<uint64_t>(floored), "+");
    if (!m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
        m_currencyGainCounterDisplay->SetVisible(true, true);
    // When the tween is not used, the gauge is put in place here without a slide, and
    // ItemGaugeStep then skips its own Show.
    if (m_itemGaugeActive && !m_itemGaugeUseTweenInAdditionToAnimatorShow)
        m_itemUnlockGaugeMoveAndFade->Show(0.0f);
    co_await engine::Seconds(kPanelWait);

    if (m_burstPS)
        m_burstPS->Play();
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Fanfare, 0.8f);
    for (engine::MoveFadeElement* container : m_otherContainerDisplayArray)
        container->Show(kSlide);
    // Runs beside this sequence and is not awaited, so the stars light while the counters appear.
    StartSequence(LightStars());
    const Level* level = GameManager::LiveLevel();
    // With no live level the neutral 1.0 leaves the amount as it is.
    const float finisherMultiplier = level ? level->currentMultiplier : 1.0f;
    if (m_newFinisherCounterParent->activeSelf()) {
        co_await engine::Seconds(m_counterDisplayShowDelay);
        m_counterDisplayArray[0]->SetVisible(true);
        m_counterDisplayArray[0]->UpdateDisplay(finisherMultiplier, "X", -1.0f, false, "0.0");
        co_await engine::Seconds(m_counterDisplayFrq);
        // The upgrade counter may have been switched off in Init; its value would then be
        // meaningless on screen.
        if (m_counterDisplayArray[1]->gameObject().activeSelf()) {
            m_counterDisplayArray[1]->SetVisible(true);
            m_counterDisplayArray[1]->UpdateDisplay(m_gemMultiplier, "X", -1.0f, false, "0.0");
        }
    }
    if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow) {
        co_await engine::Seconds(m_currencyGainCounterShowDelay);
        m_currencyGainCounterDisplay->SetVisible(true);
    }

    // The gem-value upgrade multiplies the payout as its counter shows (only while upgrades are on).
    const float gemValueFactor = settings.useUpgraders ? m_gemMultiplier : 1.0f;
    // A base of 100 with finisher 1.5 and upgrade 1.2 becomes 180. From here on the field holds
    // the final amount, which the claims and the gauge labels read.
    m_collectedCurrency = ApplyFinisherMultiplier(floored, finisherMultiplier, gemValueFactor);
    m_currencyGainCounterDisplay->UpdateDisplay(static_cast<uint64_t>(std::max(0, m_collectedCurrency)), "+",
                                                settings.defaultCounterGainTimer, true, "0");
    // A fixed wait, not tied to defaultCounterGainTimer: with a longer counter timer the next step
    // begins while the number is still running.
    co_await engine::Seconds(kAfterGainCount);

    // The order sets the priority: the element popup, then the item gauge, then the skin, then the
    // buttons. The skin is not lost when an earlier branch is taken, because ContinueAfterGauge
    // asks for it again.
    if (FastProgressionStepDue()) {
        OpenGpeUnlockPopup();
    } else if (m_itemGaugeActive) {
        StartSequence(ItemGaugeStep());
    } else if (SkinStepDue()) {
        StartSequence(SkinStep());
    } else {
        StartSequence(ButtonsStep());
    }
}

// --- stars ---

void WinPanel::SetStarLit(size_t index, bool lit) {
    // An index past the end is treated like an empty slot, so callers need no check of their own.
    engine::Image* star = index < m_starImages.size() ? m_starImages[index] : nullptr;
    if (!star)
        return;
    // An unearned star stays as a dark socket, so the count reads at a glance.
    star->SetColor(lit ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.35f, 0.3f, 0.45f, 0.55f));
}

// Reads the state back from the colour: a lit star has alpha 1, a socket 0.55. A change to the
// colours in SetStarLit has to keep that difference.
bool WinPanel::isStarLit(size_t index) const {
    return index < m_starImages.size() && m_starImages[index] && m_starImages[index]->color().a >= 1.0f;
}

// The earned stars light one after the other, each with a pop, once the containers have slid in.
engine::Sequence WinPanel::LightStars() {
    // With a slide of 0.4 s and a gap of 0.25 s, the stars light at 0.4, 0.65 and 0.9 s. The pop
    // rises with them, at pitch 1.0, 1.15 and 1.3.
    co_await engine::Seconds(kSlide);
    for (size_t i = 0; i < m_starImages.size() && static_cast<int>(i) < m_stars; ++i) {
        SetStarLit(i, true);
        if (m_starImages[i])
            engine::Tweens::PunchScale(m_starImages[i]->transform(), engine::Vector3(0.35f), 0.4f, 4, 0.5f);
        engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Pop, 0.7f,
                                                 1.0f + 0.15f * static_cast<float>(i));
        co_await engine::Seconds(kStarGap);
    }
}

// --- fast progression: the next gameplay element fills up instead of the item gauge ---

bool WinPanel::FastProgressionStepDue() const {
    // Asks for the step index afresh, where Init stored its own answer, so both see the same rule
    // but may see it at different moments.
    return ApplicationManager::isInitialized() && ApplicationManager::gameSettings().isFastProgression &&
           gameData().progressionStepIndex() < kFastProgressionGaugeStep;
}

void WinPanel::OpenGpeUnlockPopup() {
    GpeUnlockPopup* popup = UIManager() ? UIManager()->OpenPopup<GpeUnlockPopup>() : nullptr;
    // When no popup opens, no close event will come, so the chain is carried on here or the panel
    // would wait without buttons.
    if (!popup) {
        AfterGpeUnlockPopup();
        return;
    }
    // The sequence goes on from onPopupClosedAction.
    m_waitingForGpePopup = true;
    // The flag is already up, so a close raised from within Init would still be noticed.
    popup->Init();
}

void WinPanel::OnGpePopupClosed() {
    if (!m_waitingForGpePopup)
        return;
    // Lowered before going on, so a second close event cannot start the next step twice.
    m_waitingForGpePopup = false;
    AfterGpeUnlockPopup();
}

// The item gauge comes in after the element popup when there is an item to work toward; otherwise the
// panel goes straight on.
void WinPanel::AfterGpeUnlockPopup() {
    m_itemGaugeActive = m_itemUnlockManager && m_currentGaugeUnlockableReward;
    // Init may have left the gauge's container switched off, so it is activated here before the
    // gauge is filled in and shown.
    m_itemUnlockGaugeMoveAndFade->gameObject().SetActive(m_itemGaugeActive);
    if (m_itemGaugeActive) {
        m_itemUnlockManager->SetInstantInitValue(m_currentGaugeUnlockableReward);
        StartSequence(ItemGaugeStep());
    } else {
        ContinueAfterGauge();
    }
}

// Due when a skin was picked up in this level and a ToothBrush item is still left to win; without
// one, the popup would have nothing to give.
bool WinPanel::SkinStepDue() const {
    const Level* level = GameManager::LiveLevel();
    return level && level->skinCollected && ApplicationManager::isInitialized() &&
           gameData().HasRandomUnlockableContentRemaining(UnlockableContentType::ToothBrush);
}

// Ends without starting a next step. The chain goes on from OnItemGaugeFinished once the gauge
// raises its event.
engine::Sequence WinPanel::ItemGaugeStep() {
    co_await engine::Seconds(m_itemGaugeShowDelay);
    if (m_itemGaugeUseTweenInAdditionToAnimatorShow)
        m_itemUnlockGaugeMoveAndFade->Show(kGaugeSlide);
    co_await engine::Seconds(m_itemGaugeUpdateDelay);
    // The gauge reports its end through onAnimationFinishAction.
    m_waitingForItemGauge = true;
    // Called after the flag is set, so even an animation that ends at once is not missed.
    m_itemUnlockManager->AnimateGauge();
}

void WinPanel::OnItemGaugeFinished(bool completed) {
    if (!m_waitingForItemGauge)
        return;
    // Lowered first, so one animation leads to one next step, whatever event follows.
    m_waitingForItemGauge = false;
    AfterItemGauge(completed);
}

void WinPanel::OpenItemUnlockPopup(const UnlockableContent* content) {
    AUIManager* ui = UIManager();
    // Without a manager or a popup this returns quietly, and the calling step goes on to the
    // buttons.
    if (!ui)
        return;
    if (ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>()) {
        popup->Init(ClaimType::Shop, content, dynamic_cast<MainSceneUIManager*>(ui), false, false);
        engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Fanfare, 0.7f, 1.25f);
    }
}

void WinPanel::AfterItemGauge(bool completed) {
    // A full gauge gives its item away. Clearing the pointer makes the next Init draw a new goal;
    // an unfinished gauge keeps the same item for the next win.
    if (completed && m_currentGaugeUnlockableReward) {
        OpenItemUnlockPopup(m_currentGaugeUnlockableReward);
        m_currentGaugeUnlockableReward = nullptr;
    }
    ContinueAfterGauge();
}

// Both the gauge path and the popup path come through here, so the skin check is made in one place
// for them.
void WinPanel::ContinueAfterGauge() {
    if (SkinStepDue())
        StartSequence(SkinStep());
    else
        StartSequence(ButtonsStep());
}

engine::Sequence WinPanel::SkinStep() {
    if (m_itemGaugeHideOnFinish && m_itemUnlockGaugeMoveAndFade->gameObject().activeSelf()) {
        co_await engine::Seconds(0.5f);
        m_itemUnlockGaugeMoveAndFade->Hide(kGaugeSlide);
    }
    co_await engine::Seconds(0.5f);
    // A full gauge may have just opened the same type of popup that this step needs, so the step
    // waits until the player has closed it. The popup is looked up anew each frame, which copes
    // with it disappearing meanwhile.
    while (UIManager() && UIManager()->GetPopup<ItemUnlockPopup>() &&
           UIManager()->GetPopup<ItemUnlockPopup>()->isShown())
        co_await engine::NextFrame();
    m_skinCollectibleIcon->gameObject().SetActive(true);
    m_skinCollectibleIcon->Show(kSlide);
    co_await engine::Seconds(kSkinWait);
    if (ApplicationManager::isInitialized())
        OpenItemUnlockPopup(
            gameData().SelectRandomUnlockableContent(UnlockableContentType::ToothBrush, 0).first);
    // Waits a fixed time and not for the popup to close: the icon leaves and the buttons start
    // their entry behind the popup.
    co_await engine::Seconds(kSkinPopupWait);
    m_skinCollectibleIcon->Hide(kSlide);
    StartSequence(ButtonsStep());
}

// The last step of the chain, reached from each path. The gauge leaves first when
// m_itemGaugeHideOnFinish is set, since the button row takes the same area.
engine::Sequence WinPanel::ButtonsStep() {
    if (m_itemGaugeHideOnFinish && m_itemUnlockGaugeMoveAndFade->gameObject().activeSelf()) {
        co_await engine::Seconds(0.5f);
        m_itemUnlockGaugeMoveAndFade->Hide(kGaugeSlide);
    }
    co_await engine::Seconds(m_btnContainerShowDelay);
    SetBlockClick(false);
    m_btnContainerMove->Show(kSlide);
    const bool adsEnabled = ApplicationManager::isInitialized() && appConfig().enableAds;
    // The delayed refusal makes sense just beside a video offer. A free multiplier or a plain
    // claim has nothing to refuse, so no timer is started.
    if (!isFreeMultiplierOffered() && !m_showSimpleCollectOnly && adsEnabled) {
        m_noThanksPending = true;
        m_noThanksTimer = kNoThanksDelay;
    }
    // The cursor runs when one of the multiplier buttons is up; a plain claim has no gauge to
    // sweep.
    if (m_RVMultiplyCollectBtn->gameObject().activeSelf() ||
        m_FakeRVMultiplyCollectBtn->gameObject().activeSelf())
        m_RVMultiplierManager->StartCursorLoop();
}

void WinPanel::Update() {
    // The countdown stands still while clicks are blocked, so the refusal does not appear in the
    // middle of a payout or a blocked moment.
    if (!m_noThanksPending || !CanClick())
        return;
    m_noThanksTimer -= engine::Time::DeltaTime();
    if (m_noThanksTimer <= 0.0f) {
        // Dropped before the button is shown, so it appears once per offer.
        m_noThanksPending = false;
        m_noThanksBtn->gameObject().SetActive(true);
        m_noThanksBtn->Show(0.3f);
    }
}

// --- the gauge and the offer ---

void WinPanel::OnMultiplierUpdate() {
    // Follows the cursor: a collected amount of 38 under X4 labels both buttons 152. Both get the
    // text although one is shown, so neither can carry an old value.
    const float product = static_cast<float>(m_collectedCurrency) *
                          static_cast<float>(m_RVMultiplierManager->currentMultiplier);
    const std::string label = std::to_string(static_cast<int64_t>(product));
    m_RVMultiplyCollectBtn->SetText(label);
    m_FakeRVMultiplyCollectBtn->SetText(label);
}

// The state of the video button matters to the gauge only while that button is the one on offer.
// With the free claim up, a missing video must not dim the gauge.
void WinPanel::OnRVMultiplyInteractableChange(bool interactable) {
    if (m_RVMultiplyCollectBtn->gameObject().activeSelf() &&
        !m_FakeRVMultiplyCollectBtn->gameObject().activeSelf())
        m_RVMultiplierManager->OnRVMultiplyInteractableChange(interactable);
}

void WinPanel::OnRVMultiplyCollectBtnClick() {
    if (!CanClick())
        return;
    // Stopped before the video is asked for, so the multiplier that was under the cursor at the
    // click is the one paid later.
    m_RVMultiplierManager->StopLoopOnClick();
    // The video can outlast the panel; the handle then yields null and the result is dropped.
    engine::Handle<WinPanel> self(this);
    auto callback = [self](RewardedVideoEvent event) {
        if (WinPanel* panel = self.Get())
            panel->OnRewardedVideo(event);
    };
    // A request function set from outside takes the place of the scene's video, and the scene is
    // not asked as well.
    if (requestRewardedVideo) {
        requestRewardedVideo(callback, kRewardedVideoLocation);
        return;
    }
    if (auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager))
        scene->ShowRewardedVideo(callback, kRewardedVideoLocation);
}

// The payout depends on the reward event alone. A failure opens the panel for clicks again so the
// player can choose another way; other events change nothing here.
void WinPanel::OnRewardedVideo(RewardedVideoEvent event) {
    if (event == RewardedVideoEvent::Rewarded)
        TakeGaugeOffer(m_RVMultiplyCollectBtn);
    else if (event == RewardedVideoEvent::Failed)
        SetBlockClick(false);
}

void WinPanel::OnFakeRVMultiplyCollectBtnClick() {
    if (!CanClick())
        return;
    m_RVMultiplierManager->StopLoopOnClick();
    // Recorded at the click, before the payout runs, so the free claim is spent even if the payout
    // is cut short.
    if (ApplicationManager::isInitialized())
        ApplicationManager::datas().SetFakeRVclaimMultiplierUsed(true);
    TakeGaugeOffer(m_FakeRVMultiplyCollectBtn);
}

// Shared by the video and the free claim, so both count as a collected reward when OpenNextPanel
// decides about the bonus cards.
void WinPanel::TakeGaugeOffer(PushButton* button) {
    m_hasCollectedRVReward = true;
    SetVeilsAlpha(0.0f);
    m_RVMultiplierManager->alreadyClicked = true;
    const float amount =
        static_cast<float>(GaugePayout(m_collectedCurrency, m_RVMultiplierManager->currentMultiplier));
    // The old sequences are stopped before the payout starts, because afterwards the same call
    // would stop the payout too.
    StopAllSequences();
    StartSequence(CollectWithButton(button, amount, true));
}

void WinPanel::OnNormalCollectBtnClick() {
    if (!CanClick())
        return;
    // Records a simple collect, which OpenNextPanel may answer with bonus cards.
    m_hasCollectedRVReward = false;
    StopAllSequences();
    StartSequence(CollectWithButton(m_normalCollectBtn, static_cast<float>(m_collectedCurrency), false));
}

void WinPanel::OnNoThanksBtnClick() {
    if (!CanClick())
        return;
    m_hasCollectedRVReward = false;
    // A refusal leaves the gauge without a winner, so its loop is paused here, before the panel's
    // own sequences are stopped.
    m_RVMultiplierManager->PauseLoop();
    StopAllSequences();
    StartSequence(PlainPayout());
}

// --- payouts ---

engine::Sequence WinPanel::CollectWithButton(PushButton* button, float amount, bool afterVideo) {
    // Cancels a refusal that has not appeared yet and blocks clicks before the first wait, so the
    // same win cannot be claimed twice.
    m_noThanksPending = false;
    SetBlockClick(true);
    if (afterVideo)
        co_await engine::Seconds(kBeforeGaugeCollect);
    m_paidCurrency = engine::saturating::FromFloat<uint64_t>(amount);
    if (ApplicationManager::isInitialized()) {
        // The cap is applied before the money is added, so m_paidCurrency holds the sum that was
        // handed over. The currency is credited before the countdown starts; what follows is
        // display.
        m_paidCurrency = ApplicationManager::datas().CappedSoftGain(m_paidCurrency);
        ApplicationManager::AddSoftCurrency(m_paidCurrency);
    }
    const float timer = ApplicationManager::gameSettings().defaultCounterGainTimer;
    float remaining = timer;
    // Each turn waits for a frame and then takes off that frame's time. The turn that passes zero
    // leaves before writing, and the line after the loop sets the final "0". With a timer of 0 the
    // loop is skipped.
    while (remaining > 0.0f) {
        co_await engine::NextFrame();
        remaining -= engine::Time::DeltaTime();
        if (remaining < 0.0f)
            break;
        button->SetText(std::to_string(CountDownValue(amount, remaining, timer)));
    }
    button->SetText("0");
    co_await engine::Seconds(kAfterCollect);
    OpenNextPanel();
}

// Pays the amount without the gauge's multiplier. The countdown runs on the large gain counter
// instead of on a button, because the refusal button shows no amount.
engine::Sequence WinPanel::PlainPayout() {
    m_noThanksPending = false;
    SetBlockClick(true);
    co_await engine::Seconds(kBeforeGaugeCollect);
    // A negative amount is raised to 0, since as an unsigned number it would turn into a huge
    // payout.
    m_paidCurrency = static_cast<uint64_t>(std::max(0, m_collectedCurrency));
    if (ApplicationManager::isInitialized()) {
        m_paidCurrency = ApplicationManager::datas().CappedSoftGain(m_paidCurrency);
        ApplicationManager::AddSoftCurrency(m_paidCurrency);
    }
    const float timer = ApplicationManager::gameSettings().defaultCounterGainTimer;
    m_currencyGainCounterDisplay->UpdateDisplay(uint64_t{0}, "+", timer, true, "0");
    // The counter runs by itself, so the sequence waits the same time before it adds the closing
    // pause.
    co_await engine::Seconds(timer);
    co_await engine::Seconds(kAfterCollect);
    OpenNextPanel();
}

// --- ways on ---

void WinPanel::OpenNextPanel() {
    // The configuration is read just when the application is live; otherwise the test ends early
    // and the way leads to the menu.
    const bool live = ApplicationManager::isInitialized();
    if (!live || !appConfig().enableBonusCardPanel) {
        GoBackToMainMenu();
        return;
    }
    // With this setting on, bonus cards are kept for players who took the plain amount; a
    // multiplied claim goes straight to the menu.
    if (m_hasCollectedRVReward && gameConfig().bonusCardAppearOnlyAfterSimpleCollect) {
        GoBackToMainMenu();
        return;
    }
    m_showBonusCardPanelOnHide = true;
    StartSequence(HideThenBonusCards());
}

engine::Sequence WinPanel::HideThenBonusCards() {
    m_RVMultiplierManager->StopAllSequences();
    m_btnContainerMove->Hide(kSlide);
    co_await engine::Seconds(kHideWait);
    // Fetched before Hide, while the panel is still up, and used afterwards to open the next one.
    AUIManager* ui = UIManager();
    Hide(true);
    // Init clears the flag, so a panel set up again during the wait does not bring up the cards.
    if (!ui || !m_showBonusCardPanelOnHide)
        co_return;
    if (gameConfig().useRevealedCardBonus)
        ui->OpenPanel<RevealedBonusCardPanel>(true, false);
    else
        ui->OpenPanel<BonusCardsPanel>(true, false);
}

void WinPanel::GoBackToMainMenu() {
    // With no main scene manager found for this panel, the call does nothing and the panel stays
    // as it is.
    if (MainSceneUIManager* ui = MainSceneUIManager::Of(*this))
        ui->GoBackToMainMenu(*this);
}

} // namespace game
