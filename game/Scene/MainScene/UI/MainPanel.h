// The home screen shown between runs, over the loaded level: the game's title, the level reached, the
// level progress strip, the upgrade block, the play button and the buttons of the shop, the missions
// and the settings. Opened by the scene manager as the root panel; every end of a level comes back here.
//
// Each time it shows: game state InMenu, the money bar up, the upgrade block refreshed (or hidden
// without useUpgraders), the strip refreshed (or hidden with isFastProgression), the containers slide
// in, the shop badge, and the missions button: unlocked -> clickable with a badge when a daily mission
// waits to be claimed; locked -> not clickable, a padlock on the trophy and the wins still needed under
// it ("WIN 2 LEVELS", "WIN 1 LEVEL"), and when none are left the caption says "UNLOCKED!" while the unlock
// plays (blocker up, unlock animation, 1.5 s, saved, missions panel opens).
//
// Play (only while CanClick): blocker up, the containers slide out, and 0.5 s later the run screen
// opens (with history) and GameManager::StartGame runs.
#pragma once

#include "engine/core/Event.h"
#include "engine/sequence/Sequence.h"
#include "game/UI/AUIPanel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class MoveFadeElement;
class Text;
} // namespace engine

namespace game {

class LevelProgressionContainer;
class UpgraderManager;

class MainPanel : public AUIPanel {
public:
    static MainPanel* Create(engine::RectTransform& layer);

    static constexpr float kStartDelay = 0.5f;
    static constexpr float kMissionUnlockDelay = 1.5f;

    // Closes the run screen and opens the home screen with history (cheat menu).
    static inline engine::Event<> activeMainPanel;

    PushButton* startButton = nullptr;

    // The missions button's caption while locked: the wins still needed ("WIN 2 LEVELS", "WIN 1 LEVEL"),
    // "UNLOCKED!" once none are.
    static std::string MissionLockText(int32_t levelsLeft);
    // A daily mission is completed and not claimed yet, or the missions' chest is ready.
    static bool HasDailyMissionToClaim(const GameDatas& datas);

    UpgraderManager* upgraderManager() const { return m_upgraderManager; }
    LevelProgressionContainer* levelProgressionContainer() const { return m_levelProgressionContainer; }
    PushButton* shopBtn() const { return m_shopBtn; }
    PushButton* missionBtn() const { return m_missionBtn; }
    engine::Text* missionText() const { return m_missionText; }
    bool isMissionPadlockShown() const { return m_missionPadlockGO && m_missionPadlockGO->activeSelf(); }
    engine::Text* levelText() const { return m_levelText; }

    // The shop button's badge: shown while some tab of the shop has a purchase the balance covers.
    void RefreshShopBadge();

    void Awake() override;
    void OnEnable() override;
    // The missions button as the data stands (the missions panel calls it when it is left).
    void RefreshMissionButton();

private:
    void OnStartButtonClick();
    void OnShopButtonClick();
    void OnMissionButtonClick();
    void OnSettingsButtonClick();
    void OnActiveMainPanel();
    engine::Sequence StartRun();
    engine::Sequence UnlockMissions();

    UpgraderManager* m_upgraderManager = nullptr;
    LevelProgressionContainer* m_levelProgressionContainer = nullptr;
    PushButton* m_shopBtn = nullptr;
    PushButton* m_missionBtn = nullptr;
    PushButton* m_settingsBtn = nullptr;
    engine::Text* m_missionText = nullptr;
    engine::GameObject* m_missionPadlockGO = nullptr;
    engine::Text* m_levelText = nullptr;
    std::vector<engine::MoveFadeElement*> m_moveAndFadeContainerArray;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
