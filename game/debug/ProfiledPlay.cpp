#include "game/debug/ProfiledPlay.h"

#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/debug/AutoPlayer.h"

#include <utility>

namespace game {

ProfiledPlay::ProfiledPlay(PlayerProfile profile, uint64_t seed)
    : m_profile(std::move(profile)), m_random(seed ^ 0x9E3779B97F4A7C15ull) {}

bool ProfiledPlay::Brush(bool wanted) {
    if (m_lateFrames > 0) {
        --m_lateFrames;
        return m_brush;
    }
    if (wanted != m_brush && m_random.Value() >= m_profile.accuracy) {
        m_lateFrames = kLateFrames;
        return m_brush;
    }
    m_brush = wanted;
    return m_brush;
}

bool ProfiledPlay::Decide(std::string_view offer, float rate) {
    const int32_t level =
        ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    if (level != m_decisionLevel) {
        m_decisionLevel = level;
        m_decisions.clear();
        m_gaugeWait = m_random.Range(0, kMaxGaugeWait + 1);
    }
    auto it = m_decisions.find(offer);
    if (it == m_decisions.end())
        it = m_decisions.emplace(std::string(offer), m_random.Value() < rate).first;
    return it->second;
}

bool ProfiledPlay::PlayScreens(AutoPlayer& bot) {
    const float videos = m_profile.videoRate;
    // The win screen's gauge for a video (the free use is the bot's own choice), stopped where the
    // cursor happens to be after a moment's look.
    if (Decide("gauge", videos) && engine::EventSystem::FindShownButton("WinPanel_RVMultiplyCollectBtn")) {
        if (m_gaugeWait > 0) {
            --m_gaugeWait;
            return true;
        }
        return bot.ClickButton("WinPanel_RVMultiplyCollectBtn");
    }
    // Further cards once the first is taken.
    for (const char* panel : {"RevealedBonusCardPanel", "BonusCardsPanel"}) {
        for (int card = 1; card < 3; ++card) {
            const std::string name = std::string(panel) + "_card" + std::to_string(card) + "_rvBtn";
            if (Decide(name, videos) && bot.ClickButton(name))
                return true;
        }
    }
    // Upgrades on the home screen: bought while affordable (the buy button shows only then), else a
    // level for a video now and then.
    const std::pair<const char*, bool> upgrades[] = {{"gemUpgrade", m_profile.buysGemUpgrade},
                                                     {"feverUpgrade", m_profile.buysFeverUpgrade}};
    for (const auto& [field, buys] : upgrades) {
        if (!buys)
            continue;
        const std::string prefix = std::string("UpgraderManager_") + field;
        if (bot.ClickButton(prefix + "Btn"))
            return true;
        if (Decide(prefix + "RVBtn", videos) && bot.ClickButton(prefix + "RVBtn")) {
            // One free level per visit of the home screen.
            m_decisions[prefix + "RVBtn"] = false;
            return true;
        }
    }
    return false;
}

} // namespace game
