// The daily missions, opened over the home screen (once the missions are unlocked): the time left until
// the missions renew at local midnight (hh:mm:ss, refreshed every frame), the three missions of the day
// (MissionDisplay) and the chest that fills by one per claimed mission.
//
// Each time it shows, and on every new day while it is open, the three rows and the chest are refreshed.
// The chest is ready once missionCompletedCountProgression reaches missionCountToUnlockBigReward; its
// button then opens it: blocker up, "Open", 1 s, the item-unlock popup with the Mission claim (it pays
// dailyMissionBigRewardValue), blocker down, 0.5 s, the count back to 0, "Reset", everything refreshed.
// Leaving (back button or back key) hands the home screen back with its missions badge refreshed.
#pragma once

#include "engine/core/Event.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/UI/AUIPanel.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class MissionDisplay;
class PushButton;

class MissionPanel : public AUIPanel {
public:
    static constexpr float kChestOpenDelay = 1.0f;
    static constexpr float kChestResetDelay = 0.5f;

    static MissionPanel* Create(engine::RectTransform& layer);

    // "hh:mm:ss" from local calendar seconds to the next local midnight.
    static std::string CountdownText(int64_t localSeconds);

    const std::array<MissionDisplay*, 3>& missionDisplays() const { return m_missionDisplays; }
    std::string timerText() const;
    bool isChestReady() const;
    bool isChestOpening() const { return m_chestOpening; }
    PushButton* bigRewardClaimBtn() const { return m_bigRewardClaimBtn; }
    std::string bigRewardGaugeText() const;
    float bigRewardGaugeFill() const;
    // Seconds left until the missions renew, as the countdown shows them.
    static int64_t SecondsToReset();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    void OnHide() override;

private:
    void RefreshAll();
    void UpdateBigReward();
    void UpdateTimer();
    void OnMissionClaimed();
    void OnDayChange();
    void OnClickBigRewardClaim();
    engine::Sequence OpenChest();
    void ChestTrigger(bool open);

    engine::Text* m_timerTxt = nullptr;
    std::array<MissionDisplay*, 3> m_missionDisplays{};
    engine::Image* m_chestImg = nullptr;
    engine::Image* m_chestRays = nullptr;
    engine::GameObject* m_bigRewardUnlockContainer = nullptr;
    engine::GameObject* m_bigRewardClaimContainer = nullptr;
    engine::GameObject* m_bigRewardClaimableBack = nullptr;
    engine::Image* m_bigRewardGaugeFillImg = nullptr;
    engine::Text* m_bigRewardGaugeText = nullptr;
    PushButton* m_bigRewardClaimBtn = nullptr;
    bool m_chestOpening = false;
    int64_t m_shownSeconds = -1;
    engine::TweenHandle m_chestTween;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
