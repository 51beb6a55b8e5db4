// One row of the missions panel: today's mission of a slot (0..2), what it asks, its progress gauge
// ("current/target"), its reward, and how it is claimed.
//
// CheckAndUpdateDisplay runs the slot's completion test (GameDatas::SetCurrentMissionCompletion) and
// shows one of three states:
//   claimed     - the claimed mark only (no reward, gauge or claim button);
//   completed   - reward, gauge and the free claim button;
//   in progress - reward, gauge and the claim-by-video button ("RV_MissionClaim").
// A claim (free, or a video that rewards while the target is still ahead) pays the mission's reward,
// plays the claim particles, marks the slot claimed and raises onMissionClaimedAction. A video that
// fails or cannot be shown changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/Scene/MainSceneManager.h"
#include "game/core/GameEvents.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PushButton;
class UIParticleBurst;
struct MissionInfo;

class MissionDisplay : public engine::Behaviour {
public:
    enum class State { InProgress, Completed, Claimed };

    // Raised after each claim, free or by video.
    static inline GameEvents::onMissionClaimedAction onMissionClaimedAction;

    // Asks for a rewarded video; returns false when none can be shown. By default the main scene's
    // manager; tests put a fake here.
    using RewardedVideoRequest =
        std::function<bool(MainSceneManager::RewardedVideoCallback callback, const std::string& location)>;
    static inline RewardedVideoRequest requestRewardedVideo;
    static constexpr const char* kRewardedVideoLocation = "RV_MissionClaim";

    // A row for slot `index`, pinned by its top centre at `position` of `parent`.
    static MissionDisplay* Create(engine::RectTransform* parent, int index, engine::Vector2 position);

    // The requirement line of a mission that is not a collect mission.
    static std::string RequirementText(const MissionInfo& mission);

    // Completion test for the slot, then the state shown.
    void CheckAndUpdateDisplay();

    int index() const { return m_index; }
    int32_t currentValue() const { return m_currentProgessValue; }
    int32_t targetValue() const { return m_targetValue; }
    bool missionCompleted() const { return m_missionCompleted; }
    const MissionInfo* currentMission() const { return m_currentMission; }
    State state() const { return m_state; }
    PushButton* claimButton() const { return m_claimButton; }
    PushButton* claimRVButton() const { return m_claimRVButton; }
    std::string requirementText() const;
    std::string gaugeText() const;
    float gaugeFill() const;

    void Awake() override;

private:
    void OnClickClaim();
    void OnClickClaimRV();
    void OnRewardedVideo(RewardedVideoEvent event);
    // Pays, marks claimed, tells the panel, shows the claimed state.
    void Claim();

    int m_index = 0;
    const MissionInfo* m_currentMission = nullptr;
    int32_t m_currentProgessValue = 0;
    int32_t m_targetValue = 0;
    bool m_missionCompleted = false;
    State m_state = State::InProgress;
    bool m_videoPending = false;

    engine::GameObject* m_normalMissionContainer = nullptr;
    engine::Text* m_missionInfoTxt = nullptr;
    engine::GameObject* m_collectMissionContainer = nullptr;
    engine::Text* m_collectMissionValueTxt = nullptr;
    engine::GameObject* m_rewardContainer = nullptr;
    engine::Text* m_rewardValueTxt = nullptr;
    engine::GameObject* m_gaugeContainer = nullptr;
    engine::Image* m_gaugeImg = nullptr;
    engine::Text* m_gaugeCompletionTxt = nullptr;
    PushButton* m_claimButton = nullptr;
    PushButton* m_claimRVButton = nullptr;
    UIParticleBurst* m_claimPS = nullptr;
    engine::GameObject* m_completedContainer = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
