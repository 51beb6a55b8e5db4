/*
 * Plays simulated rewarded videos by stepping a Runtime frame by frame, with no real waiting. A
 * source loads for about a second, accepts one Show, counts down on its screen and reports the
 * outcome through the callback, after which the next load starts. Record's callback appends each
 * outcome to results, so the tests can tell a single report from none or several.
 */
#include "engine/platform/SimulatedRewardedVideos.h"

#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedVideoScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using engine::RewardedVideoResult;
using engine::SimulatedRewardedVideos;
using engine::SimulatedVideoScreen;

namespace {

class SimulatedRewardedVideosTest : public ::testing::Test {
protected:
    void Run(float seconds, float step = 0.1f) {
        // The sum of float steps can land just under the target; the small margin keeps that from
        // adding a frame. Run(1.0f) is ten frames of 0.1 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            runtime.Frame(step);
    }
    SimulatedRewardedVideos::EndCallback Record() {
        return [this](RewardedVideoResult result) { results.push_back(result); };
    }
    std::string Countdown() const {
        SimulatedVideoScreen* screen = videos.screen();
        // Relies on the order of the texts under the screen: the second one is the countdown.
        // Without a screen the result is empty.
        return screen ? screen->gameObject().GetComponentsInChildren<engine::Text>()[1]->text() : "";
    }

    // Declared before the videos, so it exists when they are constructed and outlives them.
    engine::Runtime runtime;
    SimulatedRewardedVideos videos;
    std::vector<RewardedVideoResult> results;
};

TEST_F(SimulatedRewardedVideosTest, AVideoIsReadyAfterAShortLoad) {
    EXPECT_FALSE(videos.IsReady());
    EXPECT_FALSE(videos.Show("default", Record()));
    Run(0.9f);
    EXPECT_FALSE(videos.IsReady());
    // Eleven frames in all: 0.9 s was too early and 1.1 s is enough, which brackets the load time.
    Run(0.2f);
    EXPECT_TRUE(videos.IsReady());
    EXPECT_TRUE(results.empty()) << "a refused show never calls back";
}

TEST_F(SimulatedRewardedVideosTest, WatchedToTheEndIsRewardedOnceThenTheNextOneLoads) {
    Run(1.0f);
    ASSERT_TRUE(videos.Show("default", Record()));
    EXPECT_TRUE(videos.IsShowing());
    EXPECT_FALSE(videos.IsReady());
    EXPECT_FALSE(videos.Show("default", Record())) << "one video at a time";
    runtime.Frame(0.1f);
    ASSERT_NE(videos.screen(), nullptr);
    EXPECT_EQ(Countdown(), "REWARD IN 5");
    EXPECT_NE(engine::EventSystem::FindShownButton(SimulatedVideoScreen::kCloseButtonName), nullptr);

    // The countdown behaves as seconds left rounded up: 0.1 s in, 4.9 s remain and it reads 5; 4.1
    // s in, 0.9 s remain and it reads 1.
    Run(4.0f);
    EXPECT_EQ(Countdown(), "REWARD IN 1");
    EXPECT_TRUE(results.empty());
    Run(1.0f);
    ASSERT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Rewarded});
    EXPECT_FALSE(videos.IsShowing());
    runtime.Frame(0.1f);
    EXPECT_EQ(videos.screen(), nullptr) << "the AD screen is gone";
    EXPECT_EQ(videos.lastPlacement(), "default");

    EXPECT_FALSE(videos.IsReady());
    Run(1.0f);
    EXPECT_TRUE(videos.IsReady());
    // Long enough for another whole video, so a repeated or stray reward would show up in the
    // count.
    Run(10.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SimulatedRewardedVideosTest, ClosingEarlyFails) {
    Run(1.0f);
    // By the close button and by the automation's "close": both end the video early.
    for (bool byButton : {true, false}) {
        Run(1.0f);
        results.clear();
        ASSERT_TRUE(videos.Show("default", Record()));
        Run(2.0f);
        if (byButton) {
            engine::Button* close =
                engine::EventSystem::FindShownButton(SimulatedVideoScreen::kCloseButtonName);
            ASSERT_NE(close, nullptr);
            close->Press();
        } else {
            EXPECT_TRUE(videos.EndVideo(RewardedVideoResult::Failed));
        }
        EXPECT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Failed});
        // EndVideo returns whether it ended a video. The refused call must not report either, and
        // the five seconds that follow pass the point where the reward would have come.
        EXPECT_FALSE(videos.EndVideo(RewardedVideoResult::Rewarded)) << "it has ended already";
        Run(5.0f);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(SimulatedRewardedVideosTest, NeverFilledOrOfflineSourcesShowNothing) {
    SimulatedRewardedVideos never(false);
    // These frames also load the fixture's own source, which is why it is ready further down
    // without another wait.
    Run(5.0f);
    EXPECT_FALSE(never.IsReady());
    EXPECT_FALSE(never.Show("default", Record()));
    never.SetFill(true);
    EXPECT_TRUE(never.IsReady()) << "switching the fill on gives a video at once";

    videos.SetNetwork(false);
    // Losing the network keeps the loaded video, so IsReady alone does not promise that Show will
    // succeed. The refused show does not use the video up either: it plays as soon as the network
    // is back.
    EXPECT_TRUE(videos.IsReady());
    EXPECT_FALSE(videos.HasNetwork());
    EXPECT_FALSE(videos.Show("default", Record()));
    EXPECT_EQ(videos.screen(), nullptr);
    videos.SetNetwork(true);
    EXPECT_TRUE(videos.Show("default", Record()));
    EXPECT_TRUE(results.empty());
    // Each source tracks its own video; the one now playing belongs to the other source.
    EXPECT_FALSE(never.EndVideo(RewardedVideoResult::Rewarded)) << "no video shown";
}

} // namespace
