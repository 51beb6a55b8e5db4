/*
 * Takes player data through loading, changing, saving and restarting, with real files in a
 * temporary folder. Reopen replaces both the preference store and the data object, so what a test
 * reads after it and a new LoadDatas has come from disk or from the defaults. Setters mark the
 * data dirty, and SaveDatas relies on that mark to decide whether to write. Damaged files and
 * injected read errors then check the two ways a load can fail: the file is moved aside, or it is
 * kept and not written over. The last tests check values worked out from loaded data, such as the
 * current environment and the daily gift.
 */
#include "game/core/GameDatas.h"

#include "engine/core/Log.h"
#include "engine/platform/FaultyFileCalls.h"
#include "engine/platform/NrbfString.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/PlayerPrefKey.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace game;
using testing_support::TempFolder;

namespace {

// Three content types, the last multi-equip; three environments.
GameAssets TestCatalog() {
    // The item arrays stay empty: these tests need only the types and the multi-equip flag, which
    // decide how many records the save gets.
    GameAssets assets;
    UnlockableContentInfo brush, cannon, heads;
    brush.unlockableContentType = UnlockableContentType::ToothBrush;
    cannon.unlockableContentType = UnlockableContentType::Cannon;
    heads.unlockableContentType = UnlockableContentType::ZombieHead;
    heads.allowMultiEquip = true;
    assets.unlockableContentInfoArray = {brush, cannon, heads};
    assets.enviros.resize(3);
    return assets;
}

class GameDatasTest : public ::testing::Test {
protected:
    // Nothing is loaded here. Tests call LoadDatas themselves, so they can first put a file or
    // preferences in place.
    GameDatasTest() { Reopen(); }

    // A new process: a fresh store and data object over the same folder.
    void Reopen() {
        // The old data object was built on the old store, so it is dropped before the store is
        // replaced.
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        datas->SetAudioMixer(
            [this](std::string_view parameter, float decibels) { mixer[std::string(parameter)] = decibels; });
    }
    std::filesystem::path SavePath() const { return folder / "product.sav"; }
    static SavedDatas FreshRepaired() {
        SavedDatas fresh;
        // Three content types, one of them multi-equip, as in TestCatalog. This is the state a
        // load must end in when no save can be used.
        fresh.Repair(3, 1);
        return fresh;
    }

    TempFolder folder;
    GameConfig config;
    GameAssets assets = TestCatalog();
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    std::map<std::string, float> mixer;
};

TEST_F(GameDatasTest, FirstLaunchStartsFromDefaultsAndRaisesLoadCompleteOnce) {
    int raised = 0;
    auto token = GameDatas::onLoadComplete.AddCallable([&] { ++raised; });
    datas->LoadDatas();
    // The event is static and the callable holds a local counter, so it must not stay registered
    // past this test.
    GameDatas::onLoadComplete.RemoveCallable(token);

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(datas->isSoundActive());
    EXPECT_TRUE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 1.0f);
    EXPECT_EQ(datas->sfxVolume(), 1.0f);
    EXPECT_EQ(datas->savedDatas(), FreshRepaired());
    EXPECT_EQ(datas->playerName(), "PLAYER");
    EXPECT_EQ(datas->unlockableContentDataList().size(), 3u);
    EXPECT_EQ(datas->unlockableMultiContentDataList()[0], (UnlockableMultiContentData{{0, 1}, {0, 1}}));
    // Loading and repairing write nothing.
    EXPECT_FALSE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameDatasTest, ChangesSurviveARestart) {
    datas->LoadDatas();
    datas->SetSoftCurrency(1500);
    // The quotes must be escaped in the stored text. Likewise 0.1f below has no exact binary form,
    // so the exact comparison after the restart fails if digits are lost on the way.
    datas->SetPlayerName("Bob \"the brush\"");
    datas->SetLevelGiftProgression(0.1f);
    // Vibration and volume go to the preference store, the three values above to the save file;
    // one SaveDatas covers both.
    datas->SetIsVibrationActive(false);
    datas->SetMusicVolume(0.25f);
    datas->SaveDatas();

    Reopen();
    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 1500u);
    EXPECT_EQ(datas->playerName(), "Bob \"the brush\"");
    EXPECT_EQ(datas->levelGiftProgression(), 0.1f);
    EXPECT_FALSE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 0.25f);
}

TEST_F(GameDatasTest, SettingsUseTheirPreferenceKeysAndTypes) {
    preferences->SetInt(PlayerPrefKey::SoundActive, 0);
    // 7 loads as true and is stored again as 1, because saving writes the flag and not the number
    // that was read.
    preferences->SetInt(PlayerPrefKey::VibrationActive, 7);
    preferences->SetFloat(PlayerPrefKey::SfxVolume, 0.5f);
    preferences->SetInt(PlayerPrefKey::MusicVolume, 1); // wrong type: keeps the default
    preferences->SetInt(PlayerPrefKey::EnableOENotifications, 1);
    ASSERT_TRUE(preferences->Save());
    Reopen();
    datas->LoadDatas();
    EXPECT_FALSE(datas->isSoundActive());
    EXPECT_TRUE(datas->isVibrationActive());
    EXPECT_EQ(datas->sfxVolume(), 0.5f);
    EXPECT_EQ(datas->musicVolume(), 1.0f);
    EXPECT_TRUE(datas->enableOENotifications());

    datas->SetIsSoundActive(true);
    datas->SetEnableOENotifications(false);
    datas->SaveDatas();
    // A separate store reads what is on disk. The default of -1 differs from the expected values,
    // so a missing key cannot pass.
    engine::PreferenceStore stored(folder / engine::PreferenceStore::kFileName);
    EXPECT_EQ(stored.GetInt(PlayerPrefKey::SoundActive, -1), 1);
    EXPECT_EQ(stored.GetInt(PlayerPrefKey::VibrationActive, -1), 1);
    EXPECT_EQ(stored.GetFloat(PlayerPrefKey::SfxVolume, -1.0f), 0.5f);
    EXPECT_EQ(stored.GetFloat(PlayerPrefKey::MusicVolume, -1.0f), 1.0f);
    // The test does not set this key; saving writes it along with the others.
    EXPECT_EQ(stored.GetInt(PlayerPrefKey::FirstTimeOEPopup, -1), 1);
    // Never written back.
    EXPECT_EQ(stored.GetInt(PlayerPrefKey::EnableOENotifications, -1), 1);
}

TEST_F(GameDatasTest, AudioSettersDriveTheMixerAndLoadSettingsClearsDirty) {
    datas->LoadDatas();
    datas->SetMusicVolume(0.5f);
    datas->SetSfxVolume(0.0f);
    datas->SetIsSoundActive(false);
    // Volume is mapped straight onto decibels, with -80 at 0: half volume gives -40, where a
    // logarithmic curve would give about -6. Switching the sound off moves Master and leaves the
    // other two as they were.
    EXPECT_EQ(mixer["Music"], -40.0f);
    EXPECT_EQ(mixer["Sfx"], -80.0f);
    EXPECT_EQ(mixer["Master"], -80.0f);
    datas->SetIsSoundActive(true);
    EXPECT_EQ(mixer["Master"], 0.0f);

    mixer.clear();
    // Makes sure a change is pending, so that LoadSettings is what clears the flag. After that
    // call SaveDatas has nothing to write until a setter runs again.
    datas->SetSessionCount(datas->sessionCount() + 1);
    datas->LoadSettings();
    EXPECT_EQ(mixer.size(), 3u);
    EXPECT_EQ(mixer["Music"], -40.0f);
    EXPECT_FALSE(datas->dirty());
}

TEST_F(GameDatasTest, SaveWritesOnlyWhenDirty) {
    datas->LoadDatas();
    datas->SetKeyCount(2);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    ASSERT_TRUE(std::filesystem::exists(SavePath()));

    std::filesystem::remove(SavePath());
    datas->SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "a second save with nothing changed wrote again";

    // Writing the same value still counts as a change.
    datas->SetKeyCount(2);
    datas->SaveDatas();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(GameDatasTest, AFailedWriteKeepsTheChangesPending) {
    // The data folder's place is taken by a file, so nothing can be written there.
    TempFolder other;
    TempFolder::WriteFile(other / "blocked", "x");
    engine::PreferenceStore store(other / "blocked" / engine::PreferenceStore::kFileName);
    GameDatas blocked(config, assets, store, other / "blocked");
    blocked.LoadDatas();
    blocked.SetSoftCurrency(5);
    // The flag stays set after the failed write, so a later SaveDatas will try again.
    blocked.SaveDatas();
    EXPECT_TRUE(blocked.dirty());
}

TEST_F(GameDatasTest, LoadingRewritesTheFileInTheCurrentForm) {
    // Holds what the file says, read directly and not repaired; its bytes are the expected result
    // of the rewrite.
    SavedDatas older;
    std::string error;
    ASSERT_TRUE(older.ReadJson(R"({"softCurrency":42,"removedField":[1,2,3]})", error));
    TempFolder::WriteFile(SavePath(),
                          engine::NrbfString::Encode(R"({"softCurrency":42,"removedField":[1,2,3]})"));

    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 42u);
    // Written back before the repair: every field in order, the unknown key gone.
    EXPECT_EQ(TempFolder::ReadFile(SavePath()), older.ToSaveBytes());
    EXPECT_FALSE(datas->dirty());
}

// Every kind of unreadable file: moved aside to product.sav.corrupt (the latest one kept there), fresh
// data, the player told once, no crash; the next save writes a good file.
TEST_F(GameDatasTest, AnUnreadableFileIsMovedAsideAndPlayStartsFresh) {
    // The four copies below each differ from this valid file in one byte, so that byte alone is
    // the reason for the refusal.
    const std::string good = SavedDatas{}.ToSaveBytes();
    // Puts the text in a valid envelope, so the outer checks pass and the refusal must come from
    // the UTF-8, JSON or field checks.
    auto withText = [](std::string_view text) { return engine::NrbfString::Encode(text); };
    std::string badHeader = good;
    badHeader[0] = '\x01';
    std::string badVersion = good;
    badVersion[9] = '\x02';
    std::string badRecord = good;
    badRecord[17] = '\x07';
    std::string noEnd = good;
    noEnd.back() = '\x0C';
    // Everything before the length prefix, which holds seven bits per byte, lowest first. FF FF 03
    // means 127 + 127 * 128 + 3 * 16384 = 65535 for a text of two bytes. The six-byte prefix means
    // 2, the right length for "{}", so only its extra bytes make it bad.
    const std::string envelope = good.substr(0, 22);

    // Strings with zero bytes are given a length, as a plain literal would end at the first zero.
    // The noise literal is split after \x7F because the E that follows would be read as one more
    // hex digit. 1e39 is beyond the float limit of about 3.4e38, and the 100000 brackets would
    // exhaust the stack of a parser that recurses without a limit.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"one byte", std::string(1, '\0')},
        {"bad header record", badHeader},
        {"bad version", badVersion},
        {"not a string record", badRecord},
        {"no message end", noEnd},
        {"cut short", good.substr(0, good.size() / 2)},
        {"bytes after the end", good + "x"},
        {"length larger than the file", envelope + "\xFF\xFF\x03" + "{}" + "\x0B"},
        {"length prefix overflow", envelope + "\xFF\xFF\xFF\xFF\x7F" + "{}" + "\x0B"},
        {"length prefix of six bytes", envelope + "\x82\x80\x80\x80\x80\x00" + "{}" + "\x0B"},
        {"truncated length prefix", envelope + "\x80"},
        {"bad UTF-8: lone continuation", withText("{\"playerName\":\"\x80\"}")},
        {"bad UTF-8: overlong", withText("{\"playerName\":\"\xC0\xAF\"}")},
        {"bad UTF-8: surrogate", withText("{\"playerName\":\"\xED\xA0\x80\"}")},
        {"bad UTF-8: cut sequence", withText("{\"playerName\":\"\xE2\x82\"}")},
        {"not JSON", withText("softCurrency=100")},
        {"JSON cut short", withText(R"({"softCurrency":100)")},
        {"JSON, not an object", withText("[1,2,3]")},
        {"JSON with a trailing comma", withText(R"({"softCurrency":1,})")},
        {"wrong type", withText(R"({"softCurrency":"lots"})")},
        {"out of range", withText(R"({"sessionCount":-1})")},
        {"float out of range", withText(R"({"levelGiftProgression":1e39})")},
        {"wrong shape of a list entry", withText(R"({"unlockableContentDataList":[[0]]})")},
        {"deep nesting", withText("{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}")},
        {"binary noise", std::string("\x7F"
                                     "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x3E\x00",
                                     20)},
        {"lone surrogate escape", withText(R"({"playerName":"\ud800"})")},
        {"a number where a string belongs", withText(R"({"playerName":12})")},
        {"far too large", good + std::string(2 * 1024 * 1024, ' ')},
    };
    // Hides the warnings the bad files would cause. The level is not tied to this test, so it is
    // put back at the end.
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    for (const auto& [what, bytes] : cases) {
        // Replaces the good file the round before ended with. The later comparison with
        // product.sav.corrupt thus also proves that the older copy there gave way to the new one.
        TempFolder::WriteFile(SavePath(), bytes);
        Reopen();
        datas->LoadDatas();
        EXPECT_FALSE(std::filesystem::exists(SavePath())) << what;
        EXPECT_EQ(TempFolder::ReadFile(folder / "product.sav.corrupt"), bytes) << what;
        EXPECT_EQ(datas->savedDatas(), FreshRepaired()) << what;
        EXPECT_EQ(datas->loadOutcome(), GameDatas::LoadOutcome::MovedAside) << what;
        // Taking the notice clears it, so these two calls must stay in this order.
        EXPECT_FALSE(datas->TakeLoadNotice().empty()) << what;
        EXPECT_TRUE(datas->TakeLoadNotice().empty()) << "told once: " << what;

        datas->SetSoftCurrency(10);
        datas->SaveDatas();
        SavedDatas written;
        std::string error;
        EXPECT_TRUE(written.ReadSaveBytes(TempFolder::ReadFile(SavePath()), error)) << what << ": " << error;
        EXPECT_EQ(written.softCurrency, 10u) << what;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
}

// A save the disk will not give at start-up is never deleted or moved: a passing error is read
// through on a second try; a lasting one leaves the file as it is, play goes on from a fresh record
// in memory and no save is written over the file.
TEST_F(GameDatasTest, AReadErrorAtStartUpKeepsTheSave) {
    using Call = testing_support::FaultyFileCalls::Call;
    struct Case {
        const char* what;
        testing_support::FaultyFileCalls::Fault fault;
        bool loads; // the retry reads it
    };
    // The last number in a fault is how often it strikes: 1 for a single failure, -1 for one that
    // lasts as long as faulty lives.
    const Case cases[] = {
        {"open fails once (EIO)", {Call::Open, EIO, false, 1}, true},
        {"open fails once (EMFILE)", {Call::Open, EMFILE, false, 1}, true},
        {"read fails once (EIO)", {Call::Read, EIO, false, 1}, true},
        {"open keeps failing (EIO)", {Call::Open, EIO, false, -1}, false},
        {"read keeps failing (EIO)", {Call::Read, EIO, false, -1}, false},
    };
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    for (const Case& c : cases) {
        SavedDatas played;
        played.softCurrency = 777;
        played.totalLevelDoneCount = 12;
        const std::string bytes = played.ToSaveBytes();
        TempFolder::WriteFile(SavePath(), bytes);
        std::filesystem::remove(folder / "product.sav.corrupt");
        Reopen();
        {
            // The fault ends with this block, so the checks below and the next launch read the
            // real disk. SaveDatas is called inside it, with a change pending, to show that a kept
            // file is not written over even then.
            testing_support::FaultyFileCalls faulty(c.fault);
            datas->LoadDatas();
            // Without a hit, a load that met no error at all would pass as a successful retry.
            EXPECT_GE(faulty.injected(), 1) << c.what;
            datas->SetKeyCount(3);
            datas->SaveDatas();
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "product.sav.corrupt")) << c.what;
        if (c.loads) {
            EXPECT_EQ(datas->loadOutcome(), GameDatas::LoadOutcome::Loaded) << c.what;
            EXPECT_EQ(datas->softCurrency(), 777u) << c.what;
            EXPECT_TRUE(datas->TakeLoadNotice().empty()) << c.what;
            // Here the save above was free to write the new key count, so the byte comparison
            // below does not apply.
            continue;
        }
        EXPECT_EQ(datas->loadOutcome(), GameDatas::LoadOutcome::Kept) << c.what;
        EXPECT_EQ(datas->softCurrency(), 0u) << "a fresh record in memory: " << c.what;
        EXPECT_EQ(datas->totalLevelDoneCount(), 0) << c.what;
        EXPECT_EQ(TempFolder::ReadFile(SavePath()), bytes)
            << "nothing written over the kept file: " << c.what;
        EXPECT_FALSE(datas->TakeLoadNotice().empty()) << c.what;
        EXPECT_TRUE(datas->TakeLoadNotice().empty()) << "told once: " << c.what;
        // Once the disk is well again, the next launch reads the kept save.
        Reopen();
        datas->LoadDatas();
        EXPECT_EQ(datas->softCurrency(), 777u) << c.what;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
}

TEST_F(GameDatasTest, CurrentEnviroFollowsProgress) {
    datas->LoadDatas();
    struct Case {
        bool fast;
        int32_t stepIndex, levelsDone, levelPerEnviro, levelCountToUnlockGpe;
        size_t enviroCount;
        int32_t expected;
    };
    // Without fast progression the result is levelsDone / levelPerEnviro modulo the number of
    // environments: 14 / 5 is 2, while 15 / 5 is 3 and wraps to 0. With it the divisor is
    // levelCountToUnlockGpe: 4 / 3 is 1, 10 / 3 is 3 and wraps to 0. At step 4 the answer is 0
    // although 40 / 3 = 13 would give 1, so too low a step overrides the count. A zero divisor or
    // no environments also gives 0.
    const Case cases[] = {
        {false, 0, 0, 5, 3, 3, 0},  {false, 0, 4, 5, 3, 3, 0},  {false, 0, 5, 5, 3, 3, 1},
        {false, 0, 14, 5, 3, 3, 2}, {false, 0, 15, 5, 3, 3, 0}, {false, 0, 17, 5, 3, 3, 0},
        {false, 0, 17, 0, 3, 3, 0}, {false, 0, 17, 5, 3, 0, 0}, {true, 4, 40, 5, 3, 3, 0},
        {true, 5, 0, 5, 3, 3, 0},   {true, 5, 4, 5, 3, 3, 1},   {true, 5, 10, 5, 3, 3, 0},
        {true, 6, 7, 5, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // currentEnviro reads config and assets when it is called, so changing them here needs no
        // reload. Each row sets all the inputs and takes nothing from the row before.
        config.game.isFastProgression = c.fast;
        config.game.levelPerEnviro = c.levelPerEnviro;
        config.game.levelCountToUnlockGpe = c.levelCountToUnlockGpe;
        assets.enviros.assign(c.enviroCount, Enviro{});
        datas->SetProgressionStepIndex(c.stepIndex);
        datas->SetTotalLevelDoneCount(c.levelsDone);
        EXPECT_EQ(datas->currentEnviro(), c.expected)
            << "fast " << c.fast << ", step " << c.stepIndex << ", done " << c.levelsDone;
    }
}

TEST_F(GameDatasTest, UpgradeLevelsAndDailyValues) {
    datas->LoadDatas();
    datas->SetGemUpgradeLevel(3);
    datas->SetFeverUpgradeLevel(2);
    datas->SetFinisherUpgradeLevel(10);
    // The comparison is exact, so the expected values are built with float steps; written as 1.3f
    // the last bit could differ.
    EXPECT_EQ(datas->currentGemUpgradeLevel(), 0.1f * 3.0f + 1.0f);
    EXPECT_EQ(datas->currentFeverUpgradeLevel(), 1.0f + 0.01f * 2.0f);
    EXPECT_EQ(datas->currentFinisherUpgradeLevel(), 0.01f * 10.0f + 1.0f);

    datas->SetDailyMissionCompleted(0);
    datas->SetDailyMissionClaimed(2);
    datas->SetDailySessionFeverCount(3);
    datas->SetDailySessionSoftCurrencyGained(900);
    datas->SetMissionCompletedCountProgression(4);
    EXPECT_TRUE(datas->GetDailyMissionCompleted(0));
    EXPECT_TRUE(datas->GetDailyMissionClaimed(2));
    EXPECT_FALSE(datas->GetDailyMissionClaimed(7));
    // Saving clears the dirty flag, so the check below shows that the reset sets it.
    datas->SaveDatas();
    datas->ResetDailySessionValues();
    EXPECT_TRUE(datas->dirty());
    EXPECT_EQ(datas->dailyMissionCompleteds(), std::vector<bool>(3, false));
    EXPECT_EQ(datas->dailyMissionClaimeds(), std::vector<bool>(3, false));
    EXPECT_EQ(datas->dailySessionFeverCount(), 0);
    EXPECT_EQ(datas->dailySessionSoftCurrencyGained(), 0u);
    // Not a daily value: the reset leaves it at 4.
    EXPECT_EQ(datas->missionCompletedCountProgression(), 4);

    // No gift has been taken yet, and that alone makes one available: counted from time 0, 1000
    // seconds would be less than a day.
    EXPECT_TRUE(datas->hasDailyGiftAvailable(1000));
    datas->UpdateLastDailyGiftDate(1700000000);
    // The wait is one day of 86400 seconds, and the limit itself counts: one second less is
    // refused.
    EXPECT_FALSE(datas->hasDailyGiftAvailable(1700000000 + 86399));
    EXPECT_TRUE(datas->hasDailyGiftAvailable(1700000000 + 86400));
    EXPECT_EQ(datas->lastDailyGiftDate().time_since_epoch().count(), 1700000000);
}

} // namespace
