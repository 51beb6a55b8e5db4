// UpgraderManager purchases: a double click with money for one level buys one level and pays once,
// whichever way the two clicks arrive.
#include "game/collection/UpgraderManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/GameSettings.h"

#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// Drives the two upgrade buttons against a live application and checks levels, money and change
// notifications after paired clicks. The base fixture supplies the runtime, screen and event
// system, the harness supplies the manager and the datas that hold money and levels, and the panel
// is created on a canvas last. A round writes its starting state straight into the datas, so
// UpdateBtnStatus has to run before the buttons are used. Clicks arrive either as pointer events
// played by frames or as direct InvokeOnClick calls.
class UpgraderManagerTest : public UIFixture {
protected:
    UpgraderManagerTest() {
        Frames(2);
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        upgrades = UpgraderManager::Create(&canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f});
    }

    // Two taps on the button's place, fed at once: the input plays them as fast as it can (one per
    // frame), and the second meets whatever the first left there.
    void DoubleTap(const PushButton& button) {
        // Read once, before the first tap: a purchase can hide the button, and both taps must land
        // on the same spot.
        const engine::Vector2 at = button.ScreenCenter();
        for (int tap = 0; tap < 2; ++tap) {
            runtime.input().FeedPointer(engine::PointerEventType::Down, 0, at);
            runtime.input().FeedPointer(engine::PointerEventType::Up, 0, at);
        }
        // Two taps at one per frame take two frames; the third is spare.
        Frames(3);
    }

    // As a derived member it is destroyed before the base's runtime, which the harness's
    // destructor still needs.
    AppHarness app{true};
    UpgraderManager* upgrades = nullptr;
};

TEST_F(UpgraderManagerTest, ADoubleClickWithMoneyForOneLevelBuysOneAndPaysOnce) {
    const GameSettings& settings = app.config.game;
    // The case rests on these prices: 150 pays the first 100 and leaves 50, short of the 200 for
    // the next level.
    ASSERT_EQ(settings.GetUpgradePrice(0), 100u);
    ASSERT_EQ(settings.GetUpgradePrice(1), 200u);
    struct Case {
        const char* way;
        bool fever;
        bool taps;
    };
    const Case cases[] = {
        {"gem, two quick taps", false, true},
        {"gem, two clicks of the button", false, false},
        {"fever, two quick taps", true, true},
        {"fever, two clicks of the button", true, false},
    };
    for (const Case& c : cases) {
        app.datas->SetGemUpgradeLevel(0);
        app.datas->SetFeverUpgradeLevel(0);
        app.datas->SetSoftCurrency(150);
        upgrades->UpdateBtnStatus();
        Frames(1);
        PushButton* buy = c.fever ? upgrades->m_feverUpgradeBtn : upgrades->m_gemUpgradeBtn;
        ASSERT_TRUE(buy->gameObject().activeSelf()) << c.way;

        // Recording starts after the money is set to 150, so the list holds just what the clicks
        // cause. A second charge would add a second entry.
        std::vector<uint64_t> totals;
        engine::Connection recording =
            ApplicationManager::onSoftChange.Connect([&](uint64_t total) { totals.push_back(total); });
        if (c.taps) {
            DoubleTap(*buy);
        } else {
            // No frame runs between these calls, so a guard that waits for the next frame could
            // not stop the second purchase.
            buy->InvokeOnClick();
            buy->InvokeOnClick();
        }

        const int32_t bought = c.fever ? app.datas->feverUpgradeLevel() : app.datas->gemUpgradeLevel();
        const int32_t other = c.fever ? app.datas->gemUpgradeLevel() : app.datas->feverUpgradeLevel();
        EXPECT_EQ(bought, 1) << c.way;
        EXPECT_EQ(other, 0) << c.way;
        EXPECT_EQ(app.datas->softCurrency(), 50u) << c.way;
        EXPECT_EQ(totals, std::vector<uint64_t>{50}) << c.way << ": charged once";
        EXPECT_FALSE(buy->gameObject().activeSelf()) << c.way << ": the next level is not affordable";
    }
}

TEST_F(UpgraderManagerTest, ClicksAfterTheLastLevelBuyNothing) {
    const GameSettings& settings = app.config.game;
    for (const bool fever : {false, true}) {
        const int32_t max = fever ? settings.feverUpgradeMaxLevel : settings.gemUpgradeMaxLevel;
        // One step below the maximum, so the first click reaches it. The other upgrade stays at 0.
        app.datas->SetGemUpgradeLevel(fever ? 0 : max - 1);
        app.datas->SetFeverUpgradeLevel(fever ? max - 1 : 0);
        // Money for many levels: only the maximum stops the second click.
        app.datas->SetSoftCurrency(100 * settings.GetUpgradePrice(max - 1));
        upgrades->UpdateBtnStatus();
        Frames(1);
        PushButton* buy = fever ? upgrades->m_feverUpgradeBtn : upgrades->m_gemUpgradeBtn;
        const uint64_t before = app.datas->softCurrency();
        buy->InvokeOnClick();
        buy->InvokeOnClick();
        EXPECT_EQ(fever ? app.datas->feverUpgradeLevel() : app.datas->gemUpgradeLevel(), max) << fever;
        EXPECT_EQ(app.datas->softCurrency(), before - settings.GetUpgradePrice(max - 1)) << fever;
    }
}

} // namespace
