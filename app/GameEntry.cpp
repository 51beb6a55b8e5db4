#include "app/GameEntry.h"

#include "app/Application.h"
#include "app/LaunchError.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Cultures.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/SimulatedRewardedVideos.h"
#include "engine/platform/WallClock.h"
#include "game/Scene/InitSceneManager.h"
#include "game/Scene/MainScene/UI/ABonusCardPanel.h"
#include "game/Scene/MainScene/UI/BonusCard.h"
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainScene/UI/RewardGaugeMultiplier.h"
#include "game/Scene/MainScene/UI/SaveNotice.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"
#include "game/content/GameContent.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/MissionInfo.h"
#include "game/core/MissionType.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/CheatMenu.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelList.h"
#include "game/gameplay/ToothBrush.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <utility>

namespace app {

using namespace game;

namespace {

using Json = engine::AutomationServer::Json;

// A state field read from the player data; null while there is no application manager.
template <typename Read>
engine::AutomationServer::StateProvider SaveField(Read read) {
    return [read]() -> Json {
        if (!ApplicationManager::isInitialized())
            return nullptr;
        return Json(read(ApplicationManager::datas()));
    };
}

// A state field read from the live level; null without one.
template <typename Read>
engine::AutomationServer::StateProvider LevelField(Read read) {
    return [read]() -> Json {
        GameManager* manager = GameManager::instance;
        if (!manager || !manager->currentLevel)
            return nullptr;
        return Json(read(*manager->currentLevel));
    };
}

// Today's three missions as the save holds them (the completed flag is the saved one: it is set when
// the missions panel shows the mission), the chest and the time to the daily reset.
Json MissionsState() {
    if (!ApplicationManager::isInitialized())
        return nullptr;
    const GameDatas& datas = ApplicationManager::datas();
    Json slots = Json::array();
    for (int slot = 0; slot < 3; ++slot) {
        const MissionInfo* mission = datas.GetCurrentMission(slot);
        if (!mission) {
            slots.push_back(nullptr);
            continue;
        }
        slots.push_back({{"type", MissionTypeName(mission->missionType)},
                         {"current", datas.MissionCounter(mission->missionType)},
                         {"target", mission->value},
                         {"reward", mission->reward},
                         {"completed", datas.GetDailyMissionCompleted(slot)},
                         {"claimed", datas.GetDailyMissionClaimed(slot)}});
    }
    return {{"slots", slots},
            {"chestProgress", datas.missionCompletedCountProgression()},
            {"chestTarget", ApplicationManager::gameSettings().missionCountToUnlockBigReward},
            {"toClaim", datas.HasDailyMissionToClaim()},
            {"secondsToReset", MissionPanel::SecondsToReset()}};
}

// The element popup while it is shown: the step it fills and its fill now.
Json GpePopupState() {
    AUIManager* ui = AUIManager::current();
    GpeUnlockPopup* popup = ui ? ui->GetPopup<GpeUnlockPopup>() : nullptr;
    if (!popup || !popup->isShown())
        return nullptr;
    return {{"step", popup->stepIndex()}, {"fill", popup->currentProgression()}};
}

void RegisterRunState(engine::AutomationServer& server) {
    server.RegisterStateField("gameState", []() -> Json {
        if (!GameManager::instance)
            return nullptr;
        return GameStateName(GameManager::instance->gameState());
    });
    server.RegisterStateField("currentLevelIndex", []() -> Json {
        if (!GameManager::instance)
            return nullptr;
        return GameManager::instance->CurrentLevelIndex();
    });
    server.RegisterStateField("runGems", LevelField([](const Level& l) { return l.GemCollectCount(); }));
    server.RegisterStateField("currentMultiplier",
                              LevelField([](const Level& l) { return l.currentMultiplier; }));
    server.RegisterStateField("counterReward", LevelField([](const Level& l) { return l.CounterReward(); }));
    server.RegisterStateField("fever", LevelField([](const Level& l) { return l.IsInFever(); }));
    server.RegisterStateField("incrementalBonusSpeed",
                              LevelField([](const Level& l) { return l.IncrementalBonusSpeed(); }));
    server.RegisterStateField("toothbrush", []() -> Json {
        ToothBrush* brush = ToothBrush::instance;
        if (!brush)
            return nullptr;
        // z: the brush's place on the track; y: the height of its model (lowered while brushing).
        const engine::Transform& model = brush->m_model ? *brush->m_model : brush->transform();
        Json out = Json::object();
        out["z"] = brush->transform().position().z;
        out["y"] = model.position().y;
        out["brushing"] = brush->IsBrushing();
        out["white"] = brush->IsWhiteToothPaste();
        out["amount"] = brush->ToothPasteAmount();
        return out;
    });
    // The win screen's payout while it is the current panel: R (the gems after the finisher
    // multiplier), the gauge segment's multiplier, whether the gauge offer was taken, and what the last
    // payout added to the soft currency (0 until the player collects).
    server.RegisterStateField("winPanel", []() -> Json {
        AUIManager* manager = AUIManager::current();
        auto* panel = manager ? dynamic_cast<WinPanel*>(manager->currentPanel()) : nullptr;
        if (!panel)
            return nullptr;
        Json out = Json::object();
        out["collectedCurrency"] = panel->collectedCurrency();
        out["gaugeMultiplier"] =
            panel->m_RVMultiplierManager ? panel->m_RVMultiplierManager->currentMultiplier : 1;
        out["gaugeTaken"] = panel->hasCollectedRVReward();
        out["paidCurrency"] = panel->paidCurrency();
        return out;
    });
    // The card panel while it is the current panel: its variant and, per card, the reward type ("ITEM",
    // "GEMS" or null before the draw), the gem value, the price (0: by video only), best and claimed.
    server.RegisterStateField("cards", []() -> Json {
        AUIManager* manager = AUIManager::current();
        auto* panel = manager ? dynamic_cast<ABonusCardPanel*>(manager->currentPanel()) : nullptr;
        if (!panel)
            return nullptr;
        Json out = Json::object();
        const bool revealed = dynamic_cast<RevealedBonusCardPanel*>(panel) != nullptr;
        out["variant"] = revealed ? "revealed" : "bonus";
        out["selected"] = panel->currentCardSelected();
        Json cards = Json::array();
        for (int i = 0; i < 3; ++i) {
            const BonusCard& card = *panel->card(i);
            Json c = Json::object();
            if (card.rewardType)
                c["rewardType"] = *card.rewardType == ECardRewardType::ITEM ? "ITEM" : "GEMS";
            else
                c["rewardType"] = nullptr;
            c["gemValue"] = card.gemValue;
            c["price"] = card.priceValue;
            c["best"] = card.isBestReward;
            c["claimed"] = card.isClaimed;
            cards.push_back(std::move(c));
        }
        out["cards"] = std::move(cards);
        return out;
    });
    // The lose popup while it is shown: which offer it makes and which buttons are up.
    server.RegisterStateField("losePopup", []() -> Json {
        AUIManager* manager = AUIManager::current();
        LosePopup* popup = manager ? manager->GetPopup<LosePopup>() : nullptr;
        if (!popup || !popup->isShown())
            return nullptr;
        auto active = [](const PushButton* button) { return button->gameObject().activeSelf(); };
        Json out = Json::object();
        out["mode"] = popup->m_useReviveNotRetry ? "revive" : "retry";
        out["offer"] = active(popup->reviveButton()) || active(popup->retryButton());
        out["noThanks"] = active(popup->noThanksButton());
        out["next"] = active(popup->nextButton());
        out["paid"] = popup->retryOrReviveValidated();
        return out;
    });
}

// The saved settings (and, while the settings popup is shown, the name field being edited), the cheat
// menu's state and labels, and the `cheat` command that opens the menu like the hidden gesture does.
void RegisterSettingsAndCheats(engine::AutomationServer& server) {
    server.RegisterStateField("settings", []() -> Json {
        if (!ApplicationManager::isInitialized())
            return nullptr;
        const GameDatas& d = ApplicationManager::datas();
        Json out = Json::object();
        out["vibration"] = d.isVibrationActive();
        out["name"] = d.playerName();
        out["sound"] = d.isSoundActive();
        out["musicVolume"] = d.musicVolume();
        out["sfxVolume"] = d.sfxVolume();
        AUIManager* manager = AUIManager::current();
        SettingsPopup* popup = manager ? manager->GetPopup<SettingsPopup>() : nullptr;
        if (popup && popup->isShown()) {
            out["editingName"] = popup->isEditingName();
            out["shownName"] = popup->shownName();
        }
        return out;
    });
    server.RegisterStateField("cheatMenu", []() -> Json {
        CheatMenu* menu = CheatMenu::Instance;
        Json out = Json::object();
        out["open"] = menu && menu->isShown();
        if (menu) {
            Json labels = Json::object();
            for (const auto& [name, text] : menu->Labels())
                labels[name] = text;
            out["labels"] = std::move(labels);
            out["enviro"] = menu->currentEnviroType();
            out["forceEnviro"] = menu->forceEnviro;
        }
        return out;
    });
    // Asks the rating prompt to show its dialog now (it still applies its own rules).
    server.RegisterCommand("ratingPrompt", [](engine::AutomationRequest& request) -> Json {
        engine::RatingPrompt* prompt = ApplicationManager::ratingPrompt();
        if (!prompt)
            return request.Fail("no rating prompt");
        return engine::AutomationRequest::Ok(Json{{"shown", prompt->Show()}});
    });
    server.RegisterCommand("cheat", [](engine::AutomationRequest& request) -> Json {
        if (!GameManager::instance)
            return request.Fail("no main scene");
        CheatMenu::Open();
        return engine::AutomationRequest::Ok();
    });
}

// Game time a level may take before autoplay gives up on it (a level lasts under a minute).
constexpr double kAutoplaySecondsPerLevel = 600.0;

} // namespace

GameEntry::GameEntry() = default;
GameEntry::~GameEntry() = default;

ApplicationManager::SceneReferences GameEntry::references() const {
    ApplicationManager::SceneReferences references;
    references.gameConfig = m_config.get();
    references.gameAssets = m_assets.get();
    references.gameDatas = m_datas.get();
    references.ratingPrompt = m_ratingPrompt.get();
    references.rewardedVideos = m_rewardedVideos.get();
    references.remoteSettings = m_remoteSettings.get();
    return references;
}

void GameEntry::LoadContent(const LaunchOptions& options) {
    const std::filesystem::path content = options.contentDir;
    m_config = std::make_unique<GameConfig>();
    if (std::optional<DataFileError> error = m_config->LoadFromFile(content / GameConfig::kFileName))
        throw app::LaunchError(2, error->Message());
    m_assets = std::make_unique<GameAssets>();
    if (std::optional<DataFileError> error = m_assets->LoadFromFile(content / GameAssets::kFileName))
        throw app::LaunchError(2, error->Message());
    // Every level file of both lists is read and checked now, so a bad one stops the launch instead of
    // a level load in play.
    if (std::optional<DataFileError> error = LevelList::Shared().Load(content, *m_assets))
        throw app::LaunchError(2, error->Message());
    // The start-up scene's application manager asks for this culture; ICU names its locales slowly, so
    // the pick is made here, off the thread that opens the window.
    engine::Cultures::PickForLanguage(engine::Cultures::SystemLanguage());
    m_contentLoaded = true;
}

void GameEntry::RegisterScenes(engine::Runtime& runtime, const LaunchOptions& options) {
    namespace fs = std::filesystem;
    const fs::path data = options.dataDir;
    // The developer menu's gesture only where asked for: a shipped game does not open it by accident.
    if (options.cheats)
        CheatMenu::Install();
    // Content loaded ahead serves this registration only.
    if (!std::exchange(m_contentLoaded, false))
        LoadContent(options);
    GameLayers::NameLayers();
    RegisterGameContent();

    m_preferences = std::make_unique<engine::PreferenceStore>(data / engine::PreferenceStore::kFileName);
    m_datas = std::make_unique<GameDatas>(*m_config, *m_assets, *m_preferences, data);
    m_assets->BindProgress(m_config.get(), m_datas.get());

    m_remoteSettings = std::make_unique<engine::RemoteSettings>();
    m_remoteSettings->LoadFile(data / engine::RemoteSettings::kFileName);
    for (const auto& [key, value] : options.remoteSettings)
        m_remoteSettings->SetOverride(key, value);

    m_rewardedVideos = std::make_unique<engine::SimulatedRewardedVideos>(options.ads == app::AdsMode::Ready);
    m_ratingPrompt = std::make_unique<engine::RatingPrompt>(*m_preferences, engine::WallClock::Shared());
    engine::Analytics::Shared().SetLogFile(data / engine::Analytics::kFileName);

    ApplicationManager::SceneReferences sceneReferences = references();
    runtime.sceneManager().Register(static_cast<int>(ASceneManager::Scene::InitScene),
                                    std::string(ASceneManager::SceneName(ASceneManager::Scene::InitScene)),
                                    [sceneReferences] { InitSceneManager::Build(sceneReferences); });
    runtime.sceneManager().Register(static_cast<int>(ASceneManager::Scene::MainScene),
                                    std::string(ASceneManager::SceneName(ASceneManager::Scene::MainScene)),
                                    [] { MainSceneManager::Build(); });
}

void GameEntry::SetupAutomation(engine::AutomationServer& server, engine::Runtime& runtime,
                                const LaunchOptions&) {
    engine::SimulatedRewardedVideos* videos = m_rewardedVideos.get();
    // The run shows "TAP TO CONTINUE" and waits for a press (the only hold of game time the game makes).
    server.RegisterStateField("tapToContinue", [&runtime]() -> Json { return runtime.gameTimeHeld(); });

    server.RegisterCommand("ads", [videos](engine::AutomationRequest& request) -> Json {
        std::optional<bool> ready, network;
        if (request.Has("ready") && !(ready = request.Boolean("ready")))
            return request.Fail();
        if (request.Has("network") && !(network = request.Boolean("network")))
            return request.Fail();
        if (!ready && !network)
            return request.Fail("give \"ready\" or \"network\" (true or false)");
        if (!videos)
            return request.Fail("no video source");
        if (ready)
            videos->SetFill(*ready);
        if (network)
            videos->SetNetwork(*network);
        return engine::AutomationRequest::Ok();
    });
    server.RegisterCommand("video", [videos](engine::AutomationRequest& request) -> Json {
        std::optional<std::string> result = request.Choice("result", {"complete", "close"});
        if (!result)
            return request.Fail();
        if (!videos || !videos->IsShowing())
            return request.Fail("no video is shown");
        videos->EndVideo(*result == "complete" ? engine::RewardedVideoResult::Rewarded
                                               : engine::RewardedVideoResult::Failed);
        return engine::AutomationRequest::Ok();
    });

    server.RegisterStateField("softCurrency", SaveField([](const GameDatas& d) { return d.softCurrency(); }));
    server.RegisterStateField("hardCurrency", SaveField([](const GameDatas& d) { return d.hardCurrency(); }));
    server.RegisterStateField("levelProgression",
                              SaveField([](const GameDatas& d) { return d.levelProgression(); }));
    server.RegisterStateField("totalLevelDoneCount",
                              SaveField([](const GameDatas& d) { return d.totalLevelDoneCount(); }));
    server.RegisterStateField("postGameLevelDoneCount",
                              SaveField([](const GameDatas& d) { return d.postGameLevelDoneCount(); }));
    server.RegisterStateField("videoShown", [videos]() -> Json { return videos && videos->IsShowing(); });
    server.RegisterStateField("dayCount", SaveField([](const GameDatas& d) { return d.dayCount(); }));
    server.RegisterStateField("missionUnlocked",
                              SaveField([](const GameDatas& d) { return d.missionUnlocked(); }));
    server.RegisterStateField("missions", [] { return MissionsState(); });
    server.RegisterStateField("gpePopup", [] { return GpePopupState(); });
    // Optional "screens": the bot also clicks its way through the home and win screens, as --autoplay.
    server.RegisterCommand("autoplay", [](engine::AutomationRequest& request) -> Json {
        std::optional<bool> on = request.Boolean("on");
        std::optional<bool> screens;
        if (request.Has("screens"))
            screens = request.Boolean("screens");
        if (request.failed())
            return request.Fail();
        AutoPlayer& bot = AutoPlayer::Ensure();
        if (screens)
            bot.playScreens = *screens;
        bot.SetPlaying(*on);
        return engine::AutomationRequest::Ok();
    });
    // The home screen's notice about an unreadable save while it shows, else null.
    server.RegisterStateField("notice", []() -> Json {
        if (!SaveNotice::instance || SaveNotice::instance->shownText().empty())
            return nullptr;
        return SaveNotice::instance->shownText();
    });
    AUIManager::RegisterAutomationState(server);
    ShopPanel::RegisterAutomationState(server);
    RegisterRunState(server);
    RegisterSettingsAndCheats(server);

    engine::Analytics::Shared().SetCapture(true);
    server.SetAnalyticsSource([] { return engine::Analytics::Shared().DrainCaptured(); });
}

int GameEntry::Autoplay(Application& application, int levels) {
    const double frameTime = application.options().frameTime;
    const auto started = std::chrono::steady_clock::now();
    auto gameSeconds = [&](int64_t frames) {
        if (application.options().headless)
            return static_cast<double>(frames) * frameTime;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    int64_t frames = 0;
    // The application manager and the main scene come up over the first frames.
    while (!ApplicationManager::isInitialized() || !GameManager::instance) {
        if (!application.RunFrame())
            return 0;
        if (gameSeconds(++frames) > kAutoplaySecondsPerLevel) {
            std::cerr << "autoplay: the main scene did not start\n";
            return 1;
        }
    }
    AutoPlayer& bot = AutoPlayer::Ensure();
    bot.playScreens = true;
    bot.SetPlaying(true);

    GameDatas& datas = ApplicationManager::datas();
    const int32_t first = datas.totalLevelDoneCount();
    int32_t won = 0;
    double levelStart = gameSeconds(frames);
    while (won < levels) {
        if (!application.RunFrame())
            break;
        ++frames;
        const int32_t now = datas.totalLevelDoneCount() - first;
        if (now != won) {
            won = now;
            levelStart = gameSeconds(frames);
        } else if (gameSeconds(frames) - levelStart > kAutoplaySecondsPerLevel) {
            std::cerr << "autoplay: level " << (won + 1) << " was not won within " << kAutoplaySecondsPerLevel
                      << " s of game time\n";
            return 1;
        }
    }
    bot.SetPlaying(false);
    std::cerr << "autoplay: won " << won << " levels in " << frames << " frames (" << gameSeconds(frames)
              << " s of game time)\n";
    return won >= levels ? 0 : 1;
}

} // namespace app
