/*
 * Builds the two upgrade cards, matches their buttons to level and balance, and carries out the
 * purchases. A click leads either to a payment or to a rewarded video, and both routes end in
 * RaiseLevel, which stores the level, saves, refreshes the buttons and plays the feedback. Gem and
 * fever run through the same code and differ only in the Kind passed along. Nothing here polls the
 * balance, so UpdateBtnStatus has to be called again when the currency changes elsewhere.
 */
#include "game/collection/UpgraderManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Saturating.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"

#include <cstdio>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kCardSize{450.0f, 310.0f};
constexpr Vector2 kButtonSize{330.0f, 120.0f};

// Carries the pieces of one finished card back to Create, which copies them into the component's
// fields.
struct CardParts {
    PushButton* buy = nullptr;
    PushButton* video = nullptr;
    engine::Text* factor = nullptr;
};

// One upgrade: its name, its icon with the factor under it, and the two buttons stacked in one place
// (only one shows at a time).
CardParts BuildCard(const std::string& field, RectTransform* block, float x, std::string_view title,
                    engine::Icon icon, unsigned color) {
    engine::Image* card =
        UIFactory::Card(field + "Card", block, {0.5f, 0.5f}, {x, 0.0f}, kCardSize, Color::FromHex(color));
    card->SetRaycastTarget(false);
    RectTransform* rect = &card->rectTransform();
    UIFactory::Label("Title", rect, {0.5f, 1.0f}, {0.0f, -12.0f}, {420.0f, 60.0f}, title, 50.0f);
    engine::Image* picture =
        UIFactory::Image("Icon", rect, {0.0f, 0.5f}, {50.0f, 40.0f}, {100.0f, 100.0f}, {1, 1, 1, 1});
    picture->SetSprite(engine::IconFactory::Get(icon));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    CardParts parts;
    parts.factor = UIFactory::Label("Factor", rect, {1.0f, 0.5f}, {-30.0f, 40.0f}, {250.0f, 95.0f}, "x1",
                                    90.0f, Color::FromHex(UIFactory::kCream));
    parts.factor->SetText(UpgraderManager::FactorText(1.0f));

    PushButton::Look buy;
    buy.label = "100";
    buy.icon = engine::Icon::Gem;
    buy.color = UIFactory::kGreen;
    buy.size = kButtonSize;
    buy.fontSize = 70.0f;
    parts.buy =
        PushButton::Create("UpgraderManager_" + field + "Btn", rect, {0.5f, 0.0f}, {0.0f, 28.0f}, buy);
    parts.buy->SetShining(true, 0.3f, 0.8f, 1.2f);

    // Copying the buy look keeps size and font equal, and both buttons get the same anchor and
    // offset, so one takes the other's exact place when they swap.
    PushButton::Look video = buy;
    video.label = "FREE";
    video.icon = engine::Icon::Video;
    video.color = UIFactory::kBlue;
    parts.video =
        PushButton::Create("UpgraderManager_" + field + "RVBtn", rect, {0.5f, 0.0f}, {0.0f, 28.0f}, video);
    parts.video->SetAdButton(true);
    return parts;
}

int32_t LevelOf(const GameDatas& datas, bool gem) {
    return gem ? datas.gemUpgradeLevel() : datas.feverUpgradeLevel();
}

int32_t MaxLevelOf(const GameSettings& settings, bool gem) {
    return gem ? settings.gemUpgradeMaxLevel : settings.feverUpgradeMaxLevel;
}

} // namespace

UpgraderManager* UpgraderManager::Create(RectTransform* parent, Vector2 anchor, Vector2 position) {
    // Two cards of 450 with a gap of 40 make the block 940 wide. The card centres then lie (450 +
    // 40) / 2 = 245 units left and right of the middle.
    RectTransform* block = UIFactory::Rect("UpgraderManager", parent, anchor, position,
                                           {kCardSize.x * 2.0f + 40.0f, kCardSize.y});
    CardParts gem = BuildCard("gemUpgrade", block, -(kCardSize.x + 40.0f) * 0.5f, "GEM VALUE",
                              engine::Icon::Gem, UIFactory::kSky);
    CardParts fever = BuildCard("feverUpgrade", block, (kCardSize.x + 40.0f) * 0.5f, "FEVER",
                                engine::Icon::Star, UIFactory::kPink);
    auto* manager = block->gameObject().AddComponent<UpgraderManager>();
    manager->m_gemUpgradeBtn = gem.buy;
    manager->m_gemUpgradeRVBtn = gem.video;
    manager->m_gemUpgradeTMPArray = {gem.factor};
    manager->m_feverUpgradeBtn = fever.buy;
    manager->m_feverUpgradeRVBtn = fever.video;
    manager->m_feverUpgradeTMPArray = {fever.factor};
    // The order matters: UpdateBtnStatus picks entry 0 for gem and entry 1 for fever.
    manager->m_btnGradientBlinkArray = {gem.buy, fever.buy};
    return manager;
}

std::string UpgraderManager::FactorText(float factor) {
    // Seven significant digits, trailing zeros dropped: the factors are sums of float steps, and
    // 1 + 10 x 0.01 must read "1.1", not its float neighbour.
    char buffer[32];
    // The longest finite result looks like -1.234567e-38, 13 characters, so the buffer has ample
    // room.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(factor));
    return std::string("x") + buffer;
}

void UpgraderManager::Awake() {
    // All four buttons must be assigned by the time this runs, because they are dereferenced
    // without a check. The connections are collected in m_subscriptions, which ties them to this
    // component.
    m_subscriptions += m_gemUpgradeBtn->onClick.Connect<&UpgraderManager::OnGemUpgradeBtnClick>(this);
    m_subscriptions += m_feverUpgradeBtn->onClick.Connect<&UpgraderManager::OnFeverUpgradeBtnClick>(this);
    m_subscriptions += m_gemUpgradeRVBtn->onClick.Connect<&UpgraderManager::OnGemUpgradeRVBtnClick>(this);
    m_subscriptions += m_feverUpgradeRVBtn->onClick.Connect<&UpgraderManager::OnFeverUpgradeRVBtnClick>(this);
}

void UpgraderManager::UpdateBtnStatus() {
    // Settings and player data are read only once the application is initialised; an earlier call
    // leaves the buttons as they are.
    if (!ApplicationManager::isInitialized())
        return;
    const GameSettings& settings = ApplicationManager::gameSettings();
    const GameDatas& datas = ApplicationManager::datas();
    const int32_t gem = datas.gemUpgradeLevel();
    const int32_t fever = datas.feverUpgradeLevel();
    Refresh(gem, settings.gemUpgradeMaxLevel, settings.GetGemUpgradeValue(gem), m_gemUpgradeBtn,
            m_gemUpgradeRVBtn, m_gemUpgradeTMPArray, m_btnGradientBlinkArray[0]);
    Refresh(fever, settings.feverUpgradeMaxLevel, settings.GetFeverUpgradeValue(fever), m_feverUpgradeBtn,
            m_feverUpgradeRVBtn, m_feverUpgradeTMPArray, m_btnGradientBlinkArray[1]);
}

// Brings one upgrade's labels and buttons in line with its level. The factor text is written in
// both cases, also at the maximum. Below it, the balance alone picks the button: with a price of
// 400, a balance of 400 shows the buy button and 399 shows the video button.
void UpgraderManager::Refresh(int32_t level, int32_t maxLevel, float factor, PushButton* buyBtn,
                              PushButton* rvBtn, const std::vector<engine::Text*>& labels,
                              PushButton* blink) {
    const std::string factorText = FactorText(factor);
    for (engine::Text* label : labels)
        label->SetText(factorText);
    if (level < maxLevel) {
        const uint64_t price = ApplicationManager::gameSettings().GetUpgradePrice(level);
        const bool affordable = ApplicationManager::datas().softCurrency() >= price;
        buyBtn->SetText(std::to_string(price));
        buyBtn->gameObject().SetActive(affordable);
        rvBtn->gameObject().SetActive(!affordable);
        // Undoes the greyed state set by the other branch, in case the level is below the maximum
        // again at a later refresh.
        buyBtn->SetIsInteractable(true);
        if (blink) {
            blink->SetShining(true, 0.3f, 0.8f, 1.2f);
            // Create uses the buy button itself as the blinking one, so it is inactive here when
            // the price is not covered. The second test lets a shine already under way play on
            // through repeated refreshes.
            if (blink->isActiveAndEnabled() && !blink->isShiningNow())
                blink->StartShining();
        }
    } else {
        // Maxed: the button stays as a marker of the last price, greyed out.
        rvBtn->gameObject().SetActive(false);
        buyBtn->gameObject().SetActive(true);
        buyBtn->SetIsInteractable(false);
        if (blink) {
            blink->SetShining(false);
            blink->StopShining();
        }
    }
}

void UpgraderManager::OnGemUpgradeBtnClick() {
    Buy(Kind::Gem);
}

void UpgraderManager::OnFeverUpgradeBtnClick() {
    Buy(Kind::Fever);
}

void UpgraderManager::OnGemUpgradeRVBtnClick() {
    WatchVideoFor(Kind::Gem);
}

void UpgraderManager::OnFeverUpgradeRVBtnClick() {
    WatchVideoFor(Kind::Fever);
}

// Pays first and raises the level only if the payment went through, so a refused payment changes
// nothing. The level is read once, so the limit check and the price refer to the same step.
void UpgraderManager::Buy(Kind kind) {
    if (!ApplicationManager::isInitialized())
        return;
    const int32_t level = LevelOf(ApplicationManager::datas(), kind == Kind::Gem);
    // A click that arrives after the last level was bought, or after the balance stopped covering the
    // price (a double click), buys nothing.
    if (level >= MaxLevelOf(ApplicationManager::gameSettings(), kind == Kind::Gem))
        return;
    if (!ApplicationManager::TrySpend(ApplicationManager::gameSettings().GetUpgradePrice(level)))
        return;
    RaiseLevel(kind);
}

// Rewarded videos are shown by the main scene. Under any other scene manager the cast yields null
// and the click has no effect.
void UpgraderManager::WatchVideoFor(Kind kind) {
    auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    if (!scene)
        return;
    // The outcome arrives through a callback that may run after this block is destroyed. A handle
    // can be tested for that, where a captured this pointer would dangle.
    engine::Handle<UpgraderManager> self(this);
    scene->ShowRewardedVideo(
        [self, kind](RewardedVideoEvent outcome) {
            // Outcomes other than Rewarded grant no level.
            if (outcome == RewardedVideoEvent::Rewarded && self)
                self->RaiseLevel(kind);
        },
        "");
}

// The common end of both routes, which repeats the checks for initialisation and maximum because a
// video may finish long after its click. The new level is written before the save, so the save
// contains it, and before the refresh, so the buttons show the next price.
void UpgraderManager::RaiseLevel(Kind kind) {
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = ApplicationManager::datas();
    // A video that ends after the last level was bought another way grants nothing more.
    if (LevelOf(datas, kind == Kind::Gem) >=
        MaxLevelOf(ApplicationManager::gameSettings(), kind == Kind::Gem))
        return;
    if (kind == Kind::Gem)
        datas.SetGemUpgradeLevel(engine::saturating::Add(datas.gemUpgradeLevel(), 1));
    else
        datas.SetFeverUpgradeLevel(engine::saturating::Add(datas.feverUpgradeLevel(), 1));
    ApplicationManager::SaveGameDatas();
    UpdateBtnStatus();
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Pop, 0.8f, 1.2f);
    // The new factor punches so the player sees what the level bought.
    for (engine::Text* label : kind == Kind::Gem ? m_gemUpgradeTMPArray : m_feverUpgradeTMPArray) {
        // Resetting the scale first makes quick successive purchases all punch from normal size,
        // not from a label still enlarged by the last punch.
        label->transform().SetLocalScale(engine::Vector3(1.0f));
        engine::Tweens::PunchScale(label->transform(), engine::Vector3(0.3f), 0.35f, 4, 0.5f);
    }
}

} // namespace game
