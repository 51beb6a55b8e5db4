/*
 * Tests the unlock gauge, the unlock popup and the skin icon against a small made-up catalogue of
 * content. Each test calls Start first, which fills the assets and config, loads the data and
 * builds the UI; the fixture's pointers are null until then. A test then opens the popup or drives
 * the gauge, lets simulated time pass, and compares what the widgets show with what GameDatas
 * holds. Buttons are looked up by a name made of the popup, the claim type and a suffix.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/SkinCollectibleIcon.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

using Type = UnlockableContentType;

UnlockableContent Item(Type type, std::string name) {
    return {type, ClaimType::Shop, "icon_" + name, name};
}

class ItemUnlockTest : public UIFixture {
protected:
    // Has to run before the other helpers, since app, ui, gauge and popup are set here. The ads
    // switch helps decide whether the popup offers a video claim or a simple one.
    void Start(bool enableAds) {
        app = std::make_unique<AppHarness>(enableAds);
        UnlockableContentInfo brush, cannon, heads;
        brush.unlockableContentType = Type::ToothBrush;
        brush.unlockableContentArray = {Item(Type::ToothBrush, "B0"), Item(Type::ToothBrush, "B1"),
                                        Item(Type::ToothBrush, "B2")};
        cannon.unlockableContentType = Type::Cannon;
        cannon.unlockableContentArray = {Item(Type::Cannon, "C0")};
        heads.unlockableContentType = Type::ZombieHead;
        heads.allowMultiEquip = true;
        heads.unlockableContentArray = {Item(Type::ZombieHead, "Z0"), Item(Type::ZombieHead, "Z1"),
                                        Item(Type::ZombieHead, "Z2")};
        app->assets.unlockableContentInfoArray = {brush, cannon, heads};
        app->assets.enviros.resize(1);
        // Four wins fill the gauge, so each win is worth 1/4 = 0.25, shown as 25%.
        app->config.game.levelCountToUnlockBonus = 4;
        // Open already spends 0.5 s of this delay, so a test has to wait 1.5 s more before the
        // refuse button can appear.
        app->config.game.noThankBtnApparitionDelay = 2.0f;
        app->datas->LoadDatas();
        {
            engine::Runtime::ConstructionScope scope;
            ui = MainSceneUIManager::Create();
            engine::Canvas* canvas = engine::Canvas::Create("GaugeCanvas");
            gauge = ItemUnlockGauge::Create(&canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f});
        }
        Frames(1);
        popup = ui->GetPopup<ItemUnlockPopup>();
        // The signal is static and belongs to no single gauge; the handler keeps the finish
        // reports in order, true for a completed gauge.
        listening += ItemUnlockGauge::onAnimationFinishAction.Connect(
            [this](bool completed) { reports.push_back(completed); });
    }

    GameDatas& datas() { return *app->datas; }
    const UnlockableContent* Content(Type type, int index) {
        return datas().GetUnlockableContent(type, index);
    }

    // Init follows OpenPopup because it sets up the popup just opened. The half second lets the
    // opening run before buttons are looked up.
    void Open(const UnlockableContent* content, ClaimType type = ClaimType::Shop, bool noRV = false) {
        ui->OpenPopup<ItemUnlockPopup>();
        popup->Init(type, content, ui, false, noRV);
        Seconds(0.5f);
    }
    bool Shown(const std::string& name) { return engine::EventSystem::FindShownButton(name) != nullptr; }
    // The fatal assertion returns from this helper alone, so after a missing button the test
    // carries on without the tap.
    void Click(const std::string& name) {
        engine::Button* button = engine::EventSystem::FindShownButton(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(*button);
    }

    std::unique_ptr<AppHarness> app;
    MainSceneUIManager* ui = nullptr;
    ItemUnlockGauge* gauge = nullptr;
    ItemUnlockPopup* popup = nullptr;
    std::vector<bool> reports;
    // Declared after reports, so it is destroyed before the vector the handler writes to.
    engine::Subscriptions listening;
};

TEST_F(ItemUnlockTest, TheGaugeStepsAQuarterPerWinAndCompletesOnTheFourth) {
    Start(false);
    const char* labels[] = {"25%", "50%", "75%", "100%"};
    for (int win = 0; win < 4; ++win) {
        // Reading the start value again on each pass shows that the last win was stored: for win 2
        // it is 0.5, with width 50 and "50%".
        gauge->SetInstantInitValue(Content(Type::ToothBrush, 1));
        EXPECT_FLOAT_EQ(gauge->currentProgression(), 0.25f * static_cast<float>(win)) << win;
        EXPECT_FLOAT_EQ(gauge->fillWidth(), 25.0f * static_cast<float>(win)) << win;
        EXPECT_EQ(gauge->percentText(), std::to_string(25 * win) + "%") << win;
        gauge->AnimateGauge();
        Seconds(gauge->m_gaugeTimer + 0.1f);
        EXPECT_EQ(gauge->percentText(), labels[win]) << win;
        EXPECT_FLOAT_EQ(gauge->fillWidth(), 25.0f * static_cast<float>(win + 1)) << win;
        Seconds(1.5f);
        ASSERT_EQ(reports.size(), static_cast<size_t>(win + 1));
        EXPECT_EQ(reports.back(), win == 3) << win;
        // The fourth win reaches 1.0 and resets the stored progress to 0; the first three leave
        // 0.25, 0.5 and 0.75.
        EXPECT_FLOAT_EQ(datas().levelGiftProgression(),
                        win == 3 ? 0.0f : 0.25f * static_cast<float>(win + 1));
    }
    // The next win panel starts again from 0.
    gauge->SetInstantInitValue(Content(Type::ToothBrush, 1));
    EXPECT_EQ(gauge->percentText(), "0%");
}

TEST_F(ItemUnlockTest, AGaugeAboveFullCompletesOnItsNextAnimation) {
    Start(false);
    // Above 1 the label is not clamped, and on completion the surplus is dropped: neither the
    // extra 0.1 nor a new step is carried over.
    datas().SetLevelGiftProgression(1.1f);
    gauge->SetInstantInitValue(nullptr);
    EXPECT_EQ(gauge->percentText(), "110%");
    gauge->AnimateGauge();
    Seconds(3.0f);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(datas().levelGiftProgression(), 0.0f);
}

TEST_F(ItemUnlockTest, ClaimingUnlocksAndEquipsUnlessTheTickIsOff) {
    Start(false);
    std::vector<const UnlockableContent*> equipped;
    engine::Connection equipping = GameDatas::onEquipUnlockableContent.Connect(
        [&](const UnlockableContent* content, bool) { equipped.push_back(content); });

    struct Case {
        Type type;
        int index;
        bool tick;
    };
    // The order matters for the end check: brush 2 is equipped first, then brush 1 is claimed with
    // the tick off and must leave 2 in place.
    for (const Case& c : {Case{Type::ToothBrush, 2, true}, Case{Type::ToothBrush, 1, false},
                          Case{Type::ZombieHead, 2, true}}) {
        equipped.clear();
        Open(Content(c.type, c.index));
        EXPECT_EQ(popup->titleText(), "ITEM UNLOCKED");
        // Ads off: the simple claim, no video and no refuse button.
        EXPECT_TRUE(Shown("ItemUnlockPopup_ShopType_SimpleClaimBtn"));
        EXPECT_FALSE(Shown("ItemUnlockPopup_ShopType_ClaimBtn_RV"));
        EXPECT_FALSE(Shown("ItemUnlockPopup_ShopType_NoThanksBtn"));
        // The tick is on again at each opening, also in the third case, after the second turned it
        // off.
        EXPECT_TRUE(popup->AutoEquip());
        if (!c.tick)
            Click("ItemUnlockPopup_ShopType_autoEquipBtn");
        EXPECT_EQ(popup->AutoEquip(), c.tick);
        Click("ItemUnlockPopup_ShopType_SimpleClaimBtn");
        EXPECT_TRUE(datas().IsContentUnlocked(c.type, c.index));
        if (c.tick) {
            EXPECT_EQ(equipped, std::vector<const UnlockableContent*>{Content(c.type, c.index)});
        } else {
            EXPECT_TRUE(equipped.empty());
        }
        Seconds(2.0f);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_EQ(ui->activePopup(), nullptr);
    }
    EXPECT_EQ(datas().GetContentData(Type::ToothBrush)->currentUnlockableContentID, 2);
    const auto& heads = datas().GetMultiContentData(Type::ZombieHead)->currentlyEquippedMultiContentIDList;
    // Head 2 is the only one claimed here, so 0 and 1 are expected in the list without a claim,
    // and equipping 2 adds to them instead of replacing them.
    EXPECT_EQ(heads, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ItemUnlockTest, TheMissionBonusGrantsItsValueWithoutVideoOrRefuse) {
    Start(true);
    const uint64_t before = datas().softCurrency();
    // Ads are on, so it is noRV that removes the video button. A mission bonus has no item, hence
    // the null content.
    Open(nullptr, ClaimType::Mission, true);
    EXPECT_EQ(popup->titleText(), "GEM BONUS");
    EXPECT_EQ(popup->bonusAmount(), app->config.game.dailyMissionBigRewardValue);
    EXPECT_FALSE(Shown("ItemUnlockPopup_MissionType_autoEquipBtn"));
    EXPECT_FALSE(Shown("ItemUnlockPopup_MissionType_ClaimBtn_RV"));
    // With the 0.5 s from Open this makes 3.5 s, well past the 2.0 s delay, so the refuse button
    // is absent and not just late.
    Seconds(3.0f);
    EXPECT_FALSE(Shown("ItemUnlockPopup_MissionType_NoThanksBtn"));
    Click("ItemUnlockPopup_MissionType_SimpleClaimBtn");
    EXPECT_EQ(datas().softCurrency(), before + app->config.game.dailyMissionBigRewardValue);
}

TEST_F(ItemUnlockTest, WithAVideoOfferedTheRefuseButtonComesLateAndGrantsNothing) {
    Start(true);
    const UnlockableContent* item = Content(Type::ToothBrush, 1);
    Open(item);
    EXPECT_TRUE(popup->claimRVBtn()->gameObject().activeSelf());
    EXPECT_FALSE(Shown("ItemUnlockPopup_ShopType_SimpleClaimBtn"));
    EXPECT_FALSE(Shown("ItemUnlockPopup_ShopType_NoThanksBtn"));
    // 0.5 + 1.7 = 2.2 s, just past the 2.0 s delay.
    Seconds(1.7f);
    EXPECT_TRUE(Shown("ItemUnlockPopup_ShopType_NoThanksBtn"));
    Click("ItemUnlockPopup_ShopType_NoThanksBtn");
    EXPECT_EQ(ui->activePopup(), nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(datas().IsContentUnlocked(item));
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(ItemUnlockTest, ButtonClicksReportTheirClaimTypeNamesToAnalytics) {
    Start(false);
    engine::Analytics::Shared().SetCapture(true);
    // Drops whatever was captured earlier, so that the list below starts with this test's clicks.
    engine::Analytics::Shared().DrainCaptured();
    Open(Content(Type::ToothBrush, 1), ClaimType::Shop);
    Click("ItemUnlockPopup_ShopType_autoEquipBtn");
    Click("ItemUnlockPopup_ShopType_SimpleClaimBtn");
    Seconds(2.0f);
    Open(nullptr, ClaimType::Mission, true);
    Click("ItemUnlockPopup_MissionType_SimpleClaimBtn");
    std::vector<std::string> names;
    for (const auto& event : engine::Analytics::Shared().DrainCaptured())
        if (event["event"] == "design")
            names.push_back(event["name"]);
    engine::Analytics::Shared().SetCapture(false);
    EXPECT_EQ(names, (std::vector<std::string>{"ItemUnlockPopup_ShopType_autoEquipBtn",
                                               "ItemUnlockPopup_ShopType_SimpleClaimBtn",
                                               "ItemUnlockPopup_MissionType_SimpleClaimBtn"}));
    EXPECT_EQ(ItemUnlockPopup::ButtonName(ClaimType::Tournament, ItemUnlockPopup::kClaimRVSuffix),
              "ItemUnlockPopup_TournamentType_ClaimBtn_RV");
}

TEST_F(ItemUnlockTest, TheSkinIconHidesAtOncePopsInAndFadesOut) {
    Start(false);
    SkinCollectibleIcon* icon = nullptr;
    {
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("IconCanvas");
        icon = SkinCollectibleIcon::Create(&canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, 150.0f);
    }
    Frames(1);
    icon->HideIconInstantInHUD();
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    // Alpha jumps to 1 at once; only the pop is timed, and isShowing stays true until it is over.
    icon->ShowIconInHUD();
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
    EXPECT_TRUE(icon->isShowing());
    Seconds(1.1f);
    EXPECT_FALSE(icon->isShowing());
    icon->HideIconInWinPanel();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
}

} // namespace
