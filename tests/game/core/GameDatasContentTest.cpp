// The collection operations of GameDatas over a small catalog: fresh ownership, unlock, equip and
// unequip with their event, remaining counts, the draws, prices and the shop badge.
#include "engine/core/Random.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace game;

namespace {

using Type = UnlockableContentType;

// The fields are filled left to right, so the icon name is built before name is moved into the
// last one. "B0" gives the icon "B0Icon" and contentToLoad "B0".
UnlockableContent Item(Type type, ClaimType claim, std::string name) {
    return {type, claim, name + "Icon", std::move(name)};
}

class ContentFixture : public ::testing::Test {
protected:
    // The catalog is filled before GameDatas is built and loaded. The listener is added last, so
    // equipped holds only events raised after the load.
    ContentFixture() {
        UnlockableContentInfo brush, cannon, heads;
        brush.unlockableContentType = Type::ToothBrush;
        brush.firstBuyPrice = 100;
        brush.classicBuyPrice = 300;
        brush.unlockableContentArray = {
            Item(Type::ToothBrush, ClaimType::Shop, "B0"), Item(Type::ToothBrush, ClaimType::Shop, "B1"),
            Item(Type::ToothBrush, ClaimType::RV, "B2"), Item(Type::ToothBrush, ClaimType::Shop, "B3")};
        cannon.unlockableContentType = Type::Cannon;
        cannon.firstBuyPrice = 50;
        cannon.classicBuyPrice = 500;
        // A fresh save already owns C0, the one Shop item here, so the cannon has nothing left to
        // draw while C1 to C3 are still locked. Several tests rest on this.
        cannon.unlockableContentArray = {Item(Type::Cannon, ClaimType::Shop, "C0"),
                                         Item(Type::Cannon, ClaimType::Tournament, "C1"),
                                         Item(Type::Cannon, ClaimType::Mission, "C2"),
                                         Item(Type::Cannon, static_cast<ClaimType>(4), "C3")};
        heads.unlockableContentType = Type::ZombieHead;
        heads.allowMultiEquip = true;
        heads.firstBuyPrice = 200;
        heads.classicBuyPrice = 400;
        heads.unlockableContentArray = {Item(Type::ZombieHead, ClaimType::Shop, "Z0"),
                                        Item(Type::ZombieHead, ClaimType::Shop, "Z1"),
                                        Item(Type::ZombieHead, ClaimType::Shop, "Z2")};
        assets.unlockableContentInfoArray = {brush, cannon, heads};
        assets.enviros.resize(1);
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        datas->LoadDatas();
        token = GameDatas::onEquipUnlockableContent.AddCallable(
            [this](const UnlockableContent* item, bool fx) { equipped.emplace_back(item, fx); });
    }
    // The event is static and outlives the fixture, while the callable holds this. Left
    // registered, it would write into a destroyed vector when a later test equips something.
    ~ContentFixture() override { GameDatas::onEquipUnlockableContent.RemoveCallable(token); }

    // Returns a pointer into the catalog itself, so tests compare items by address. Growing an
    // item array can move its items, so fetch pointers after such a change.
    const UnlockableContent* At(Type type, int index) { return datas->GetUnlockableContent(type, index); }
    std::vector<int32_t> EquippedHeads() {
        return datas->GetMultiContentData(Type::ZombieHead)->currentlyEquippedMultiContentIDList;
    }

    // Members are destroyed in reverse order: datas goes before the preferences, assets and config
    // it was built on, and the folder goes last.
    testing_support::TempFolder folder;
    GameConfig config;
    GameAssets assets;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    std::vector<std::pair<const UnlockableContent*, bool>> equipped;
    uint64_t token = 0;
};

// Single types start with item 0 owned and worn; the multi-equip type starts with items 0 and 1,
// both owned and worn.
TEST_F(ContentFixture, AFreshSaveOwnsAndWearsTheFirstItems) {
    for (Type single : {Type::ToothBrush, Type::Cannon}) {
        EXPECT_TRUE(datas->IsContentUnlocked(single, 0));
        EXPECT_FALSE(datas->IsContentUnlocked(single, 1));
        EXPECT_EQ(datas->GetCurrentUnlockableContent(single), At(single, 0));
    }
    EXPECT_TRUE(datas->IsContentUnlocked(Type::ZombieHead, 0));
    EXPECT_TRUE(datas->IsContentUnlocked(Type::ZombieHead, 1));
    EXPECT_FALSE(datas->IsContentUnlocked(Type::ZombieHead, 2));
    EXPECT_EQ(EquippedHeads(), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(datas->TypeAllowMultiEquip(Type::ZombieHead));
    EXPECT_FALSE(datas->TypeAllowMultiEquip(0));
    EXPECT_EQ(datas->GetContentIndex(At(Type::ToothBrush, 3)), 3);
    UnlockableContent stranger = *At(Type::ToothBrush, 3);
    EXPECT_EQ(datas->GetContentIndex(&stranger), -1) << "a copy is not a catalog item";
    EXPECT_EQ(datas->GetUnlockableContent(Type::ToothBrush, 9), nullptr);
}

TEST_F(ContentFixture, UnlockingAddsOnceAndNeverRaisesTheEquipEvent) {
    EXPECT_TRUE(datas->UnlockContent(Type::ToothBrush, 3));
    // The return value tells whether the item was added, so a repeated unlock gives false and puts
    // no duplicate in the list.
    EXPECT_FALSE(datas->UnlockContent(Type::ToothBrush, 3));
    EXPECT_FALSE(datas->UnlockContent(At(Type::ToothBrush, 0)));
    EXPECT_EQ(datas->unlockableContentDataArray()[0].unlockedContentList, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(datas->UnlockContent(At(Type::ZombieHead, 2)));
    EXPECT_EQ(datas->GetMultiContentData(Type::ZombieHead)->unlockedMultiContentList,
              (std::vector<int32_t>{0, 1, 2}));
    // Z2 is a Shop item, yet asking with another claim type still gives true once it is owned.
    EXPECT_TRUE(datas->IsContentUnlocked(Type::ZombieHead, 2, ClaimType::Mission));
    EXPECT_TRUE(equipped.empty());
    EXPECT_TRUE(datas->dirty());
}

// The cases share one GameDatas and run in order, each starting from the heads the one before
// left: {0, 1}, {0, 1, 2}, {1, 2}, then {2}. The event is raised even when the list stays as it
// was, and the last worn head cannot be taken off.
TEST_F(ContentFixture, EquipAndUnequipRaiseTheEventInEveryCase) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<int32_t> heads;
        const char* item;
    };
    const Case cases[] = {
        {"equip an equipped head",
         [&] { datas->EquipUnlockableMultiContent(Type::ZombieHead, 1); },
         {0, 1},
         "Z1"},
        {"equip a new head",
         [&] { datas->EquipUnlockableMultiContent(At(Type::ZombieHead, 2)); },
         {0, 1, 2},
         "Z2"},
        {"unequip one of three",
         [&] { datas->UnequipUnlockableMultiContent(Type::ZombieHead, 0); },
         {1, 2},
         "Z0"},
        {"unequip one not worn",
         [&] { datas->UnequipUnlockableMultiContent(Type::ZombieHead, 0); },
         {1, 2},
         "Z0"},
        {"unequip down to one",
         [&] { datas->UnequipUnlockableMultiContent(At(Type::ZombieHead, 1)); },
         {2},
         "Z1"},
        {"unequip the last", [&] { datas->UnequipUnlockableMultiContent(Type::ZombieHead, 2); }, {2}, "Z2"},
    };
    for (const Case& c : cases) {
        // Cleared first so that the size check counts this case's events alone. That check is an
        // assertion because equipped[0] is read right after it.
        equipped.clear();
        c.act();
        EXPECT_EQ(EquippedHeads(), c.heads) << c.what;
        ASSERT_EQ(equipped.size(), 1u) << c.what;
        ASSERT_NE(equipped[0].first, nullptr);
        EXPECT_EQ(equipped[0].first->contentToLoad, c.item) << c.what;
        EXPECT_TRUE(equipped[0].second);
    }
}

TEST_F(ContentFixture, SingleEquipSetsTheCurrentItemAfterTheChange) {
    const UnlockableContent* seen = nullptr;
    // This second listener reads the current item while the event is being raised. It sees C2 only
    // if the record is changed before the listeners are called.
    uint64_t t = GameDatas::onEquipUnlockableContent.AddCallable(
        [&](const UnlockableContent*, bool) { seen = datas->GetCurrentUnlockableContent(Type::Cannon); });
    datas->SetCurrentUnlockableContent(At(Type::Cannon, 2));
    GameDatas::onEquipUnlockableContent.RemoveCallable(t);
    EXPECT_EQ(seen, At(Type::Cannon, 2));
    EXPECT_EQ(datas->unlockableContentDataArray()[1].currentUnlockableContentID, 2);
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_EQ(equipped[0].first, At(Type::Cannon, 2));
}

TEST_F(ContentFixture, OnlyLockedShopItemsRemain) {
    // ToothBrush: [Shop unlocked, Shop, RV, Shop]; Cannon: [Shop unlocked, Tournament, Mission, reserved].
    EXPECT_EQ(datas->RandomUnlockableContentRemainingCount(Type::ToothBrush), 2);
    EXPECT_EQ(datas->RandomUnlockableContentRemainingCount(Type::Cannon), 0);
    EXPECT_EQ(datas->RandomUnlockableContentRemainingCount(Type::ZombieHead), 1);
    EXPECT_FALSE(datas->HasRandomUnlockableContentRemaining(Type::Cannon));
    EXPECT_TRUE(datas->HasRandomUnlockableContentRemaining());
    std::vector<const UnlockableContent*> remaining = datas->GetRemainingAvailableContent();
    EXPECT_EQ(remaining, (std::vector<const UnlockableContent*>{
                             At(Type::ToothBrush, 1), At(Type::ToothBrush, 3), At(Type::ZombieHead, 2)}));
    for (int i : {1, 3})
        datas->UnlockContent(Type::ToothBrush, i);
    // B2, C1, C2 and C3 are still locked after this, yet nothing remains, because none of them is
    // a Shop item. A draw then gives an empty list, not null entries.
    datas->UnlockContent(Type::ZombieHead, 2);
    EXPECT_FALSE(datas->HasRandomUnlockableContentRemaining());
    EXPECT_TRUE(datas->GetRemainingAvailableContent().empty());
    EXPECT_TRUE(datas->SelectRandomUnlockableContent(3).empty());
}

TEST_F(ContentFixture, ADrawSkipsIneligibleItemsInArrayOrder) {
    // [Shop locked, RV locked, Shop unlocked, Shop locked]: r = 0 -> 0, r = 1 -> 3.
    UnlockableContentInfo& brush = assets.unlockableContentInfoArray[0];
    // datas reads the fixture's own assets, so a catalog changed after the load takes effect
    // without a reload.
    brush.unlockableContentArray = {
        Item(Type::ToothBrush, ClaimType::Shop, "S0"), Item(Type::ToothBrush, ClaimType::RV, "R1"),
        Item(Type::ToothBrush, ClaimType::Shop, "S2"), Item(Type::ToothBrush, ClaimType::Shop, "S3")};
    // A fresh save owns item 0 and unlocking can only add. The records are therefore copied,
    // edited so that only item 2 is owned, and set back as a whole.
    auto list = datas->unlockableContentDataArray();
    list[0].unlockedContentList = {2};
    datas->SetUnlockableContentDataArray(list);
    ASSERT_EQ(datas->RandomUnlockableContentRemainingCount(Type::ToothBrush), 2);
    std::set<int> seen;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        // Seeding twice shows the test which number the draw will get: r is read first, then the
        // same r is dealt to the draw. This holds only while the draw takes its item number as its
        // first random value, from the same range.
        engine::Random::Shared().Seed(seed);
        const int r = engine::Random::Shared().Range(0, 2);
        engine::Random::Shared().Seed(seed);
        auto [item, index] = datas->SelectRandomUnlockableContent(Type::ToothBrush, 0);
        // r counts eligible items, not positions: for r = 1 the walk passes S0, skips R1 (RV) and
        // S2 (owned), and stops at 3.
        EXPECT_EQ(index, r == 0 ? 0 : 3) << "r = " << r;
        EXPECT_EQ(item, At(Type::ToothBrush, index));
        seen.insert(index);
    }
    // Both results must turn up over the 39 seeds, or the loop would have covered one outcome
    // only.
    EXPECT_EQ(seen, (std::set<int>{0, 3}));
}

TEST_F(ContentFixture, TheAnyTypeDrawSkipsTypesWithNothingLeft) {
    for (uint64_t seed = 1; seed < 30; ++seed) {
        engine::Random::Shared().Seed(seed);
        const UnlockableContent* item = datas->SelectRandomUnlockableContent();
        // A draw that settled on the cannon would find no eligible item there, so null is the
        // first thing to rule out.
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->unlockableContentType, Type::Cannon);
        EXPECT_EQ(item->claimType, ClaimType::Shop);
        EXPECT_FALSE(datas->IsContentUnlocked(item));
    }
}

TEST_F(ContentFixture, UnlockRandomUnlocksTheDrawnItemWithoutEquipping) {
    // Z2 is the only head left, so the result is fixed and needs no seed.
    const UnlockableContent* item = datas->UnlockRandomUnlockableContent(Type::ZombieHead, 0);
    EXPECT_EQ(item, At(Type::ZombieHead, 2));
    EXPECT_TRUE(datas->IsContentUnlocked(item));
    EXPECT_EQ(EquippedHeads(), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(equipped.empty());
}

TEST_F(ContentFixture, TheThreeItemListHoldsDistinctRemainingItems) {
    // B4 brings the remaining items to four: B1, B3, B4 and Z2.
    assets.unlockableContentInfoArray[0].unlockableContentArray.push_back(
        Item(Type::ToothBrush, ClaimType::Shop, "B4"));
    for (uint64_t seed = 1; seed < 10; ++seed) {
        engine::Random::Shared().Seed(seed);
        std::vector<const UnlockableContent*> drawn = datas->SelectRandomUnlockableContent(1);
        ASSERT_EQ(drawn.size(), 3u) << "four remain, three are drawn whatever the count argument";
        std::set<const UnlockableContent*> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (const UnlockableContent* item : drawn)
            EXPECT_FALSE(datas->IsContentUnlocked(item));
    }
    datas->UnlockContent(Type::ToothBrush, 1);
    datas->UnlockContent(Type::ToothBrush, 3);
    // Only B4 and Z2 remain, and the list comes back shorter rather than padded or with repeats.
    EXPECT_EQ(datas->SelectRandomUnlockableContent(3).size(), 2u);
}

TEST_F(ContentFixture, ThePriceFollowsTheUnlockedCount) {
    // With one brush owned the next costs firstBuyPrice; once two are owned it costs
    // classicBuyPrice.
    EXPECT_EQ(datas->GetContentCurrentPrice(Type::ToothBrush), 100);
    datas->UnlockContent(Type::ToothBrush, 2); // any origin counts
    EXPECT_EQ(datas->GetContentCurrentPrice(Type::ToothBrush), 300);
    EXPECT_EQ(datas->GetContentCurrentPrice(0), 300);
    EXPECT_EQ(datas->GetContentCurrentPrice(Type::ZombieHead), 400) << "two heads are owned from the start";
}

// Two ways lead to the badge: the balance covers the first price while the single-equip record
// holds one item, or it covers the classic price while a Shop item is still locked. The first way
// does not ask whether anything is left.
TEST_F(ContentFixture, TheShopBadgeByBalanceAndRemainingItems) {
    struct Case {
        // Wide enough for the last row to pass the signed 32-bit range: 0x80000000 + 500 is
        // 2147484148, which reads as -2147483148, below both prices.
        uint64_t balance;
        Type type;
        bool expected;
        const char* why;
    };
    const Case cases[] = {
        {99, Type::ToothBrush, false, "below both prices"},
        {100, Type::ToothBrush, true, "first purchase while one item is owned"},
        {300, Type::ToothBrush, true, "classic price with items left"},
        {49, Type::Cannon, false, "below the first price"},
        {50, Type::Cannon, true, "first price, even with nothing left to draw"},
        {199, Type::ZombieHead, false, "below the head's first price"},
        {200, Type::ZombieHead, true, "its single-equip record never grows"},
        {0x80000000ull + 500, Type::ToothBrush, false, "the balance reads as a negative 32-bit number"},
    };
    for (const Case& c : cases) {
        datas->SetSoftCurrency(c.balance);
        EXPECT_EQ(datas->HasShopPurchaseAvailable(c.type), c.expected) << c.why;
    }
    datas->SetSoftCurrency(60);
    EXPECT_TRUE(datas->HasShopPurchaseAvailable()) << "the cannon's first price";
    datas->SetSoftCurrency(40);
    EXPECT_FALSE(datas->HasShopPurchaseAvailable());

    // A brush owned twice no longer qualifies for the first price.
    datas->UnlockContent(Type::ToothBrush, 1);
    // 150 lies between 100 and 300, so with two brushes owned it is short of the price that now
    // applies.
    datas->SetSoftCurrency(150);
    EXPECT_FALSE(datas->HasShopPurchaseAvailable(Type::ToothBrush));
    // Nothing left: the classic price alone does not qualify.
    datas->UnlockContent(Type::ToothBrush, 3);
    // 1000 covers the 300, but the only locked brush is B2, an RV item, which does not count as
    // remaining.
    datas->SetSoftCurrency(1000);
    EXPECT_FALSE(datas->HasShopPurchaseAvailable(Type::ToothBrush));
}

} // namespace
