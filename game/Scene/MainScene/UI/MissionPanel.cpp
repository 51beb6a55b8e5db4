/*
 * Builds the missions screen and ties its parts together: the countdown, three MissionDisplay rows
 * and a chest that counts claims. Showing the panel clears leftovers of an earlier visit and
 * refreshes everything; after that the clock is polled in Update, while claims and day changes
 * arrive as events. A claim in a row reaches OnMissionClaimed, which raises the stored count, and
 * UpdateBigReward swaps the gauge for the open button once the count is high enough. Opening the
 * chest is a timed sequence guarded by m_chestOpening and the click blocker, and hiding the panel
 * cuts it short.
 */
#include "game/Scene/MainScene/UI/MissionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MissionDisplay.h"
#include "game/UI/AUIManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/ClaimType.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/LaunchClock.h"

#include <algorithm>
#include <cstdio>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Rows hang from the top of the screen, so going down means more negative: with a step of 310 they
// sit at -530, -840 and -1150. The step exceeds the row height of 290 by 20, which is the gap
// between rows.
constexpr float kFirstRowY = -530.0f;
constexpr float kRowStep = 310.0f;
constexpr Vector2 kChestGaugeSize{520.0f, 70.0f};

engine::Image* Deco(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color) {
    engine::Image* image = UIFactory::Image(name, parent, anchor, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

} // namespace

// Builds the visuals first and adds the component last, then hands it the parts that change.
// Awake, OnEnable and UpdateTimer use these pointers without null checks, so they must be set
// before any of those run.
MissionPanel* MissionPanel::Create(RectTransform& layer) {
    RectTransform* screen =
        ScreenBuilder::Panel(layer, "MissionPanel", UIFactory::kPink, "MISSIONS", UIFactory::kBlue);
    PushButton* back = ScreenBuilder::BackButton(*screen, "MissionPanel_backButton");

    // Time left until the missions renew.
    engine::Image* timerPill =
        Deco("Timer", screen, {0.5f, 1.0f}, {0.0f, -395.0f}, {620.0f, 110.0f}, UIFactory::Ink(0.55f));
    timerPill->SetCornerRadius(55.0f);
    UIFactory::Label("Caption", &timerPill->rectTransform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {300.0f, 90.0f},
                     "NEW IN", 56.0f, Color::FromHex(UIFactory::kCream))
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* timer =
        UIFactory::Label("Time", &timerPill->rectTransform(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {330.0f, 90.0f},
                         "00:00:00", 64.0f, Color::FromHex(UIFactory::kYellow));
    timer->SetAlignment(engine::TextAnchor::MiddleRight);

    // The loop index doubles as the mission slot, so the first row from the top is slot 0. The
    // array size has to match m_missionDisplays.
    std::array<MissionDisplay*, 3> rows{};
    for (int i = 0; i < 3; ++i)
        rows[static_cast<size_t>(i)] =
            MissionDisplay::Create(screen, i, {0.0f, kFirstRowY - kRowStep * static_cast<float>(i)});

    // The chest: its picture, the gauge of claims while it fills, the open button once it is ready.
    RectTransform* chest = UIFactory::Rect("Chest", screen, {0.5f, 0.0f}, {0.0f, 60.0f}, {960.0f, 440.0f});
    // Created ahead of the chest picture so that the rays lie behind it. UpdateBigReward shows
    // them while the chest is ready.
    engine::Image* back_ = Deco("ClaimableBack", chest, {0.5f, 1.0f}, {0.0f, 0.0f}, {300.0f, 300.0f},
                                Color(1.0f, 0.95f, 0.6f, 0.8f));
    back_->SetSprite(engine::IconFactory::Get(engine::Icon::Rays));
    engine::Image* chestImg = Deco("ChestIcon", chest, {0.5f, 1.0f}, {0.0f, -30.0f}, {240.0f, 240.0f},
                                   Color(1.0f, 1.0f, 1.0f, 1.0f));
    chestImg->SetSprite(engine::IconFactory::Get(engine::Icon::Chest));
    chestImg->SetPreserveAspect(true);

    RectTransform* unlock = UIFactory::Rect("Unlock", chest, {0.5f, 0.0f}, {0.0f, 20.0f}, {960.0f, 130.0f});
    engine::Image* track =
        Deco("Track", unlock, {0.5f, 0.5f}, {0.0f, 0.0f}, kChestGaugeSize, UIFactory::Ink(0.85f));
    track->SetCornerRadius(kChestGaugeSize.y * 0.5f);
    track->SetOutlineWidth(6.0f);
    track->SetOutlineColor(Color::FromHex(UIFactory::kCream));
    // 14 less than the track both ways, 506 by 56, so a border of 7 stays visible and the 6 wide
    // outline is not covered.
    engine::Image* fill =
        Deco("Fill", unlock, {0.5f, 0.5f}, {0.0f, 0.0f},
             {kChestGaugeSize.x - 14.0f, kChestGaugeSize.y - 14.0f}, Color::FromHex(UIFactory::kYellow));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    engine::Text* gaugeText = UIFactory::Label("Text", unlock, {0.5f, 0.5f}, {0.0f, 0.0f}, kChestGaugeSize,
                                               "0/0", 54.0f, Color::FromHex(UIFactory::kCream));

    // Shares the lower part of the chest area with the gauge container; UpdateBigReward keeps
    // exactly one of the two on.
    RectTransform* claim = UIFactory::Rect("Claim", chest, {0.5f, 0.0f}, {0.0f, 0.0f}, {960.0f, 170.0f});
    PushButton::Look open;
    open.label = "OPEN";
    open.color = UIFactory::kGreen;
    open.size = {440.0f, 160.0f};
    open.clickParticles = true;
    PushButton* openBtn =
        PushButton::Create("MissionPanel_bigRewardClaimBtn", claim, {0.5f, 0.5f}, {0.0f, 0.0f}, open);
    openBtn->SetBouncing(true);

    auto* panel = screen->gameObject().AddComponent<MissionPanel>();
    panel->SetBackButton(back);
    panel->m_timerTxt = timer;
    panel->m_missionDisplays = rows;
    panel->m_chestImg = chestImg;
    panel->m_chestRays = back_;
    panel->m_bigRewardUnlockContainer = &unlock->gameObject();
    panel->m_bigRewardClaimContainer = &claim->gameObject();
    panel->m_bigRewardClaimableBack = &back_->gameObject();
    panel->m_bigRewardGaugeFillImg = fill;
    panel->m_bigRewardGaugeText = gaugeText;
    panel->m_bigRewardClaimBtn = openBtn;
    // Made after the rest of the content so that it covers all of it when switched on.
    panel->SetBlockClickGO(ClickBlocker::Create(*screen));
    panel->transition().SetMotion(ScreenTransition::SheetMotion());
    return panel;
}

// Splits the seconds left into hours, minutes and seconds. At 10:30:15 local time 37815 seconds
// have passed and 48585 are left: 48585 / 3600 is 13, 48585 / 60 % 60 is 29 and 48585 % 60 is 45,
// giving "13:29:45".
std::string MissionPanel::CountdownText(int64_t localSeconds) {
    // A whole day away (exactly at midnight) reads 00:00:00, as the hours of a day-long span do.
    const int64_t left = LaunchClock::SecondsToNextLocalMidnight(localSeconds) % LaunchClock::kSecondsPerDay;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    return buffer;
}

// Unlike CountdownText this does not take the remainder of a day, so exactly at midnight it
// returns a whole day and not 0.
int64_t MissionPanel::SecondsToReset() {
    return LaunchClock::SecondsToNextLocalMidnight(engine::WallClock::Shared().LocalNow());
}

// The events are connected once here and not on each showing, so they also arrive while the panel
// is hidden; OnDayChange checks for that itself.
void MissionPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += m_bigRewardClaimBtn->onClick.Connect<&MissionPanel::OnClickBigRewardClaim>(this);
    m_subscriptions += MissionDisplay::onMissionClaimedAction.Connect<&MissionPanel::OnMissionClaimed>(this);
    m_subscriptions += ApplicationManager::onDayChange.Connect<&MissionPanel::OnDayChange>(this);
}

// A hide in the middle of an opening leaves the blocker up and may leave the chest scaled, so both
// are put back before the refresh. The value -1 matches no real clock reading and forces
// UpdateTimer to write the text at once.
void MissionPanel::OnEnable() {
    AUIPanel::OnEnable();
    ClickBlocker::SetActive(m_blockClickGO, false);
    m_chestOpening = false;
    ChestTrigger(false);
    RefreshAll();
    m_shownSeconds = -1;
    UpdateTimer();
}

void MissionPanel::Update() {
    UpdateTimer();
}

// Runs every frame but rewrites the text only when the clock's second has changed.
void MissionPanel::UpdateTimer() {
    const int64_t local = engine::WallClock::Shared().LocalNow();
    if (local == m_shownSeconds)
        return;
    m_shownSeconds = local;
    m_timerTxt->SetText(CountdownText(local));
}

std::string MissionPanel::timerText() const {
    return m_timerTxt->text();
}

// The rows bring their own state up to date; the chest is separate because it depends on the
// stored claim count and not on the rows.
void MissionPanel::RefreshAll() {
    for (MissionDisplay* display : m_missionDisplays)
        display->CheckAndUpdateDisplay();
    UpdateBigReward();
}

// The count may pass the needed number, since claims go on being added until the chest is opened,
// hence the >= test. An uninitialized application is never ready, and testing that first keeps the
// game data from being read too early.
bool MissionPanel::isChestReady() const {
    return ApplicationManager::isInitialized() &&
           gameData().missionCompletedCountProgression() >= gameConfig().missionCountToUnlockBigReward;
}

void MissionPanel::UpdateBigReward() {
    const bool ready = isChestReady();
    m_bigRewardClaimContainer->SetActive(ready);
    m_bigRewardUnlockContainer->SetActive(!ready);
    m_bigRewardClaimableBack->SetActive(ready);
    // The gauge is hidden when the chest is ready, so its numbers are left alone; without game
    // data there is nothing to read.
    if (ready || !ApplicationManager::isInitialized())
        return;
    const int32_t progression = gameData().missionCompletedCountProgression();
    const int32_t needed = gameConfig().missionCountToUnlockBigReward;
    // With 2 claims of 5 needed the gauge stands at 0.4. The test for needed avoids a division by
    // zero.
    m_bigRewardGaugeFillImg->SetFillAmount(
        needed > 0 ? std::clamp(static_cast<float>(progression) / static_cast<float>(needed), 0.0f, 1.0f)
                   : 1.0f);
    m_bigRewardGaugeText->SetText(std::to_string(progression) + "/" + std::to_string(needed));
}

std::string MissionPanel::bigRewardGaugeText() const {
    return m_bigRewardGaugeText->text();
}

float MissionPanel::bigRewardGaugeFill() const {
    return m_bigRewardGaugeFillImg->fillAmount();
}

// Called from within MissionDisplay::Claim, after that method's save, so the raised count needs a
// save of its own. The rows are not refreshed here because the claimed row does that itself right
// after the event.
void MissionPanel::OnMissionClaimed() {
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = gameData();
    datas.SetMissionCompletedCountProgression(datas.missionCompletedCountProgression() + 1);
    ApplicationManager::SaveGameDatas();
    UpdateBigReward();
}

// A hidden panel can skip this, as OnEnable refreshes everything on the next showing.
void MissionPanel::OnDayChange() {
    if (gameObject().activeInHierarchy())
        RefreshAll();
}

// m_chestOpening covers the stretch the blocker does not: the last half second of OpenChest, when
// the blocker is down but the count is not yet reset and the chest still passes as ready.
void MissionPanel::OnClickBigRewardClaim() {
    if (!CanClick() || m_chestOpening || !isChestReady())
        return;
    StartSequence(OpenChest());
}

// Runs over several frames, pausing at each co_await, and OnHide can end it at either pause. The
// flag is set before the first pause so that a second click cannot start another run.
engine::Sequence MissionPanel::OpenChest() {
    m_chestOpening = true;
    ClickBlocker::SetActive(m_blockClickGO, true);
    ChestTrigger(true);
    co_await engine::Seconds(kChestOpenDelay);
    if (AUIManager* ui = UIManager())
        if (ItemUnlockPopup* popup = ui->OpenPopup<ItemUnlockPopup>())
            popup->Init(ClaimType::Mission, nullptr, dynamic_cast<MainSceneUIManager*>(ui), false, true);
    ClickBlocker::SetActive(m_blockClickGO, false);
    co_await engine::Seconds(kChestResetDelay);
    // Checked again because time has passed during the pauses. With the count at 0 the final
    // RefreshAll brings the gauge back, reading "0/5" if 5 claims are needed.
    if (ApplicationManager::isInitialized()) {
        gameData().SetMissionCompletedCountProgression(0);
        ApplicationManager::SaveGameDatas();
    }
    ChestTrigger(false);
    m_chestOpening = false;
    RefreshAll();
}

// "Open" lifts and tilts the chest; "Reset" puts it back.
void MissionPanel::ChestTrigger(bool open) {
    // The running tween is stopped first; otherwise it would go on writing the scale over the
    // reset below.
    m_chestTween.Kill();
    engine::Transform& chest = m_chestImg->rectTransform().transform();
    if (open) {
        // The punch lasts as long as OpenChest waits, so the motion ends when the popup is due.
        m_chestTween = engine::Tweens::PunchScale(chest, engine::Vector3(0.25f), kChestOpenDelay, 6, 0.5f);
    } else {
        chest.SetLocalScale(engine::Vector3(1.0f));
    }
}

// Stopping the sequences means OpenChest never reaches the line that clears m_chestOpening, so it
// is cleared here. The blocker goes up to refuse clicks on a panel that is leaving, and OnEnable
// takes it down again. The home button is refreshed because claims made here can change what it
// shows.
void MissionPanel::OnHide() {
    AUIPanel::OnHide();
    StopAllSequences();
    m_chestOpening = false;
    ClickBlocker::SetActive(m_blockClickGO, true);
    if (AUIManager* ui = UIManager())
        if (MainPanel* home = ui->GetPanel<MainPanel>())
            home->RefreshMissionButton();
}

} // namespace game
