// The shop on a small catalog of its own: what each tab lists and how many pages it has, the purchase
// button's rule around the price, the random purchase (price, page of the bought item, unlock sequence,
// equip), the video row, equip and unequip from the buttons, the preview's turning, and leaving.
#include "game/Scene/MainScene/UI/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/PagePointManager.h"
#include "game/Scene/MainScene/UI/ShopPreviewContainer.h"
#include "game/Scene/MainScene/UI/ShopTabContent.h"
#include "game/Scene/MainScene/UI/SkinBtn.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

using Type = UnlockableContentType;

constexpr int32_t kBrushFirst = 600;
constexpr int32_t kBrushClassic = 1200;
constexpr int32_t kHeadClassic = 1500;

std::vector<UnlockableContent> Items(Type type, const std::vector<ClaimType>& claims) {
    std::vector<UnlockableContent> items;
    for (size_t i = 0; i < claims.size(); ++i)
        items.push_back({type, claims[i], "icon_" + std::to_string(i), "NoSuchTemplate"});
    return items;
}

UnlockableContentInfo Info(Type type, const std::vector<ClaimType>& claims, int32_t first, int32_t classic,
                           bool multi = false) {
    UnlockableContentInfo info;
    info.unlockableContentType = type;
    info.unlockableContentInstantiationType = type == Type::ToothBrush
                                                  ? UnlockableContentInstantiationType::ON_CHARACTER
                                                  : UnlockableContentInstantiationType::FREE_ITEM;
    info.allowMultiEquip = multi;
    info.firstBuyPrice = first;
    info.classicBuyPrice = classic;
    info.unlockableContentArray = Items(type, claims);
    return info;
}

constexpr ClaimType S = ClaimType::Shop;
constexpr ClaimType V = ClaimType::RV;
constexpr ClaimType T = ClaimType::Tournament;
constexpr ClaimType M = ClaimType::Mission;

class ShopPanelTest : public UIFixture {
protected:
    // Brushes: 11 Shop items, then 5 videos; cannons: 2 Shop; heads: 4 Shop, a Mission, a Tournament.
    void Start(bool enableAds = false,
               std::vector<ClaimType> brushes = {S, S, S, S, S, S, S, S, S, S, S, V, V, V, V, V}) {
        app = std::make_unique<AppHarness>(enableAds);
        app->assets.unlockableContentInfoArray = {
            Info(Type::ToothBrush, brushes, kBrushFirst, kBrushClassic),
            Info(Type::Cannon, {S, S}, 800, 1400),
            Info(Type::ZombieHead, {S, S, S, S, M, T}, 900, kHeadClassic, true),
        };
        app->assets.enviros.resize(1);
        app->datas->LoadDatas();
        {
            engine::Runtime::ConstructionScope scope;
            ui = MainSceneUIManager::Create();
        }
        Frames(1);
        ui->ReturnHome();
        Frames(1);
        shop = ui->GetPanel<ShopPanel>();
        listening += ShopPanel::onQuitPanel.Connect([this] { ++quits; });
    }
    void Open(int tab = 0) {
        ui->OpenPanel<ShopPanel>(true, true);
        Seconds(0.6f);
        if (tab != 0) {
            shop->OnClickTabBtn(tab);
            Frames(1);
        }
    }

    GameDatas& datas() { return *app->datas; }
    void SetBalance(uint64_t balance) { datas().SetSoftCurrency(balance); }
    engine::Button* Shown(const std::string& name) { return engine::EventSystem::FindShownButton(name); }
    bool Clickable(const std::string& name) {
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            if (shown.name == name)
                return shown.clickable;
        return false;
    }
    void Click(const std::string& name) {
        engine::Button* button = Shown(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(*button);
    }
    std::vector<std::string> ShownSkinNames() {
        std::vector<std::string> names;
        for (SkinBtn* button : shop->skinBtns())
            names.push_back(button->gameObject().name());
        return names;
    }
    SkinBtn* ButtonOf(Type type, int index) {
        for (SkinBtn* button : shop->skinBtns())
            if (button->m_type == type && button->m_itemIndex == index)
                return button;
        return nullptr;
    }
    // Unlocks every Shop item of the brushes but `keepLocked`.
    void UnlockBrushesBut(int keepLocked) {
        const auto& items = datas().GetUnlockableContentArray(Type::ToothBrush);
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (i != keepLocked && items[static_cast<size_t>(i)].claimType == ClaimType::Shop)
                datas().UnlockContent(Type::ToothBrush, i);
    }
    const std::vector<int32_t>& EquippedHeads() {
        return datas().GetMultiContentData(Type::ZombieHead)->currentlyEquippedMultiContentIDList;
    }

    std::unique_ptr<AppHarness> app;
    MainSceneUIManager* ui = nullptr;
    ShopPanel* shop = nullptr;
    int quits = 0;
    engine::Subscriptions listening;
};

TEST(ShopTabContentTest, ListsTheGridInClaimOrderAndCountsPagesFromAllThreeLists) {
    struct Case {
        std::vector<ClaimType> claims;
        int pages;
    };
    const auto reserved = static_cast<ClaimType>(4);
    const Case cases[] = {
        {{}, 1},
        {{S, S, S, S, S, S, S, S, S, S}, 1},
        {{S, S, S, S, S, S, S, S, S, S, S}, 2},
        // Five videos need three rows of two, whatever the grid holds.
        {{S, V, V, V, V, V}, 3},
        // Reserved items are never shown but still count, two per page; values past them are skipped.
        {{S, reserved, reserved, reserved, static_cast<ClaimType>(6), static_cast<ClaimType>(9)}, 2},
    };
    for (const Case& c : cases) {
        const ShopTabContent tab = ShopTabContent::Build(Info(Type::ToothBrush, c.claims, 1, 2), 10);
        EXPECT_EQ(tab.pageCount, c.pages) << c.claims.size();
    }

    const UnlockableContentInfo info = Info(Type::ZombieHead, {T, S, M, V, S, T, M}, 1, 2);
    const ShopTabContent tab = ShopTabContent::Build(info, 10);
    const auto& items = info.unlockableContentArray;
    const std::vector<const UnlockableContent*> grid = {&items[1], &items[4], &items[2],
                                                        &items[6], &items[0], &items[5]};
    EXPECT_EQ(tab.m_classic_Assets, grid);
    EXPECT_EQ(tab.m_RV_Assets, std::vector<const UnlockableContent*>{&items[3]});
    EXPECT_EQ(tab.ClassicPosition(&items[6]), 3);
    EXPECT_EQ(tab.ClassicPosition(&items[3]), -1);
}

TEST_F(ShopPanelTest, ThePurchaseButtonIsLiveExactlyWhenTheBalanceCoversThePrice) {
    // Ads on: the free-gems video button is not hidden for good.
    Start(true);
    struct Case {
        int tab;
        int64_t offset;
        bool affordable;
    };
    for (const Case& c : {Case{0, -1, false}, Case{0, 0, true}, Case{0, 1, true}, Case{2, -1, false},
                          Case{2, 0, true}, Case{2, 1, true}}) {
        const int32_t price = c.tab == 0 ? kBrushFirst : kHeadClassic;
        SetBalance(static_cast<uint64_t>(price + c.offset));
        Open(c.tab);
        const std::string buy = c.tab == 0 ? "Shop_UnlockRndBtn_ToothBrush" : "Shop_UnlockRndBtn_ZombieHead";
        SCOPED_TRACE(buy + " at price " + std::to_string(c.offset));
        EXPECT_EQ(shop->currentPrice(), price);
        ASSERT_NE(Shown(buy), nullptr);
        EXPECT_EQ(Shown(buy)->LabelText(), std::to_string(price));
        EXPECT_EQ(Clickable(buy), c.affordable);
        EXPECT_EQ(Shown("ShopPanel_freeMoneyRVBtn") != nullptr, !c.affordable);
        Click("ShopPanel_homeBtn");
        Seconds(0.6f);
    }
}

TEST_F(ShopPanelTest, TheFirstBrushCostsTheFirstBuyPriceThenTheClassicPrice) {
    Start();
    SetBalance(kBrushFirst + kBrushClassic);
    Open();
    Click("Shop_UnlockRndBtn_ToothBrush");
    EXPECT_EQ(datas().softCurrency(), static_cast<uint64_t>(kBrushClassic));
    Seconds(2.0f);
    EXPECT_EQ(shop->currentPrice(), kBrushClassic);
    EXPECT_EQ(Shown("Shop_UnlockRndBtn_ToothBrush")->LabelText(), std::to_string(kBrushClassic));
    EXPECT_TRUE(Clickable("Shop_UnlockRndBtn_ToothBrush"));
    Click("Shop_UnlockRndBtn_ToothBrush");
    EXPECT_EQ(datas().softCurrency(), 0u);
}

TEST_F(ShopPanelTest, APurchaseShowsTheBoughtItemsPageUnlocksAndEquipsItUnderTheVeil) {
    Start();
    // Only the eleventh brush (second page) is left to buy.
    UnlockBrushesBut(10);
    SetBalance(kBrushClassic);
    Open();
    EXPECT_EQ(shop->currentTabPageCount(), 3);
    EXPECT_EQ(shop->currentPageIndex(), 0);
    Click("Shop_UnlockRndBtn_ToothBrush");

    EXPECT_TRUE(datas().IsContentUnlocked(Type::ToothBrush, 10));
    EXPECT_EQ(datas().softCurrency(), 0u);
    EXPECT_EQ(shop->currentPageIndex(), 1);
    EXPECT_EQ(shop->pagePointManager()->currentIndex(), 1);
    EXPECT_EQ(ShownSkinNames(), std::vector<std::string>{"Shop_ToothBrush10Btn"});
    // The unlock plays under the veil; the item is worn once it has.
    EXPECT_FALSE(shop->CanClick());
    EXPECT_FALSE(Clickable("ShopPanel_homeBtn"));
    Seconds(2.0f);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_EQ(datas().GetContentData(Type::ToothBrush)->currentUnlockableContentID, 10);
    EXPECT_TRUE(ButtonOf(Type::ToothBrush, 10)->m_selector->activeSelf());
    // Nothing left to buy: neither purchase button shows.
    EXPECT_EQ(Shown("Shop_UnlockRndBtn_ToothBrush"), nullptr);
    EXPECT_EQ(Shown("ShopPanel_freeMoneyRVBtn"), nullptr);
}

TEST_F(ShopPanelTest, TheBalanceNeverPaysTwiceOrForNothing) {
    Start();
    // A second click while the unlock plays buys nothing, even with the money for it.
    SetBalance(2 * kBrushFirst + 2 * kBrushClassic);
    Open();
    Click("Shop_UnlockRndBtn_ToothBrush");
    const uint64_t afterOne = datas().softCurrency();
    EXPECT_EQ(afterOne, static_cast<uint64_t>(kBrushFirst + 2 * kBrushClassic));
    shop->OnClickRandomUnlock();
    Frames(10);
    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), afterOne);
    EXPECT_EQ(datas().RandomUnlockableContentRemainingCount(Type::ToothBrush), 9);
    Seconds(2.0f);

    // Short of the price by one: nothing is paid, nothing unlocked.
    SetBalance(kBrushClassic - 1);
    shop->UpdateRndBtnStatus();
    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), static_cast<uint64_t>(kBrushClassic - 1));
    EXPECT_EQ(datas().RandomUnlockableContentRemainingCount(Type::ToothBrush), 9);

    // Nothing left in the tab: nothing is paid.
    SetBalance(100000);
    UnlockBrushesBut(-1);
    shop->UpdateRndBtnStatus();
    shop->OnClickRandomUnlock();
    EXPECT_EQ(datas().softCurrency(), 100000u);
}

TEST_F(ShopPanelTest, TheVideoRowShowsWithAdsAndItsItemsCountForPagesEitherWay) {
    for (bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "ads on" : "ads off");
        Start(ads);
        Open();
        // 11 grid items need two pages; 5 videos three.
        EXPECT_EQ(shop->currentTabPageCount(), 3);
        EXPECT_EQ(shop->pagePointManager()->shownCount(), 3);
        EXPECT_EQ(Shown("ShopPanel_leftArrowBtn"), nullptr);
        ASSERT_NE(Shown("ShopPanel_rightArrowBtn"), nullptr);
        const std::vector<std::vector<std::string>> videoPages = {
            {"Shop_ToothBrush0Btn_RV", "Shop_ToothBrush1Btn_RV"},
            {"Shop_ToothBrush2Btn_RV", "Shop_ToothBrush3Btn_RV"},
            {"Shop_ToothBrush4Btn_RV"}};
        const std::vector<size_t> gridCounts = {10, 1, 0};
        for (int page = 0; page < 3; ++page) {
            if (page > 0) {
                Click("ShopPanel_rightArrowBtn");
                Frames(1);
            }
            EXPECT_EQ(shop->currentPageIndex(), page);
            EXPECT_EQ(shop->bigSkinBtnLineContainer()->activeSelf(), ads) << page;
            std::vector<std::string> video, grid;
            for (const std::string& name : ShownSkinNames())
                (name.ends_with("_RV") ? video : grid).push_back(name);
            EXPECT_EQ(video, ads ? videoPages[static_cast<size_t>(page)] : std::vector<std::string>{})
                << page;
            EXPECT_EQ(grid.size(), gridCounts[static_cast<size_t>(page)]) << page;
        }
        EXPECT_EQ(Shown("ShopPanel_rightArrowBtn"), nullptr);
        EXPECT_NE(Shown("ShopPanel_leftArrowBtn"), nullptr);
        app.reset();
    }
}

TEST_F(ShopPanelTest, TouchingItemsEquipsTogglesHeadsAndKeepsOneHeadOn) {
    Start();
    std::vector<const UnlockableContent*> events;
    engine::Connection equipping = GameDatas::onEquipUnlockableContent.Connect(
        [&](const UnlockableContent* content, bool) { events.push_back(content); });
    datas().UnlockContent(Type::ToothBrush, 3);
    Open();
    // An equipped brush: nothing changes.
    Click("Shop_ToothBrush0Btn");
    EXPECT_EQ(datas().GetContentData(Type::ToothBrush)->currentUnlockableContentID, 0);
    EXPECT_TRUE(events.empty());
    // An owned brush is worn; a locked one does nothing.
    Click("Shop_ToothBrush3Btn");
    EXPECT_EQ(datas().GetContentData(Type::ToothBrush)->currentUnlockableContentID, 3);
    EXPECT_TRUE(ButtonOf(Type::ToothBrush, 3)->m_selector->activeSelf());
    EXPECT_FALSE(ButtonOf(Type::ToothBrush, 0)->m_selector->activeSelf());
    Click("Shop_ToothBrush5Btn");
    EXPECT_EQ(datas().GetContentData(Type::ToothBrush)->currentUnlockableContentID, 3);
    EXPECT_TRUE(ButtonOf(Type::ToothBrush, 5)->m_lockContainer->activeSelf());

    // Heads 0 and 1 are worn: one comes off, the last one stays on.
    shop->OnClickTabBtn(2);
    Frames(1);
    Click("Shop_ZombieHead1Btn");
    EXPECT_EQ(EquippedHeads(), std::vector<int32_t>{0});
    Click("Shop_ZombieHead0Btn");
    EXPECT_EQ(EquippedHeads(), std::vector<int32_t>{0});
    EXPECT_TRUE(ButtonOf(Type::ZombieHead, 0)->m_selector->activeSelf());
    Click("Shop_ZombieHead1Btn");
    EXPECT_EQ(EquippedHeads(), (std::vector<int32_t>{0, 1}));
    // The mission and tournament heads carry their marks and cannot be taken.
    EXPECT_TRUE(ButtonOf(Type::ZombieHead, 4)->m_missionContainer->activeSelf());
    EXPECT_TRUE(ButtonOf(Type::ZombieHead, 5)->m_trophyCache->activeSelf());
    Click("Shop_ZombieHead4Btn");
    EXPECT_EQ(EquippedHeads(), (std::vector<int32_t>{0, 1}));
}

TEST_F(ShopPanelTest, LeavingRaisesTheQuitEventOnceAndTheHomeScreenComesBackWithItsBadge) {
    Start();
    SetBalance(kHeadClassic);
    Open(2);
    EXPECT_FALSE(ui->GetPanel<MainPanel>()->shopBtn()->isNotificationShown());
    Click("Shop_UnlockRndBtn_ZombieHead");
    Seconds(2.0f);
    // A head is bought and worn; the balance is spent, so the home badge goes when the shop closes.
    EXPECT_EQ(EquippedHeads().size(), 3u);
    SetBalance(kBrushFirst);
    Click("ShopPanel_homeBtn");
    // The event comes at once, the home screen once the page has slid out.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ui->currentPanel(), shop);
    Seconds(0.6f);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    EXPECT_TRUE(ui->GetPanel<MainPanel>()->shopBtn()->isNotificationShown());
    // Opening again starts on the tab left.
    Open();
    EXPECT_EQ(shop->currentTabIndex(), 2);
}

TEST_F(ShopPanelTest, ThePreviewTurnsWithTheFingerAndByItselfAfterAnIdlePause) {
    Start();
    Open();
    engine::Transform* root = shop->previewContainer()->rotatingRoot();
    ASSERT_NE(root, nullptr);
    auto yaw = [&] { return root->localEulerAngles().y; };
    // Idle from the start: it turns by itself.
    const float before = yaw();
    Frames(30);
    EXPECT_GT(std::abs(yaw() - before), 5.0f);

    // A drag across the preview turns it by -(dx + dy) x sensitivity and holds the idle turn back.
    SlideArea* area = shop->slideAreaPreview();
    const engine::Vector2 centre =
        engine::RectTransform::Of(area->gameObject()).LocalToScreenPoint({0.0f, 0.0f});
    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, centre);
    runtime.Frame(kFrame);
    const float grabbed = yaw();
    runtime.input().FeedPointer(engine::PointerEventType::Move, 0, centre + engine::Vector2(24.0f, 0.0f));
    Frames(2);
    // 24 pixels of a 960-pixel-high screen, in the area's units (twice its orthographic size per height).
    const float expected = -(24.0f / 960.0f * 2.0f * area->orthographicSize) * shop->m_previewRotSensitivity;
    EXPECT_NEAR(std::remainder(yaw() - grabbed - expected, 360.0f), 0.0f, 0.05f);
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, centre + engine::Vector2(24.0f, 0.0f));
    runtime.Frame(kFrame);
    EXPECT_NEAR(shop->previewIdleTimer(), shop->m_autoRotDelay, 0.05f);
    const float released = yaw();
    Seconds(2.0f);
    EXPECT_NEAR(std::remainder(yaw() - released, 360.0f), 0.0f, 0.01f);
    Seconds(1.0f);
    EXPECT_GT(std::abs(std::remainder(yaw() - released, 360.0f)), 5.0f);
}

} // namespace
