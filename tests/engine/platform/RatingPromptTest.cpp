/*
 * Drives the rating prompt through whole play sessions with a hand-set clock and an alert that
 * only counts calls. Relaunch rebuilds the store and the prompt over one preference file, while
 * the clock and the alert carry on, so elapsed time and counts run across sessions. Each test
 * moves the clock, asks the prompt to show, then checks the answer and the alert's counters.
 */
#include "engine/platform/RatingPrompt.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RatingPromptAlert.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>
#include <memory>

using engine::PreferenceStore;
using engine::RatingPrompt;
using testing_support::TempFolder;

namespace {

struct RecordingAlert : engine::RatingPromptAlert {
    void ShowAlert(RatingPrompt&) override { ++shown; }
    void HideAlert() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

constexpr int64_t kHour = 3600;

// The game's settings: no custom events needed, two minutes after launch, eight hours after "later".
class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() {
        // The time must be set before Relaunch, because Initialize records the first launch from
        // this clock.
        clock.Set(1700000000);
        Relaunch();
    }

    // A new session over the same preference file.
    void Relaunch() {
        // The prompt is built on *store, so it goes before that store is replaced.
        prompt.reset();
        store = std::make_unique<PreferenceStore>(folder / PreferenceStore::kFileName);
        prompt = std::make_unique<RatingPrompt>(*store, clock);
        // In order: custom events needed, hours after launch, hours after a postpone.
        prompt->Configure({0, 0.033333335f, 8.0f});
        prompt->SetAlert(&alert);
        prompt->Initialize();
    }

    // Members are destroyed in reverse order, so the prompt and the store go before the alert, the
    // clock and the folder they work with.
    TempFolder folder;
    engine::WallClock clock;
    RecordingAlert alert;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<RatingPrompt> prompt;
};

// 0.033333335 hours is a hair over two minutes: the first whole second past it is 121 s.
TEST_F(RatingPromptTest, FirstPromptWaitsTheDelayAfterLaunch) {
    clock.Advance(120);
    EXPECT_FALSE(prompt->Show());
    clock.Advance(1);
    EXPECT_TRUE(prompt->Show());
    EXPECT_EQ(alert.shown, 1);
    EXPECT_FALSE(prompt->Show()) << "already showing";
    EXPECT_EQ(prompt->promptCount(), 1);
}

TEST_F(RatingPromptTest, LaterPostponesByTheCooldownAcrossSessions) {
    clock.Advance(121);
    ASSERT_TRUE(prompt->Show());
    prompt->NeutralAction();
    EXPECT_EQ(alert.hidden, 1);
    EXPECT_FALSE(prompt->isShowing());

    // Counted from the postpone, 28600 s pass here, 28721 s after the launch delay, 28799 s after
    // 78 more, and the last second completes the 28800 s cooldown.
    clock.Advance(8 * kHour - 200);
    Relaunch();
    clock.Advance(121);
    EXPECT_FALSE(prompt->Show()) << "cooldown still running after a relaunch";
    clock.Advance(78);
    EXPECT_FALSE(prompt->Show());
    clock.Advance(1);
    EXPECT_TRUE(prompt->Show()) << "eight hours after the postpone";
}

TEST_F(RatingPromptTest, RatingOrRefusingEndsPromptingForGood) {
    for (bool rate : {true, false}) {
        SCOPED_TRACE(rate ? "rated" : "refused");
        // The first pass ends prompting in the file itself, so the second needs it emptied and
        // saved before the new session starts.
        store->DeleteAll();
        store->Save();
        Relaunch();
        clock.Advance(121);
        ASSERT_TRUE(prompt->Show());
        if (rate)
            prompt->PositiveAction();
        else
            prompt->NegativeAction();
        EXPECT_FALSE(prompt->isShowing());
        // Thirty days is far beyond the eight-hour cooldown, so a mere postpone would show again
        // here.
        clock.Advance(30 * 24 * kHour);
        EXPECT_FALSE(prompt->Show());
        Relaunch();
        clock.Advance(121);
        EXPECT_FALSE(prompt->Show());
    }
}

TEST_F(RatingPromptTest, StatisticsLiveInThePreferenceStore) {
    prompt->CustomEvent();
    prompt->CustomEvent();
    Relaunch();
    Relaunch();
    EXPECT_EQ(prompt->sessionCount(), 3);
    EXPECT_EQ(prompt->customEventCount(), 2);
    EXPECT_EQ(store->GetString(RatingPrompt::kFirstLaunchKey), "1700000000");

    // A minimum of custom events holds the prompt back until reached.
    prompt->Configure({3, 0.0f, 8.0f});
    // Two events are on record against a minimum of three, and the zero delay leaves the event
    // count as the only thing holding the prompt back.
    EXPECT_FALSE(prompt->CanShow());
    prompt->CustomEvent();
    EXPECT_TRUE(prompt->CanShow());
}

TEST_F(RatingPromptTest, NothingShowsWithoutADialogOrBeforeInitialize) {
    clock.Advance(121);
    prompt->SetAlert(nullptr);
    EXPECT_FALSE(prompt->Show());
    // This prompt has an alert and shares the store and clock, but Initialize is never called on
    // it.
    RatingPrompt fresh(*store, clock);
    fresh.SetAlert(&alert);
    EXPECT_FALSE(fresh.Show());
    EXPECT_EQ(alert.shown, 0);
}

} // namespace
