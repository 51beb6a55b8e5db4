// The shop through the protocol on the real binary: a player with gems buys a random brush and a
// random head, takes a head off, goes home; the save the game leaves holds all of it, and a second
// process's shop shows it. The command line's autoplay bot shops too.
#include "ProtocolClient.h"
#include "SaveFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int64_t kClock = 1700000000;
constexpr int kGems = 5000;
// The authored catalog's prices: the first brush bought, and every head.
constexpr int kFirstBrushPrice = 600;
constexpr int kHeadPrice = 1500;

class ShopScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-shop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        dataDir = folder / "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::vector<std::string> Args() const {
        return {"--headless", "--data-dir", dataDir.string(),      "--control",
                "-",          "--clock",    std::to_string(kClock)};
    }
    fs::path SavePath() const { return dataDir / "product.sav"; }
    OrderedJson Record() const {
        std::ifstream in(SavePath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return OrderedJson::parse(save_file::SaveText(bytes), nullptr, false);
    }
    void WriteRecord(const OrderedJson& record) const {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << save_file::SaveBytes(record.dump());
    }

    static Json Ok(ProtocolClient& game, const Json& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n"
                                      << game.stderrText();
        return answer;
    }
    static void Click(ProtocolClient& game, const std::string& button, double seconds) {
        Ok(game, {{"cmd", "click"}, {"button", button}});
        Ok(game, {{"cmd", "seconds"}, {"s", seconds}});
    }
    static Json State(ProtocolClient& game) { return Ok(game, {{"cmd", "state"}})["state"]; }
    // The shown item buttons that are owned and not item `except`, by item index.
    static std::vector<int> Owned(const Json& shop, int except) {
        std::vector<int> items;
        for (const Json& button : shop["buttons"])
            if (button["owned"] == true && button["item"] != except)
                items.push_back(button["item"].get<int>());
        return items;
    }
    static std::vector<int> Equipped(const Json& shop) {
        std::vector<int> items;
        for (const Json& button : shop["buttons"])
            if (button["equipped"] == true)
                items.push_back(button["item"].get<int>());
        return items;
    }

    fs::path folder;
    fs::path dataDir;
};

TEST_F(ShopScenarioTest, PurchasesAndEquipsMadeInTheShopAreSavedAndShownByTheNextLaunch) {
    // A first launch leaves a save; the player then has gems.
    {
        ProtocolClient game;
        ASSERT_TRUE(game.Start(Args())) << game.lastError();
        Ok(game, {{"cmd", "frames"}, {"n", 60}});
        EXPECT_TRUE(State(game)["shop"].is_null());
        Ok(game, {{"cmd", "quit"}});
        ASSERT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    OrderedJson record = Record();
    ASSERT_FALSE(record.is_discarded());
    record["softCurrency"] = kGems;
    WriteRecord(record);

    int brush = -1;
    int head = -1;
    {
        ProtocolClient game;
        ASSERT_TRUE(game.Start(Args())) << game.lastError();
        Ok(game, {{"cmd", "frames"}, {"n", 60}});
        EXPECT_EQ(State(game)["softCurrency"], kGems);
        Click(game, "MainPanel_shopBtn", 1.0);
        Json shop = State(game)["shop"];
        ASSERT_TRUE(shop.is_object()) << State(game).dump();
        EXPECT_EQ(shop["tab"], "ToothBrush");
        EXPECT_EQ(shop["page"], 0);
        EXPECT_EQ(shop["price"], kFirstBrushPrice);
        EXPECT_EQ(Equipped(shop), std::vector<int>{0});

        Click(game, "Shop_UnlockRndBtn_ToothBrush", 0.1);
        EXPECT_EQ(State(game)["shop"]["canClick"], false) << "the unlock plays under the veil";
        Ok(game, {{"cmd", "seconds"}, {"s", 2.0}});
        shop = State(game)["shop"];
        const std::vector<int> bought = Owned(shop, 0);
        ASSERT_EQ(bought.size(), 1u) << shop.dump();
        brush = bought.front();
        EXPECT_EQ(Equipped(shop), std::vector<int>{brush});
        EXPECT_EQ(State(game)["softCurrency"], kGems - kFirstBrushPrice);

        Click(game, "ShopPanel_tabBtn_ZombieHead", 0.5);
        shop = State(game)["shop"];
        EXPECT_EQ(shop["tab"], "ZombieHead");
        EXPECT_EQ(shop["price"], kHeadPrice);
        Click(game, "Shop_UnlockRndBtn_ZombieHead", 2.5);
        shop = State(game)["shop"];
        std::vector<int> heads = Owned(shop, -1);
        ASSERT_EQ(heads.size(), 3u) << shop.dump();
        head = heads.back() > 1 ? heads.back() : heads.front();
        // Head 0 comes off: heads 1 and the new one stay on.
        Click(game, "Shop_ZombieHead0Btn", 0.2);
        shop = State(game)["shop"];
        std::vector<int> worn = Equipped(shop);
        std::sort(worn.begin(), worn.end());
        EXPECT_EQ(worn, (std::vector<int>{1, head}));

        Click(game, "ShopPanel_homeBtn", 1.0);
        const Json home = State(game);
        EXPECT_EQ(home["panel"], "MainPanel");
        EXPECT_TRUE(home["shop"].is_null());
        Ok(game, {{"cmd", "quit"}});
        ASSERT_EQ(game.WaitExit(), 0) << game.stderrText();
    }

    record = Record();
    ASSERT_FALSE(record.is_discarded());
    EXPECT_EQ(record["softCurrency"], kGems - kFirstBrushPrice - kHeadPrice);
    EXPECT_EQ(record["unlockableContentDataList"][0]["currentUnlockableContentID"], brush);
    EXPECT_EQ(record["unlockableContentDataList"][0]["unlockedContentList"], OrderedJson::array({0, brush}));
    EXPECT_EQ(record["unlockableMultiContentDataList"][0]["currentlyEquippedMultiContentIDList"],
              OrderedJson::array({1, head}));

    // A second process reads the save back: its shop shows the bought brush worn, and the heads worn.
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Args())) << game.lastError();
    Ok(game, {{"cmd", "frames"}, {"n", 60}});
    Click(game, "MainPanel_shopBtn", 1.0);
    Json shop = State(game)["shop"];
    EXPECT_EQ(Equipped(shop), std::vector<int>{brush});
    EXPECT_EQ(Owned(shop, 0), std::vector<int>{brush});
    Click(game, "ShopPanel_tabBtn_ZombieHead", 0.5);
    std::vector<int> worn = Equipped(State(game)["shop"]);
    std::sort(worn.begin(), worn.end());
    EXPECT_EQ(worn, (std::vector<int>{1, head}));
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

// The bot refuses every item offered after a level, so whatever it owns beyond a fresh save it bought.
TEST_F(ShopScenarioTest, TheAutoplayBotBuysFromTheShopWhenItCanAfford) {
    const ProtocolClient::Result run = ProtocolClient::RunToEnd(
        {"--headless", "--autoplay", "10", "--data-dir", dataDir.string(), "--seed", "3"}, {},
        std::chrono::milliseconds(200000));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("autoplay: won 10 levels"), std::string::npos) << run.err;
    const OrderedJson record = Record();
    ASSERT_FALSE(record.is_discarded());
    size_t bought = 0;
    for (const OrderedJson& type : record["unlockableContentDataList"])
        bought += type["unlockedContentList"].size() - 1;
    for (const OrderedJson& type : record["unlockableMultiContentDataList"])
        bought += type["unlockedMultiContentList"].size() - 2;
    // The bot spends while it can: over ten levels it buys in more than one tab. (What it holds at the end
    // says little: the last win and its bonus cards pay after its last visit to the shop.)
    size_t tabsBought = 0;
    for (const OrderedJson& type : record["unlockableContentDataList"])
        tabsBought += type["unlockedContentList"].size() > 1 ? 1 : 0;
    EXPECT_GE(bought, 3u) << record.dump();
    EXPECT_GE(tabsBought, 2u) << record.dump();
}

} // namespace
