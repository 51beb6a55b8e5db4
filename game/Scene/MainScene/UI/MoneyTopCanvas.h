// The top bar with the player's balances: the soft currency (gems) in a rounded pill in the top-right
// corner of the safe area and, to its left, the hard currency. Each pill is a CurrencyCounter that
// counts to every new balance raised by ApplicationManager::onSoftChange / onHardChange (engineering
// notation, the configured gain and loss timers). Showing the bar writes the balances at once and
// slides the pills in; hiding slides them out and then deactivates the bar. The hard counter takes
// part only while its object is active.
#pragma once

#include "engine/core/Event.h"
#include "game/UI/AUITopCanvas.h"

#include <cstdint>
#include <string>

namespace game {

class CurrencyCounter;

class MoneyTopCanvas : public AUITopCanvas {
public:
    static MoneyTopCanvas* Create(engine::RectTransform& layer);

    void SetVisible(bool visible) override;
    // Count to a new balance.
    void UpdateSoftDisplay(uint64_t balance);
    void UpdateHardDisplay(uint64_t balance);
    // Shake a counter (for example when the player cannot afford something).
    void ShakeSoftDisplay();
    void ShakeHardDisplay();

    CurrencyCounter* softCounter() const { return m_softCounter; }
    CurrencyCounter* hardCounter() const { return m_hardCounter; }
    // The soft counter's text now.
    std::string softText() const;
    std::string hardText() const;

    void Awake() override;

private:
    bool HardActive() const;

    CurrencyCounter* m_softCounter = nullptr;
    CurrencyCounter* m_hardCounter = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
