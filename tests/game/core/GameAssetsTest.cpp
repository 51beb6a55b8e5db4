/*
 * Checks that the authored asset catalog loads, that its accessors follow player progress, and
 * that malformed data is refused with an exact message. JSON is wrapped in a DataReader and handed
 * to Read, which throws a DataFileError on the first broken rule; LoadFromFile returns the error
 * instead. Accessors give defaults until BindProgress connects them to a configuration and saved
 * data, and from then on they work out the current environment, level list and toothbrush at each
 * call. The failure tests begin with the authored document and alter one part, so they depend on
 * its layout.
 */
#include "game/core/GameAssets.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "game/core/DataReader.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TempFolder;

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);

// Each call parses the file again, so a caller can edit its document without affecting another
// test or case.
engine::FloatJson AuthoredCatalog() {
    engine::FloatJson document;
    DataReader::Open(kDataFolder / "catalog.json", document);
    return document;
}

TEST(GameAssetsTest, TheAuthoredCatalogLoads) {
    GameAssets assets;
    auto error = assets.LoadFromFile(kDataFolder / "catalog.json");
    ASSERT_FALSE(error) << error->Message();
    // The failure table below edits the environment at index 3, so fewer than four would break
    // those cases as well.
    EXPECT_GE(assets.enviros.size(), 4u);
    // Single-equip entries come first and multi-equip ones after them, here two and then one; the
    // failure table checks that order.
    EXPECT_EQ(assets.SimpleUnlockableContentInfoCount(), 2);
    EXPECT_EQ(assets.UnlockableMultiContentInfoCount(), 1);
    // The type is stored both on the entry and on each of its items, and the two have to agree or
    // an item would be filed under the wrong kind of content.
    for (const UnlockableContentInfo& info : assets.unlockableContentInfoArray) {
        for (const UnlockableContent& item : info.unlockableContentArray)
            EXPECT_EQ(item.unlockableContentType, info.unlockableContentType);
    }
    EXPECT_EQ(assets.enviros[0].greenToothPastePrefabIOS, assets.enviros[0].greenToothPastePrefabAndroid);
}

TEST(GameAssetsTest, AccessorsFollowProgressAtEachRead) {
    TempFolder folder;
    GameConfig config;
    GameAssets assets;
    ASSERT_FALSE(assets.LoadFromFile(kDataFolder / "catalog.json"));
    engine::PreferenceStore preferences(folder / engine::PreferenceStore::kFileName);
    // The temporary folder holds no earlier save, so the progress counters and chosen items start
    // from their defaults.
    GameDatas datas(config, assets, preferences, folder.path());
    datas.LoadDatas();

    // Unbound: first environment, mainstream levels.
    EXPECT_EQ(&assets.GetCurrentEnviro(), &assets.enviros[0]);
    // The configuration and data are changed after this call and the accessors must notice, so
    // both objects have to stay alive for as long as the accessors are used.
    assets.BindProgress(&config, &datas);

    // Comparing addresses shows that the accessors hand back the stored lists themselves and not
    // equal copies.
    EXPECT_EQ(&assets.levels(), &assets.mainStreamLevel());
    config.game.isFastProgression = true;
    EXPECT_EQ(&assets.levels(), &assets.fastProgressionLevels());
    config.game.isFastProgression = false;

    const size_t count = assets.enviros.size();
    // With the default of 5 levels per environment, 5 finished levels give 5 / 5 = 1, the second
    // environment.
    datas.SetTotalLevelDoneCount(config.game.levelPerEnviro);
    EXPECT_EQ(assets.groundColor(), assets.enviros[1].groundColor);
    EXPECT_EQ(&assets.currentSkybox(), &assets.enviros[1].skyBox);
    // With four environments this would be 20 finished levels: 20 / 5 = 4 is one past the last
    // index and wraps to 0.
    datas.SetTotalLevelDoneCount(config.game.levelPerEnviro * static_cast<int32_t>(count));
    EXPECT_EQ(&assets.GetCurrentEnviro(), &assets.enviros[0]) << "after the last environment comes the first";
    // In C++ -7 / 5 is -1, which the remainder operator does not bring back into range, so a
    // negative count needs its own handling before it is used as an index.
    datas.SetTotalLevelDoneCount(-7);
    EXPECT_EQ(&assets.GetCurrentEnviro(), &assets.enviros[0])
        << "an impossible count falls back to the first";

    // Toothbrushes are the entry at index 0, and the saved item number is used directly as a
    // position in its list.
    EXPECT_EQ(assets.currentToothBrush(),
              assets.unlockableContentInfoArray[0].unlockableContentArray[0].contentToLoad);
    datas.EditSavedDatas().unlockableContentDataList[0].currentUnlockableContentID = 2;
    EXPECT_EQ(assets.currentToothBrush(),
              assets.unlockableContentInfoArray[0].unlockableContentArray[2].contentToLoad);
    // A number past the end of the list, as an old save could hold after items were taken out,
    // selects the first item and not the last one.
    datas.EditSavedDatas().unlockableContentDataList[0].currentUnlockableContentID = 999;
    EXPECT_EQ(assets.currentToothBrush(),
              assets.unlockableContentInfoArray[0].unlockableContentArray[0].contentToLoad);
}

TEST(GameAssetsTest, BadDataNamesTheFileThePathAndWhatWasExpected) {
    using Json = engine::FloatJson;
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas that capture nothing, so each edit depends
        // on the document alone.
        void (*edit)(Json&);
        const char* message;
    };
    // Each edit breaks one rule, and the message gives the path with zero-based positions. The
    // reported place can differ from the edited one: making entry 0 multi-equip is reported at
    // entry 1, the single-equip entry that now follows it.
    const Case cases[] = {
        {"no environments", [](Json& d) { d["enviros"] = Json::array(); },
         "catalog.json: /enviros: expected a non-empty array of environments"},
        {"two sky colours", [](Json& d) { d["enviros"][2]["skyBox"]["skyColors"].erase(0); },
         "catalog.json: /enviros/2/skyBox/skyColors: expected an array of 3 colours"},
        {"fever sky not an array", [](Json& d) { d["enviros"][1]["feverSkyboxColors"] = "#FFFFFF"; },
         "catalog.json: /enviros/1/feverSkyboxColors: expected an array of 3 colours"},
        {"no monster heads", [](Json& d) { d["enviros"][0]["monsterHeadsPrefab"] = Json::array(); },
         "catalog.json: /enviros/0/monsterHeadsPrefab: expected a non-empty array of head template names"},
        {"empty template name", [](Json& d) { d["enviros"][3]["decorPrefab"] = ""; },
         "catalog.json: /enviros/3/decorPrefab: expected a non-empty name"},
        {"no mainstream levels", [](Json& d) { d["mainstreamLevels"] = Json::array(); },
         "catalog.json: /mainstreamLevels: expected a non-empty array of level file paths"},
        {"content types swapped",
         [](Json& d) { std::swap(d["unlockableContentInfoArray"][0], d["unlockableContentInfoArray"][1]); },
         "catalog.json: /unlockableContentInfoArray/0/unlockableContentType: expected \"ToothBrush\" (entry "
         "0 "
         "describes content type 0)"},
        {"monster heads single-equip",
         [](Json& d) { d["unlockableContentInfoArray"][2]["allowMultiEquip"] = false; },
         "catalog.json: /unlockableContentInfoArray/2/allowMultiEquip: expected true (monster heads are worn "
         "several at a time)"},
        {"multi-equip type before a single-equip one",
         [](Json& d) { d["unlockableContentInfoArray"][0]["allowMultiEquip"] = true; },
         "catalog.json: /unlockableContentInfoArray/1/allowMultiEquip: expected true (single-equip types "
         "come "
         "before multi-equip ones)"},
        {"multi-equip type with one item",
         [](Json& d) {
             // Erasing from the second item to the end leaves exactly one, just under the minimum
             // of two for a multi-equip type.
             auto& items = d["unlockableContentInfoArray"][2]["unlockableContentArray"];
             items.erase(items.begin() + 1, items.end());
         },
         "catalog.json: /unlockableContentInfoArray/2/unlockableContentArray: expected an array of at least "
         "2 items"},
        {"unknown claim type",
         [](Json& d) {
             d["unlockableContentInfoArray"][0]["unlockableContentArray"][3]["claimType"] = "Gift";
         },
         "catalog.json: /unlockableContentInfoArray/0/unlockableContentArray/3/claimType: expected one of "
         "\"Shop\", "
         "\"RV\", \"Tournament\", \"Mission\" (or its number)"},
        {"claim type COUNT",
         [](Json& d) { d["unlockableContentInfoArray"][1]["unlockableContentArray"][0]["claimType"] = 6; },
         "catalog.json: /unlockableContentInfoArray/1/unlockableContentArray/0/claimType: expected one of "
         "\"Shop\", "
         "\"RV\", \"Tournament\", \"Mission\" (or its number)"},
        {"item of another type",
         [](Json& d) {
             // The name is a valid content type, but it belongs to entry 0 while the item is
             // listed under entry 1, so only the comparison with the parent entry can catch it.
             d["unlockableContentInfoArray"][1]["unlockableContentArray"][0]["unlockableContentType"] =
                 "ToothBrush";
         },
         "catalog.json: /unlockableContentInfoArray/1/unlockableContentArray/0/unlockableContentType: "
         "expected the "
         "content type of the entry that lists the item"},
        {"day with two missions", [](Json& d) { d["dailyMissions"][4]["missions"].erase(2); },
         "catalog.json: /dailyMissions/4/missions: expected an array of at least 3 missions"},
        {"mission target not a number", [](Json& d) { d["dailyMissions"][0]["missions"][1]["value"] = "5"; },
         "catalog.json: /dailyMissions/0/missions/1/value: expected a 32-bit integer"},
        {"no progression steps", [](Json& d) { d.erase("progressionSteps"); },
         "catalog.json: /progressionSteps: expected a value (required)"},
        {"level path leaving the data folder",
         [](Json& d) { d["mainstreamLevels"][1] = "../../../../etc/passwd"; },
         "catalog.json: /mainstreamLevels/1: expected a level file path inside the data folder (relative, "
         "without \"..\")"},
        {"absolute level path", [](Json& d) { d["fastProgressionLevels"][0] = "/etc/passwd"; },
         "catalog.json: /fastProgressionLevels/0: expected a level file path inside the data folder "
         "(relative, without \"..\")"},
        {"negative mission target", [](Json& d) { d["dailyMissions"][0]["missions"][2]["value"] = -4; },
         "catalog.json: /dailyMissions/0/missions/2/value: expected a target of at least 0"},
    };
    for (const Case& c : cases) {
        Json document = AuthoredCatalog();
        c.edit(document);
        GameAssets assets;
        try {
            // Read gets the bare file name, which keeps the expected messages independent of where
            // the data folder lies.
            assets.Read(DataReader("catalog.json", document));
            // Reached only when Read returns normally. Without this line, a rule that no longer
            // throws would go unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
}

TEST(GameAssetsTest, ReservedClaimTypesAreAcceptedByNumber) {
    engine::FloatJson document = AuthoredCatalog();
    // The numbers 4 and 5 have no name in the list of accepted texts, yet they are valid; 6 is the
    // first one refused, as the failure table shows.
    document["unlockableContentInfoArray"][0]["unlockableContentArray"][1]["claimType"] = 4;
    document["unlockableContentInfoArray"][0]["unlockableContentArray"][2]["claimType"] = 5;
    GameAssets assets;
    assets.Read(DataReader("catalog.json", document));
    EXPECT_EQ(static_cast<int>(assets.unlockableContentInfoArray[0].unlockableContentArray[1].claimType), 4);
    EXPECT_EQ(static_cast<int>(assets.unlockableContentInfoArray[0].unlockableContentArray[2].claimType), 5);
}

} // namespace
