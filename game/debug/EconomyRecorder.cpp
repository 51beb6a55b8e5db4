/*
 * Builds one row per won level by mixing event handlers with state polled each frame. Start
 * subscribes and takes the baselines, OpenRow snapshots upgrades, videos and unlocked items, and
 * CloseRow turns the differences from that snapshot into the row, stores it and opens the next.
 * The handlers and Frame fill the open row in between, and m_won decides whether it may close.
 * Finish ends the session and drops the subscriptions.
 */
#include "game/debug/EconomyRecorder.h"

#include "engine/platform/SimulatedRewardedVideos.h"
#include "game/Scene/MainScene/UI/MissionDisplay.h"
#include "game/Scene/MainScene/UI/RewardGaugeMultiplier.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/AUIManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <string>

namespace game {

namespace {

const char* TypeName(UnlockableContentType type) {
    switch (type) {
    case UnlockableContentType::ToothBrush:
        return "ToothBrush";
    case UnlockableContentType::Cannon:
        return "Cannon";
    case UnlockableContentType::ZombieHead:
        return "ZombieHead";
    }
    return "?";
}

// The outer index is the position in unlockableContentInfoArray and the inner one the item's
// index, so two snapshots can be compared entry by entry.
std::vector<std::vector<bool>> UnlockedItems() {
    const GameDatas& datas = ApplicationManager::datas();
    std::vector<std::vector<bool>> unlocked;
    for (const UnlockableContentInfo& info : ApplicationManager::assets().unlockableContentInfoArray) {
        std::vector<bool>& items = unlocked.emplace_back();
        for (size_t i = 0; i < info.unlockableContentArray.size(); ++i)
            items.push_back(datas.IsContentUnlocked(info.unlockableContentType, static_cast<int>(i)));
    }
    return unlocked;
}

} // namespace

// The video source is only borrowed, so it has to outlive the recorder's use of it.
EconomyRecorder::EconomyRecorder(const engine::SimulatedRewardedVideos* videos) : m_videos(videos) {}

int EconomyRecorder::VideoCount() const {
    return m_videos ? m_videos->shownCount() : 0;
}

void EconomyRecorder::Start() {
    // The handlers are bound to this object, so it must stay at the same address until Finish
    // clears the subscriptions.
    m_subscriptions += GameManager::OnLevelEnd.Connect<&EconomyRecorder::OnLevelEnd>(this);
    m_subscriptions += ApplicationManager::onSoftChange.Connect<&EconomyRecorder::OnSoftChange>(this);
    m_subscriptions +=
        MissionDisplay::onMissionClaimedAction.Connect<&EconomyRecorder::OnMissionClaimed>(this);
    const GameDatas& datas = ApplicationManager::datas();
    m_startBalance = m_balance = datas.softCurrency();
    // Taking the saved progress as baseline lets a chest opened before the first Frame still show
    // up as a drop.
    m_chestProgress = datas.missionCompletedCountProgression();
    OpenRow();
}

void EconomyRecorder::OpenRow() {
    const GameDatas& datas = ApplicationManager::datas();
    m_open = EconomyRow{};
    // These hold the levels at the row's opening for now; CloseRow subtracts them and then
    // replaces them with the closing levels.
    m_open.gemUpgradeLevel = datas.gemUpgradeLevel();
    m_open.feverUpgradeLevel = datas.feverUpgradeLevel();
    m_won = false;
    m_income = 0;
    m_videosAtOpen = VideoCount();
    m_unlockedAtOpen = UnlockedItems();
}

void EconomyRecorder::Frame() {
    if (!ApplicationManager::isInitialized())
        return;
    const GameDatas& datas = ApplicationManager::datas();
    // The chest opens by putting its saved progress back to 0.
    const int32_t chest = datas.missionCompletedCountProgression();
    // Going from 3 to 4 is ordinary progress; going from 4 to 0 counts as one claim.
    if (chest < m_chestProgress)
        ++m_open.chestClaims;
    m_chestProgress = chest;

    const bool inRun = GameManager::instance && GameManager::instance->gameState() == GameState::InGame;
    // Acts only on the frame a run begins. The won row must close before the index and environment
    // are written, since closing resets m_open. After a lost run nothing closes, so a retry
    // overwrites these two fields while gains and spending keep adding up in the same row.
    if (inRun && !m_inRun) {
        if (m_won)
            CloseRow();
        m_open.levelIndex = GameManager::instance->CurrentLevelIndex();
        m_open.environment = ApplicationManager::assets().currentEnviroIndex();
    }
    m_inRun = inRun;
}

void EconomyRecorder::OnLevelEnd(bool won) {
    if (!won)
        return;
    Level* level = GameManager::LiveLevel();
    m_won = true;
    m_open.level = ApplicationManager::datas().totalLevelDoneCount();
    // Without a live level the row keeps its defaults: no gems, multiplier 1 and an empty
    // finisher.
    if (level) {
        m_open.runGems = level->GemCollectCount();
        m_open.multiplier = level->currentMultiplier;
        if (const Finisher* finisher = level->finisher)
            m_open.finisher = finisher->isCannonLevel()        ? "cannon"
                              : finisher->playedVersion() == 0 ? "washer"
                                                               : "scratch";
    }
}

// The event carries the new total, not the change. From 100 to 150 adds 50 to the income, and from
// 150 to 120 adds 30 to the spending, so a purchase never hides a gain.
void EconomyRecorder::OnSoftChange(uint64_t balance) {
    if (balance >= m_balance)
        m_income += balance - m_balance;
    else
        m_open.spent += m_balance - balance;
    m_balance = balance;
}

void EconomyRecorder::OnMissionClaimed() {
    ++m_open.missionsClaimed;
}

void EconomyRecorder::Finish() {
    // A row whose level was not won is dropped, along with any gains and spending in it.
    if (m_won)
        CloseRow();
    m_subscriptions.Clear();
}

void EconomyRecorder::CloseRow() {
    const GameDatas& datas = ApplicationManager::datas();
    AUIManager* ui = AUIManager::current();
    // Without a UI or win panel the payout stays 0, and the row's whole income is counted as other
    // income.
    if (const WinPanel* panel = ui ? ui->GetPanel<WinPanel>() : nullptr) {
        m_open.payout = panel->paidCurrency();
        if (panel->hasCollectedRVReward() && panel->m_RVMultiplierManager)
            m_open.gaugeSegment = panel->m_RVMultiplierManager->currentMultiplier;
    }
    // What the win screen paid is part of the row's gains; the rest came from elsewhere.
    m_open.otherIncome = m_income >= m_open.payout ? m_income - m_open.payout : 0;
    m_open.balance = datas.softCurrency();
    // The differences must be taken before the two levels are overwritten below: 2 at opening and
    // 4 now means 2 bought.
    m_open.gemUpgradesBought = datas.gemUpgradeLevel() - m_open.gemUpgradeLevel;
    m_open.feverUpgradesBought = datas.feverUpgradeLevel() - m_open.feverUpgradeLevel;
    m_open.gemUpgradeLevel = datas.gemUpgradeLevel();
    m_open.feverUpgradeLevel = datas.feverUpgradeLevel();
    m_open.videos = VideoCount() - m_videosAtOpen;
    const std::vector<std::vector<bool>> unlocked = UnlockedItems();
    const auto& infos = ApplicationManager::assets().unlockableContentInfoArray;
    for (size_t t = 0; t < unlocked.size() && t < m_unlockedAtOpen.size(); ++t) {
        for (size_t i = 0; i < unlocked[t].size(); ++i) {
            // Skips what is still locked or was already unlocked at opening. An index beyond the
            // old snapshot counts as new.
            if (!unlocked[t][i] || (i < m_unlockedAtOpen[t].size() && m_unlockedAtOpen[t][i]))
                continue;
            if (!m_open.itemsUnlocked.empty())
                m_open.itemsUnlocked += ';';
            m_open.itemsUnlocked +=
                std::string(TypeName(infos[t].unlockableContentType)) + " " + std::to_string(i);
            ++m_open.itemCount;
        }
    }
    // The row is copied into the list before OpenRow clears it and takes the snapshot for the next
    // one.
    m_rows.push_back(m_open);
    OpenRow();
}

} // namespace game
