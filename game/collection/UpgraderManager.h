// The upgrade block of the home screen: two permanent upgrades bought with soft currency, each with its
// level in the player data (gemUpgradeLevel, feverUpgradeLevel).
//
// Price of the next level from level L: GameSettings::GetUpgradePrice(L), the same for both. The gem
// value factor (GetGemUpgradeValue) is what the win panel shows as its second multiplier; the fever
// factor (GetFeverUpgradeValue) multiplies the gems of the fever. Levels stop at gemUpgradeMaxLevel and
// feverUpgradeMaxLevel.
//
// UpdateBtnStatus shows, for each upgrade, exactly one of its two buttons while below the maximum: the
// buy button when the balance covers the price, else the rewarded-video button (a free level). At the
// maximum the buy button stays, not clickable, and the video button goes. The refresh only offers a
// buy button when the balance and the maximum allow it; a buy handler pays through
// ApplicationManager::TrySpend and buys nothing when the balance no longer covers the price.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class AUIManager;
class PushButton;

class UpgraderManager : public engine::Behaviour {
public:
    // Builds the block (two cards side by side) pinned at `anchor` of `parent` at `position`.
    static UpgraderManager* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                   engine::Vector2 position);

    // Authored parts.
    PushButton* m_gemUpgradeBtn = nullptr;
    PushButton* m_gemUpgradeRVBtn = nullptr;
    std::vector<engine::Text*> m_gemUpgradeTMPArray;
    PushButton* m_feverUpgradeBtn = nullptr;
    PushButton* m_feverUpgradeRVBtn = nullptr;
    std::vector<engine::Text*> m_feverUpgradeTMPArray;
    // The blinking call to buy: [0] on the gem buy button, [1] on the fever buy button.
    std::array<PushButton*, 2> m_btnGradientBlinkArray{};
    // Given by the home screen at its creation.
    AUIManager* m_UIManager = nullptr;

    // Refreshes both upgrades from the saved levels and the balance.
    void UpdateBtnStatus();

    // "x" and the factor in its shortest decimal form: 1 -> "x1", 1.1 -> "x1.1".
    static std::string FactorText(float factor);

    void OnGemUpgradeBtnClick();
    void OnFeverUpgradeBtnClick();
    void OnGemUpgradeRVBtnClick();
    void OnFeverUpgradeRVBtnClick();

    void Awake() override;

private:
    enum class Kind { Gem, Fever };

    void Refresh(int32_t level, int32_t maxLevel, float factor, PushButton* buyBtn, PushButton* rvBtn,
                 const std::vector<engine::Text*>& labels, PushButton* blink);
    void Buy(Kind kind);
    void WatchVideoFor(Kind kind);
    void RaiseLevel(Kind kind);

    engine::Subscriptions m_subscriptions;
};

} // namespace game
