#include "game/gameplay/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/Vibration.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelList.h"

#include <string>

namespace game {

namespace {

void SendProgression(engine::ProgressionStatus status) {
    const int32_t done =
        ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    engine::Analytics::Shared().ProgressionEvent(status, std::to_string(done));
}

} // namespace

int32_t GameManager::ChooseLevelIndex(int32_t levelCount, int32_t levelProgression, int32_t skipCount,
                                      int32_t postGameDone) {
    if (levelProgression < levelCount)
        return levelProgression;
    const int32_t start = skipCount < levelCount ? skipCount : 0;
    const int32_t span = levelCount - start;
    if (span <= 0)
        return start;
    // Truncating remainder, as the saved counters are never negative in play.
    return start + postGameDone % span;
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
}

void GameManager::OnDestroy() {
    Singleton<GameManager>::OnDestroy();
}

void GameManager::SetGameState(GameState state) {
    m_gameState = state;
    onStateChange.Raise(state);
}

void GameManager::StartGame() {
    SetGameState(GameState::InGame);
    OnLevelStart.Raise();
}

void GameManager::LoadNextLevel() {
    const int32_t count = static_cast<int32_t>(LevelList::Shared().levels().size());
    int32_t progression = 0, postGame = 0, skip = 0;
    if (ApplicationManager::isInitialized()) {
        const GameDatas& datas = ApplicationManager::datas();
        progression = datas.levelProgression();
        postGame = datas.postGameLevelDoneCount();
        skip = ApplicationManager::config().game.onBoardingLevelToSkipCount;
    }
    LoadLevel(ChooseLevelIndex(count, progression, skip, postGame));
    SetGameState(GameState::InMenu);
}

void GameManager::LoadLevel(int32_t levelIndex) {
    if (m_loading)
        return;
    m_loading = true;
    StartSequence(LoadLevelByIndex(levelIndex));
}

void GameManager::LoadLevel(const engine::Template& levelTemplate, int32_t index) {
    if (m_loading)
        return;
    m_loading = true;
    StartSequence(LoadLevelByTemplate(levelTemplate, index));
}

engine::Sequence GameManager::WaitForLevelRemoval() {
    engine::Handle<engine::GameObject> old = m_currentLevelObject;
    RemoveCurrentLevel();
    // The old level (and its toothbrush singleton) is really gone, unsubscriptions included, before
    // the new one wakes. That is one frame when the load is asked during a frame; a request made
    // between frames waits for the end of the next one, where the destruction happens.
    co_await engine::NextFrame();
    while (old.Get())
        co_await engine::NextFrame();
}

engine::Sequence GameManager::LoadLevelByIndex(int32_t levelIndex) {
    co_await WaitForLevelRemoval();
    m_loading = false;
    const std::vector<LevelDefinition>& levels = LevelList::Shared().levels();
    m_currentLevelIndex = levelIndex;
    if (!levels.empty()) {
        const size_t chosen = levelIndex >= 0 && static_cast<size_t>(levelIndex) < levels.size()
                                  ? static_cast<size_t>(levelIndex)
                                  : levels.size() - 1;
        InstantiateLevel(ContentLibrary::Shared().MakeLevelTemplate(levels[chosen]));
    } else {
        engine::Log::Error("GameManager: the level list is empty, nothing to load");
    }
    co_await engine::NextFrame();
    if (m_startGameOnLoad) {
        m_startGameOnLoad = false;
        StartGame();
    }
    SendProgression(engine::ProgressionStatus::Start);
}

engine::Sequence GameManager::LoadLevelByTemplate(engine::Template levelTemplate, int32_t index) {
    co_await WaitForLevelRemoval();
    m_loading = false;
    m_currentLevelIndex = index;
    InstantiateLevel(levelTemplate);
    SetGameState(GameState::InMenu);
    OnLevelStart.Raise();
}

void GameManager::InstantiateLevel(const engine::Template& levelTemplate) {
    engine::GameObject* root = engine::Instantiate(levelTemplate);
    currentLevel = root ? root->GetComponent<Level>() : nullptr;
    if (root && !currentLevel)
        engine::Log::Warning("GameManager: level template \"{}\" has no Level on its root",
                             levelTemplate.name);
    m_currentLevelObject = root ? root->handle() : engine::Handle<engine::GameObject>();
}

void GameManager::RemoveCurrentLevel() {
    if (engine::GameObject* object = m_currentLevelObject.Get())
        engine::Destroy(object);
    else if (currentLevel)
        engine::Destroy(&currentLevel->gameObject());
    m_currentLevelObject.Reset();
    currentLevel = nullptr;
}

void GameManager::LevelWon() {
    SendProgression(engine::ProgressionStatus::Complete);
    if (ApplicationManager::isInitialized()) {
        GameDatas& datas = ApplicationManager::datas();
        if (m_currentLevelIndex == datas.levelProgression()) {
            datas.SetLevelProgression(engine::saturating::Add(datas.levelProgression(), 1));
            datas.SetPostGameLevelDoneCount(0);
        } else {
            datas.SetPostGameLevelDoneCount(engine::saturating::Add(datas.postGameLevelDoneCount(), 1));
        }
        // Counters hold at their largest value: a long-lived or edited save never turns negative.
        datas.SetTotalLevelDoneCount(engine::saturating::Add(datas.totalLevelDoneCount(), 1));
        if (datas.missionUnlocked())
            datas.SetDailySessionLevelFinishedCount(
                engine::saturating::Add(datas.dailySessionLevelFinishedCount(), 1));
        // The win is written within a second, like a currency change: the win screen may stay up for
        // long, and a game ended there (crash, killed in the background) must not lose the level.
        ApplicationManager::SaveGameDatas();
    }
    OnLevelEnd.Raise(true);
    Vibration::Haptic(engine::HapticPreset::Success);
    SetGameState(GameState::EndGame);
    if (FXManager::Instance)
        FXManager::Instance->PlayConffeti();
}

void GameManager::LevelFailed() {
    SendProgression(engine::ProgressionStatus::Fail);
    Vibration::Haptic(engine::HapticPreset::Failure);
    SetGameState(GameState::EndGame);
    OnLevelEnd.Raise(false);
}

void GameManager::Update() {
    if (IsDuplicate())
        return;
    const engine::Input& input = engine::Runtime::Current().input();
    if (input.GetKeyDown(engine::Key::T) && ApplicationManager::isInitialized())
        ApplicationManager::datas().SetHaveCompleteTutorial(false);
    // The win and lose keys end a run under way only: at home or on the win screen there is nothing to
    // end, and in the finisher the finisher's own end would count the win a second time.
    const bool playing = m_gameState == GameState::InGame;
    if (playing && input.GetKeyDown(engine::Key::W))
        LevelWon();
    else if (playing && input.GetKeyDown(engine::Key::L))
        LevelFailed();
}

} // namespace game
