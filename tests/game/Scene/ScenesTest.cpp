// The two scenes built by code: the start-up scene hands over to the main scene, which opens the home
// screen, and the main scene's manager is the way screens show rewarded videos.
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/Scene/InitSceneManager.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/AUIPanel.h"
#include "game/UI/ProcessingPopup.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContent.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using game::ApplicationManager;
using game::ASceneManager;
using game::MainSceneManager;
using game::RewardedVideoEvent;
using testing_support::ApplicationManagerFixture;

namespace {

// The wait popup shows its message in capitals, as every text the player sees.
std::string Upper(std::string text) {
    // A plain char can be negative for bytes above 127, which std::toupper must not be given, so
    // each one goes through unsigned char first. The work is done byte by byte, which is enough
    // for the ASCII message compared here.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Starts the application through its real scene builders on the fixture's config, assets and video
// service, then moves it on frame by frame. StartScenes() must come first in a test, since the
// other helpers read the runtime it creates.
class ScenesTest : public ApplicationManagerFixture {
protected:
    // A process start through the scenes, from build index `first`.
    void StartScenes(int first = 0) {
        runtime = std::make_unique<engine::Runtime>();
        // The old GameDatas was built on the old preference store, so it is dropped before that
        // store is replaced. The new pair is then built in the opposite order, store first.
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<game::GameDatas>(config, assets, *preferences, folder.path());
        game::ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        references.remoteSettings = &remote;
        // The builder copies `references` because the struct is a local and the builder can run
        // after this function has returned: a start at index 1 loads the start-up scene a frame
        // later. The pointers inside the copy lead to fixture members, so a test can still change
        // config or videos after the start.
        runtime->sceneManager().Register(0, "InitScene",
                                         [references] { game::InitSceneManager::Build(references); });
        runtime->sceneManager().Register(1, "MainScene", [] { MainSceneManager::Build(); });
        runtime->sceneManager().LoadScene(first);
        Run(1);
    }
    // Runs until the main scene is the active one (at most five seconds).
    void RunToMainScene() {
        // 300 frames are the upper bound; the loop stops at the first frame that finds the main
        // scene active.
        for (int i = 0; i < 300 && !MainSceneActive(); ++i)
            Run(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so a caller has to
        // check SceneManager() for null before using it.
        ASSERT_TRUE(MainSceneActive());
        Run(2);
    }
    bool MainSceneActive() { return runtime->sceneManager().activeScene().name() == "MainScene"; }
    MainSceneManager* SceneManager() const {
        // Gives null both when no manager is registered and when the registered one is not the
        // main scene's.
        return dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    }
};

TEST_F(ScenesTest, TheStartUpSceneHandsOverToTheMainSceneWhichOpensTheHomeScreen) {
    StartScenes();
    EXPECT_EQ(runtime->sceneManager().activeScene().name(), "InitScene");
    ASSERT_TRUE(ApplicationManager::isInitialized());
    Run(10);
    EXPECT_EQ(runtime->sceneManager().activeScene().name(), "InitScene")
        << "the logo shows while it fades in";

    int ready = 0;
    // Subscribed only after the start-up scene has run eleven frames, so nothing raised during
    // those is counted. The callable holds a reference to the local `ready`, so it has to be
    // removed before the test ends.
    auto token = ASceneManager::onSceneReady.AddCallable([&] { ++ready; });
    RunToMainScene();
    ASceneManager::onSceneReady.RemoveCallable(token);
    EXPECT_EQ(ready, 1);
    ASSERT_NE(SceneManager(), nullptr);
    EXPECT_EQ(SceneManager()->UI()->sceneManager, SceneManager());
    game::AUIPanel* current = SceneManager()->UI()->currentPanel();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(dynamic_cast<game::MainPanel*>(current), nullptr);
    // The home screen is both the root and the current panel, so nothing has been opened on top of
    // it.
    EXPECT_EQ(SceneManager()->UI()->rootPanel(), current);
    // The application manager was created with the start-up scene, yet has to outlive it, so it
    // must sit in the persistent scene.
    EXPECT_EQ(ApplicationManager::singleton->gameObject().scene(),
              &runtime->sceneManager().persistentScene());
}

TEST_F(ScenesTest, StartingTheMainSceneDirectlyLoadsTheStartUpSceneFirst) {
    StartScenes(1);
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_EQ(ApplicationManager::currentSceneManager, nullptr) << "the orphan manager registered nothing";
    // The switch to the start-up scene takes one more frame: after the single frame run by
    // StartScenes() the application manager is still not initialized.
    Run(1);
    EXPECT_EQ(runtime->sceneManager().activeScene().name(), "InitScene");
    EXPECT_TRUE(ApplicationManager::isInitialized());
    RunToMainScene();
    EXPECT_NE(SceneManager(), nullptr);
}

// Starts each test in the main scene with ads enabled and keeps the last video event in `result`.
// An empty `result` means the callback has not run, which is different from a Failed event.
class RewardedVideoTest : public ScenesTest {
protected:
    void SetUp() override {
        config.application.enableAds = true;
        StartScenes();
        RunToMainScene();
        ASSERT_NE(SceneManager(), nullptr);
    }
    bool Show() {
        // The name passed here is not the placement the video service receives; that one is
        // checked to be "default" below.
        return SceneManager()->ShowRewardedVideo([this](RewardedVideoEvent event) { result = event; },
                                                 "RV_WinPanel_GaugeMultiplyReward");
    }
    game::ProcessingPopup& Processing() const { return *SceneManager()->UI()->processingPopup(); }

    std::optional<RewardedVideoEvent> result;
};

TEST_F(RewardedVideoTest, WithoutAVideoNothingIsShown) {
    struct Case {
        const char* name;
        bool enableAds, ready, network;
    };
    // Each case breaks exactly one of the three conditions and leaves the other two true, so a
    // wrong answer points to the condition that was ignored.
    for (const Case& c : {Case{"none ready", true, false, true}, Case{"no network", true, true, false},
                          Case{"ads disabled", false, true, true}}) {
        SCOPED_TRACE(c.name);
        config.application.enableAds = c.enableAds;
        videos.ready = c.ready;
        videos.network = c.network;
        EXPECT_FALSE(Show());
        EXPECT_FALSE(Processing().isShown());
        EXPECT_FALSE(videos.showing);
        // A refusal is told by the return value alone. The two frames would let a late callback
        // show up in `result`.
        Run(2);
        EXPECT_FALSE(result.has_value());
    }
}

TEST_F(RewardedVideoTest, TheVideoEndReachesTheCallerAndHidesTheWaitPopup) {
    for (auto [end, expected] :
         {std::pair{engine::RewardedVideoResult::Rewarded, RewardedVideoEvent::Rewarded},
          std::pair{engine::RewardedVideoResult::Failed, RewardedVideoEvent::Failed}}) {
        // Clears the event of the previous round; otherwise the second round would start with
        // Rewarded and fail the check that nothing arrives before the video ends.
        result.reset();
        videos.ready = true;
        ASSERT_TRUE(Show());
        EXPECT_TRUE(videos.showing);
        EXPECT_EQ(videos.lastPlacement, "default") << "always the default placement";
        EXPECT_TRUE(Processing().isShown());
        EXPECT_EQ(Upper(Processing().messageText()), "LOADING AD");
        Run(3);
        EXPECT_FALSE(result.has_value());

        // The event and the closing of the wait popup are both checked before another frame runs,
        // so they have to happen within the video's own end callback.
        videos.Finish(end);
        EXPECT_EQ(result, expected);
        EXPECT_FALSE(Processing().isShown());
        Run(2);
    }
}

// The unlock popup's video claim through the real scene manager: a video that fails gives nothing and
// lets the player press again; a watched one grants the item and closes the popup.
TEST_F(RewardedVideoTest, TheUnlockPopupGrantsItsItemOnlyForAWatchedVideo) {
    using Type = game::UnlockableContentType;
    // Two brushes are added so that there is one at index 1, and the equipped ID checked at the
    // end can be told from 0.
    for (const char* name : {"B0", "B1"}) {
        game::UnlockableContent item;
        item.unlockableContentType = Type::ToothBrush;
        item.icon = name;
        item.contentToLoad = name;
        assets.unlockableContentInfoArray[0].unlockableContentArray.push_back(item);
    }
    const game::UnlockableContent* item = datas->GetUnlockableContent(Type::ToothBrush, 1);
    ASSERT_NE(item, nullptr);
    game::MainSceneUIManager* ui = SceneManager()->UI();
    auto* popup = ui->GetPopup<game::ItemUnlockPopup>();
    videos.ready = true;
    ui->OpenPopup<game::ItemUnlockPopup>();
    popup->Init(game::ClaimType::Shop, item, ui);
    Run(30);
    // Presses the button as a player would, with pointer events at its centre, and looks it up by
    // name among the shown buttons on every call. A failed ASSERT leaves only the lambda; the
    // check of `videos.showing` after each call then stops the test.
    auto tapClaim = [&] {
        const std::string name =
            game::ItemUnlockPopup::ButtonName(game::ClaimType::Shop, game::ItemUnlockPopup::kClaimRVSuffix);
        engine::Button* button = engine::EventSystem::FindShownButton(name);
        ASSERT_NE(button, nullptr) << name;
        // Press and release each get a frame of their own, so the release is not handled in the
        // same frame as the press.
        runtime->input().FeedPointer(engine::PointerEventType::Down, 0, button->ScreenCenter());
        Run(1);
        runtime->input().FeedPointer(engine::PointerEventType::Up, 0, button->ScreenCenter());
        Run(1);
    };

    tapClaim();
    ASSERT_TRUE(videos.showing) << "the claim asks for a video";
    EXPECT_FALSE(popup->CanClick()) << "no second claim while the video plays";
    // A failed video must leave the popup open and clickable again, with the item still locked, or
    // the player could not retry.
    videos.Finish(engine::RewardedVideoResult::Failed);
    Run(2);
    EXPECT_FALSE(datas->IsContentUnlocked(item));
    EXPECT_TRUE(popup->CanClick());
    EXPECT_EQ(ui->activePopup(), popup);

    Run(30);
    tapClaim();
    ASSERT_TRUE(videos.showing);
    videos.Finish(engine::RewardedVideoResult::Rewarded);
    // At sixty frames a second this is 2.5 seconds, time for the claim to finish and the popup to
    // become inactive.
    Run(150);
    EXPECT_TRUE(datas->IsContentUnlocked(item));
    EXPECT_EQ(datas->GetContentData(Type::ToothBrush)->currentUnlockableContentID, 1) << "equipped (tick on)";
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

} // namespace
