// The developer menu, opened by the hidden tap gesture on the home screen (CheatActivateButton; the
// application listens to it only when asked to, Install) or the automation protocol's `cheat` command. An
// overlay of the main scene on its own canvas above every screen, not one of the interface manager's panels
// or popups; one per scene (Instance), built on first use.
//
// Actions: HUD visibility (the in-run panel's opacity), replay (load the next level), skip (in a run:
// the level is won through the game manager's win path and the menu hides; in the menu: progress moves
// on as a win would and the next level loads), gems (+500, +100000, reset to 0), the environment
// selector (wraps around the catalog; loading it forces that environment on every level until the force
// switch is turned off), the level selectors of the fast-progression and main lists (wrap around), the
// short selector (no list: counts only), unlock every collection item, and quit. The configuration's
// changes (isFastProgression, captureEnviroIndex) last until the application restarts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace game {

class PushButton;
struct LevelDefinition;

class CheatMenu : public engine::Behaviour {
public:
    enum class LevelType : int32_t { LONG = 0, SHORT = 1, CAPTURE = 2 };

    static inline CheatMenu* Instance = nullptr;

    // The scene's menu, built hidden when there is none.
    static CheatMenu& Ensure();
    // Opens the scene's menu (the gesture's and the protocol's way in).
    static void Open();
    // Listens to the hidden gesture for the rest of the process (once, at start-up).
    static void Install();

    void ShowCheatMenu();
    void HideCheatMenu();
    bool isShown() const;

    // --- actions (the buttons call these) ---
    void ToggleHUD();
    void Replay();
    void SkipLevel();
    void AddSmallMoney();
    void AddBigMoney();
    void ResetMoney();
    void SelectEnviro(int step);
    void ToggleForceEnviro();
    void LoadEnviro();
    void SelectLevel(LevelType type, int step);
    void LoadLongLevel();
    void LoadCaptureLevel();
    void LoadShortLevel();
    void UnlockAll();

    // --- state and labels ---
    bool isHUDVisible = true;
    bool forceEnviro = false;
    int32_t currentEnviroType() const { return m_currentEnviroType; }
    LevelType currentLevelType() const { return m_currentLevelType; }
    int32_t LastLoadedIndex() const { return m_currentLevelIndexes[static_cast<size_t>(m_currentLevelType)]; }
    int32_t levelIndex(LevelType type) const { return m_currentLevelIndexes[static_cast<size_t>(type)]; }
    const std::string& LastLoadedLevel() const { return m_lastLevelLoaded; }
    // Every button's label and the current-level line, by button object name.
    std::vector<std::pair<std::string, std::string>> Labels() const;
    std::string currentLoadedLevelText() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static void OnActivated();
    void Build();
    void RefreshLabels();
    engine::Sequence RefreshCurrentLevelLater();
    PushButton* AddButton(const std::string& name, float x, float y, float width, unsigned color,
                          void (CheatMenu::*action)());
    void LoadFromList(bool fastProgression, LevelType type);
    void EnviroLeft();
    void EnviroRight();
    void LongLeft();
    void LongRight();
    void CaptureLeft();
    void CaptureRight();
    void ShortLeft();
    void ShortRight();

    engine::GameObject* m_menuGO = nullptr;
    engine::Text* m_currentLoadedLevelTxt = nullptr;
    PushButton* m_hudBtn = nullptr;
    PushButton* m_forceEnviroBtn = nullptr;
    PushButton* m_LoadEnviroBtn = nullptr;
    PushButton* m_LoadLongLevelBtn = nullptr;
    PushButton* m_LoadCaptureLevelBtn = nullptr;
    PushButton* m_LoadShortLevelBtn = nullptr;
    std::vector<PushButton*> m_buttons;
    int32_t m_currentEnviroType = 0;
    LevelType m_currentLevelType = LevelType::CAPTURE;
    std::array<int32_t, 3> m_currentLevelIndexes{0, 0, 0};
    std::string m_lastLevelLoaded;
    engine::Subscriptions m_subscriptions;
    static inline engine::Connection s_gesture;
};

} // namespace game
