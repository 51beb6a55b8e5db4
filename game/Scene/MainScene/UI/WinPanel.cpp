#include "game/Scene/MainScene/UI/WinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/UI/AUIManager.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <cmath>
#include <string>

namespace game {

namespace {

engine::Sequence WaitThen(float seconds, WinPanel& panel, void (WinPanel::*step)()) {
    co_await engine::Seconds(seconds);
    (panel.*step)();
}

} // namespace

WinPanel* WinPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "WinPanel");
    ScreenBuilder::Background(*screen, UIFactory::kYellow);
    ScreenBuilder::Title(*screen, "LEVEL COMPLETE!", UIFactory::kPink);
    ScreenBuilder::IconRow(*screen, engine::Icon::Star, 3, {0.0f, 420.0f}, 190.0f);
    ScreenBuilder::Emblem(*screen, engine::Icon::Gem, {0.0f, 60.0f}, 440.0f);
    engine::Text* gain = UIFactory::Label("Gain", screen, {0.5f, 0.5f}, {0.0f, -290.0f}, {900.0f, 200.0f},
                                          "+0", 150.0f, engine::Color::FromHex(0x5CE1F0));
    gain->SetOutlineWidth(16.0f);
    PushButton::Look look;
    look.label = "COLLECT";
    look.color = UIFactory::kGreen;
    look.size = {620.0f, 220.0f};
    look.fontSize = 100.0f;
    PushButton* button =
        PushButton::Create("WinPanel_normalCollectBtn", screen, {0.5f, 0.0f}, {0.0f, 260.0f}, look);
    button->SetBouncing(true);

    auto* counter = gain->gameObject().AddComponent<CurrencyCounter>();
    counter->m_text = gain;
    counter->m_prefix = "+";
    counter->m_countDuration = 0.8f;

    auto* panel = screen->gameObject().AddComponent<WinPanel>();
    panel->m_normalCollectBtn = button;
    panel->m_gainCounter = counter;
    return panel;
}

void WinPanel::Awake() {
    AUIPanel::Awake();
    m_normalCollectBtn->onClick.Add<&WinPanel::OnNormalCollectBtnClick>(this);
}

void WinPanel::OnDestroy() {
    m_normalCollectBtn->onClick.Remove<&WinPanel::OnNormalCollectBtnClick>(this);
    AUIPanel::OnDestroy();
}

// Stop-gap payout: the run's gems times the finisher's multiplier, paid at once.
void WinPanel::Init(uint64_t gemCount) {
    StopAllSequences();
    m_leaving = false;
    const Level* level = GameManager::instance ? GameManager::instance->currentLevel : nullptr;
    const float multiplier = level ? level->currentMultiplier : 1.0f;
    // Multiplied in single precision, as the reward screen does (25 x 1.4 pays 35, not 34).
    const float gain = std::floor(static_cast<float>(gemCount) * multiplier);
    m_collectedCurrency = gain > 0.0f ? static_cast<uint64_t>(gain) : 0;
    if (m_gainCounter) {
        m_gainCounter->SetValue(0, true);
        m_gainCounter->SetValue(m_collectedCurrency);
    }
    if (ApplicationManager::isInitialized())
        ApplicationManager::AddSoftCurrency(m_collectedCurrency);
    if (gameObject().activeInHierarchy())
        StartSequence(WaitThen(kWaitBeforeNextLevel, *this, &WinPanel::GoToNextLevel));
}

void WinPanel::OnNormalCollectBtnClick() {
    GoToNextLevel();
}

// Stop-gap way on: fade, then the next level starts at once behind the run screen.
void WinPanel::GoToNextLevel() {
    if (m_leaving)
        return;
    m_leaving = true;
    StopAllSequences();
    if (!FXManager::Instance) {
        NextLevelStep();
        return;
    }
    FXManager::onFadeInFinishedAction = [this] {
        NextLevelStep();
        if (FXManager::Instance)
            FXManager::Instance->FadeOut();
    };
    FXManager::Instance->FadeIn();
}

void WinPanel::NextLevelStep() {
    if (GameManager::instance)
        GameManager::instance->m_startGameOnLoad = true;
    if (UIManager()) {
        UIManager()->OpenPanel<GamePanel>(true, false);
        UIManager()->SetCurrentPanelAsRoot();
    }
    if (GameManager::instance)
        GameManager::instance->LoadNextLevel();
}

} // namespace game
