/*
 * Builds one mission row in code and drives it from the game data. Create makes both requirement
 * layouts, both claim buttons and the claimed mark up front; CheckAndUpdateDisplay then fills in
 * the numbers and switches the parts on or off. That method is also where m_state is set, and the
 * click handlers and the video callback test m_state before they pay. Both ways to claim end in
 * Claim, which records the claim and calls CheckAndUpdateDisplay again, so the row shows what was
 * stored.
 */
#include "game/Scene/MainScene/UI/MissionDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/MissionInfo.h"

#include <algorithm>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kRowSize{960.0f, 290.0f};
// Shared by the gauge rect, the track and the gauge text, so the three stay aligned; the fill
// derives its smaller size from it.
constexpr Vector2 kTrackSize{540.0f, 64.0f};

// Decoration must not take raycasts, or it would catch taps meant for controls beneath it.
engine::Image* Deco(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color) {
    engine::Image* image = UIFactory::Image(name, parent, anchor, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

// The white tint leaves the sprite's own colours unchanged, and the kept aspect stops the square
// box from stretching it.
engine::Image* GemIcon(RectTransform* parent, Vector2 anchor, Vector2 position, float size) {
    engine::Image* gem = Deco("Gem", parent, anchor, position, {size, size}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    gem->SetSprite(engine::IconFactory::Get(engine::Icon::Gem));
    gem->SetPreserveAspect(true);
    return gem;
}

} // namespace

// The amount is put into a fixed phrase, so a LevelCount mission with value 5 reads "CLEAR 5
// LEVELS". The collect type breaks out of the switch and yields the bare number, as does a type
// without a case here; CheckAndUpdateDisplay does not call this for collect missions, which have
// their own layout.
std::string MissionDisplay::RequirementText(const MissionInfo& mission) {
    const std::string target = std::to_string(mission.value);
    switch (mission.missionType) {
    case MissionType::HeadCleanCount:
        return "CLEAN " + target + " HEADS";
    case MissionType::FeverCount:
        return "REACH FEVER " + target + " TIMES";
    case MissionType::LevelCount:
        return "CLEAR " + target + " LEVELS";
    case MissionType::CollectXSoftCurrency:
        break;
    }
    return target;
}

// Builds the whole row once and keeps pointers to the parts that change later. The mission itself
// is not read here: texts stay empty or "0/0" until CheckAndUpdateDisplay runs. The index is the
// slot number handed to GameDatas, and it also makes the object and button names distinct between
// rows.
MissionDisplay* MissionDisplay::Create(RectTransform* parent, int index, Vector2 position) {
    engine::Image* card = UIFactory::Card("MissionDisplay_" + std::to_string(index), parent, {0.5f, 1.0f},
                                          position, kRowSize, Color::FromHex(UIFactory::kCream));
    RectTransform* row = &card->rectTransform();
    auto* display = card->gameObject().AddComponent<MissionDisplay>();
    display->m_index = index;

    // What the mission asks: a line of text, or for a collect mission a gem and the amount.
    RectTransform* normal = UIFactory::Rect("Normal", row, {0.0f, 1.0f}, {40.0f, -30.0f}, {600.0f, 100.0f});
    // The normal and collect containers have the same place and size, so one of them has to be off
    // at any time; Create starts with collect off.
    display->m_normalMissionContainer = &normal->gameObject();
    display->m_missionInfoTxt =
        UIFactory::Label(normal, "", 64.0f, Color::FromHex(UIFactory::kBlue), engine::TextAnchor::MiddleLeft);
    // One line: a long requirement gets smaller rather than wrapping.
    display->m_missionInfoTxt->SetAutoSizeRange(40.0f, 64.0f);
    display->m_missionInfoTxt->SetAutoSize(true);
    display->m_missionInfoTxt->SetWrap(false);
    RectTransform* collect = UIFactory::Rect("Collect", row, {0.0f, 1.0f}, {40.0f, -30.0f}, {600.0f, 100.0f});
    display->m_collectMissionContainer = &collect->gameObject();
    UIFactory::Label("Caption", collect, {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, "COLLECT", 64.0f,
                     Color::FromHex(UIFactory::kBlue))
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The parts fill the 600 wide container from left to right: caption 0 to 300, gem 300 to 390,
    // amount 400 to 600. Widening one means moving those after it.
    GemIcon(collect, {0.0f, 0.5f}, {300.0f, 0.0f}, 90.0f);
    display->m_collectMissionValueTxt =
        UIFactory::Label("Value", collect, {0.0f, 0.5f}, {400.0f, 0.0f}, {200.0f, 100.0f}, "", 64.0f,
                         Color::FromHex(UIFactory::kBlue));
    display->m_collectMissionValueTxt->SetAlignment(engine::TextAnchor::MiddleLeft);
    collect->gameObject().SetActive(false);

    // Progress gauge with its "current/target".
    RectTransform* gauge = UIFactory::Rect("Gauge", row, {0.0f, 0.0f}, {40.0f, 40.0f}, kTrackSize);
    display->m_gaugeContainer = &gauge->gameObject();
    engine::Image* track =
        Deco("Track", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, kTrackSize, UIFactory::Ink(0.85f));
    track->SetCornerRadius(kTrackSize.y * 0.5f);
    // The fill is 12 smaller than the track both ways, 528 by 52, which leaves an even border of 6
    // around it.
    engine::Image* fill =
        Deco("Fill", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {kTrackSize.x - 12.0f, kTrackSize.y - 12.0f},
             Color::FromHex(UIFactory::kGreen));
    // With the Filled type the gauge is driven by the fill amount from 0 to 1, so the image's size
    // never has to change.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    display->m_gaugeImg = fill;
    display->m_gaugeCompletionTxt =
        UIFactory::Label("GaugeText", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, kTrackSize, "0/0", 50.0f,
                         Color::FromHex(UIFactory::kCream));

    // The reward: a gem and the amount.
    RectTransform* reward = UIFactory::Rect("Reward", row, {1.0f, 1.0f}, {-30.0f, -25.0f}, {270.0f, 90.0f});
    display->m_rewardContainer = &reward->gameObject();
    GemIcon(reward, {0.0f, 0.5f}, {0.0f, 0.0f}, 80.0f);
    display->m_rewardValueTxt = UIFactory::Label("Value", reward, {1.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 90.0f},
                                                 "", 64.0f, Color::FromHex(UIFactory::kYellow));
    display->m_rewardValueTxt->SetAlignment(engine::TextAnchor::MiddleRight);

    // The two ways to claim, in the same place.
    PushButton::Look free;
    free.label = "CLAIM";
    free.color = UIFactory::kGreen;
    free.size = {300.0f, 130.0f};
    free.fontSize = 64.0f;
    free.clickParticles = true;
    display->m_claimButton = PushButton::Create("MissionDisplay_" + std::to_string(index) + "_claimBtn", row,
                                                {1.0f, 0.0f}, {-30.0f, 30.0f}, free);
    display->m_claimButton->SetBouncing(true);
    // Copied from the free look, so label, size and font stay equal and the buttons can stand in
    // for each other at one spot. A click here merely asks for a video, so the particles are
    // turned off.
    PushButton::Look video = free;
    video.color = UIFactory::kBlue;
    video.icon = engine::Icon::Video;
    video.clickParticles = false;
    display->m_claimRVButton = PushButton::Create("MissionDisplay_" + std::to_string(index) + "_claimRVBtn",
                                                  row, {1.0f, 0.0f}, {-30.0f, 30.0f}, video);
    display->m_claimRVButton->SetAdButton(true);

    // The claimed mark.
    RectTransform* claimed = UIFactory::Rect("Claimed", row, {1.0f, 0.5f}, {-30.0f, 0.0f}, {300.0f, 230.0f});
    display->m_completedContainer = &claimed->gameObject();
    engine::Image* check = Deco("Check", claimed, {0.5f, 1.0f}, {0.0f, 0.0f}, {140.0f, 140.0f},
                                Color::FromHex(UIFactory::kGreen));
    check->SetSprite(engine::IconFactory::Get(engine::Icon::Check));
    check->SetPreserveAspect(true);
    UIFactory::Label("Text", claimed, {0.5f, 0.0f}, {0.0f, 0.0f}, {300.0f, 80.0f}, "CLAIMED", 56.0f,
                     Color::FromHex(UIFactory::kGreen));
    claimed->gameObject().SetActive(false);

    UIParticleBurst::Look burst;
    burst.icon = engine::Icon::Gem;
    burst.count = 10;
    burst.distance = 220.0f;
    // The burst hangs on the row and not on a button, because Claim plays it and then hides the
    // button in the same call. Its anchor and offset match those of the buttons, so it still
    // appears where the click was.
    display->m_claimPS = UIParticleBurst::Create(
        UIFactory::Rect("ClaimFX", row, {1.0f, 0.0f}, {-30.0f, 30.0f}, {280.0f, 130.0f}), burst);
    return display;
}

// Both buttons are dereferenced here, so Awake must not run before Create has assigned them.
void MissionDisplay::Awake() {
    m_subscriptions += m_claimButton->onClick.Connect<&MissionDisplay::OnClickClaim>(this);
    m_subscriptions += m_claimRVButton->onClick.Connect<&MissionDisplay::OnClickClaimRV>(this);
}

// Reads the slot afresh and derives everything shown from it, so it can be called at any time and
// repeatedly. Without an initialized application it returns early and the row keeps its last look.
// It also ends any wait for a video, which makes the video button usable again.
void MissionDisplay::CheckAndUpdateDisplay() {
    m_videoPending = false;
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = ApplicationManager::datas();
    m_currentMission = datas.GetCurrentMission(m_index);
    // Progress, target and completed flag are set nowhere else in this class, so this call has to
    // come before the gauge and the state are worked out.
    datas.SetCurrentMissionCompletion(m_index, m_currentProgessValue, m_targetValue, m_missionCompleted);
    // A slot without a mission hides its whole row; a later call that finds one switches the row
    // back on.
    if (!m_currentMission) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);

    const bool collect = m_currentMission->missionType == MissionType::CollectXSoftCurrency;
    m_normalMissionContainer->SetActive(!collect);
    m_collectMissionContainer->SetActive(collect);
    if (collect)
        m_collectMissionValueTxt->SetText(std::to_string(m_currentMission->value));
    else
        m_missionInfoTxt->SetText(RequirementText(*m_currentMission));
    m_rewardValueTxt->SetText(std::to_string(m_currentMission->reward));
    m_gaugeCompletionTxt->SetText(std::to_string(m_currentProgessValue) + "/" +
                                  std::to_string(m_targetValue));
    // Progress 3 of 4 gives 0.75 and 7 of 5 is held at 1. A target of 0 counts as full, which also
    // avoids dividing by zero.
    const float fill = m_targetValue > 0
                           ? static_cast<float>(m_currentProgessValue) / static_cast<float>(m_targetValue)
                           : 1.0f;
    m_gaugeImg->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));

    // The claimed flag is tested before completion, because a mission claimed by video may still
    // be short of its target and must show as claimed all the same.
    if (datas.GetDailyMissionClaimed(m_index))
        m_state = State::Claimed;
    else
        m_state = m_missionCompleted ? State::Completed : State::InProgress;
    const bool claimed = m_state == State::Claimed;
    m_rewardContainer->SetActive(!claimed);
    m_gaugeContainer->SetActive(!claimed);
    m_claimButton->gameObject().SetActive(m_state == State::Completed);
    m_claimRVButton->gameObject().SetActive(m_state == State::InProgress);
    m_completedContainer->SetActive(claimed);
}

void MissionDisplay::OnClickClaim() {
    if (m_state != State::Completed)
        return;
    Claim();
}

// The pending flag stops a second request while a video is under way. If no video could be
// started, the flag stays false and the player can try again.
void MissionDisplay::OnClickClaimRV() {
    if (m_state != State::InProgress || m_videoPending)
        return;
    auto callback = [this](RewardedVideoEvent event) { OnRewardedVideo(event); };
    bool started = false;
    if (requestRewardedVideo)
        started = requestRewardedVideo(callback, kRewardedVideoLocation);
    else if (auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager))
        started = scene->ShowRewardedVideo(callback, kRewardedVideoLocation);
    m_videoPending = started;
}

// The state is tested again because the row may have been refreshed while the video played, for
// instance by a day change. A row that is no longer in progress is not paid from here.
void MissionDisplay::OnRewardedVideo(RewardedVideoEvent event) {
    if (event == RewardedVideoEvent::Rewarded) {
        m_videoPending = false;
        // Paid although the target is still ahead: the completed flag stays as it is.
        if (m_state == State::InProgress)
            Claim();
    } else if (event == RewardedVideoEvent::Failed) {
        m_videoPending = false;
    }
}

// Callers check the state first; this method does not test whether the slot was already claimed.
// The order matters: the slot is marked before the save so that the save includes it, and the
// final refresh turns m_state to Claimed, which makes both click handlers refuse further clicks.
void MissionDisplay::Claim() {
    if (!ApplicationManager::isInitialized() || !m_currentMission)
        return;
    // A negative reward cast straight to uint64_t would wrap to a huge amount: -5 would become
    // 18446744073709551611. Raising it to 0 first makes it pay nothing.
    ApplicationManager::AddSoftCurrency(static_cast<uint64_t>(std::max(0, m_currentMission->reward)));
    if (m_claimPS)
        m_claimPS->Play();
    ApplicationManager::datas().SetDailyMissionClaimed(m_index);
    ApplicationManager::SaveGameDatas();
    // The event is static and carries no slot, so a listener learns that some row was claimed but
    // not which. MissionPanel answers by counting the claim for its chest.
    onMissionClaimedAction.Raise();
    CheckAndUpdateDisplay();
}

std::string MissionDisplay::requirementText() const {
    // Tests the container's own switch, so the right text is returned even while the panel around
    // it is hidden.
    if (m_collectMissionContainer->activeSelf())
        return m_collectMissionValueTxt->text();
    return m_missionInfoTxt->text();
}

std::string MissionDisplay::gaugeText() const {
    return m_gaugeCompletionTxt->text();
}

float MissionDisplay::gaugeFill() const {
    return m_gaugeImg->fillAmount();
}

} // namespace game
