// Follows a played session and writes one EconomyRow per won level, from the game's own events and
// state: the run's gem count and multiplier at the level's end, the win screen's payout and gauge, every
// change of the soft currency (ApplicationManager::onSoftChange), the saved upgrade levels and unlocked
// items, claimed missions (MissionDisplay::onMissionClaimedAction), the chest (its saved progress going
// back to 0) and the videos the rewarded-video source showed.
//
// Start once the application manager is up; call Frame after every frame. A row closes when the run of
// the next level starts, or at Finish.
#pragma once

#include "engine/core/Event.h"
#include "game/debug/EconomyRow.h"

#include <cstdint>
#include <vector>

namespace engine {
class SimulatedRewardedVideos;
}

namespace game {

class EconomyRecorder {
public:
    // `videos`: the video source whose shown count is read (null: no videos counted).
    explicit EconomyRecorder(const engine::SimulatedRewardedVideos* videos);

    void Start();
    void Frame();
    // Closes the open row when its level was won.
    void Finish();

    const std::vector<EconomyRow>& rows() const { return m_rows; }
    uint64_t startBalance() const { return m_startBalance; }

private:
    void OnLevelEnd(bool won);
    void OnSoftChange(uint64_t balance);
    void OnMissionClaimed();
    void OpenRow();
    void CloseRow();
    int VideoCount() const;

    const engine::SimulatedRewardedVideos* m_videos;
    engine::Subscriptions m_subscriptions;
    std::vector<EconomyRow> m_rows;
    EconomyRow m_open;
    bool m_won = false;
    bool m_inRun = false;
    uint64_t m_startBalance = 0;
    uint64_t m_balance = 0;
    uint64_t m_income = 0;
    int32_t m_chestProgress = 0;
    int m_videosAtOpen = 0;
    std::vector<std::vector<bool>> m_unlockedAtOpen;
};

} // namespace game
