// The win screen after a level.
//
// Stop-gap until the full reward screen lands: Init shows the run's gems times the level's reward
// multiplier (rounded down), pays that soft currency once, and after kWaitBeforeNextLevel seconds (or on
// the collect button) fades the screen and goes straight on to the next level with the run screen.
#pragma once

#include "game/UI/AUIPanel.h"

#include <cstdint>

namespace game {

class CurrencyCounter;

class WinPanel : public AUIPanel {
public:
    static constexpr float kWaitBeforeNextLevel = 1.5f;

    static WinPanel* Create(engine::RectTransform& layer);

    // Starts the panel for a won run that collected `gemCount` gems.
    void Init(uint64_t gemCount);
    // The soft currency paid by the last Init.
    uint64_t collectedCurrency() const { return m_collectedCurrency; }
    // The win screen is left only through its own flow.
    bool OnBackAction() override { return false; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnNormalCollectBtnClick();
    void GoToNextLevel();
    void NextLevelStep();

    PushButton* m_normalCollectBtn = nullptr;
    CurrencyCounter* m_gainCounter = nullptr;
    uint64_t m_collectedCurrency = 0;
    bool m_leaving = false;
};

} // namespace game
