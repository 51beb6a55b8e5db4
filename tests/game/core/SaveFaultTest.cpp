// The save path on a sick disk: each file call (open, read, write, fsync, close, rename) failing once
// with EIO, ENOSPC or EROFS, and short writes, both at start-up (reading the save and writing it back)
// and in play (saving a change). After every fault the file holds the old save or the new one, never
// neither and never a damaged one; a failure is logged; and once the fault has passed the next save
// writes the new one.
#include "engine/core/Log.h"
#include "engine/platform/FaultyFileCalls.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using testing_support::FaultyFileCalls;
using testing_support::TempFolder;

namespace {

using Call = FaultyFileCalls::Call;

enum class Phase { StartUp, InPlay };

struct FaultCase {
    Phase phase;
    FaultyFileCalls::Fault fault;

    std::string Name() const {
        std::string name = phase == Phase::StartUp ? "at start-up: " : "in play: ";
        name += FaultyFileCalls::CallName(fault.call);
        if (fault.shortWrite)
            name += " cut short";
        if (fault.error)
            name += std::string(fault.shortWrite ? ", then " : " fails with ") + std::strerror(fault.error);
        return name;
    }
};

// Every call the phase makes, with every error, and the short writes.
std::vector<FaultCase> AllFaults() {
    const struct {
        Phase phase;
        std::vector<Call> calls;
    } phases[] = {
        // Start-up reads the save (open, read, close) and writes it back (open, write, fsync, close,
        // rename); the first matching call fails, so the write-back's open and close are covered in play.
        {Phase::StartUp, {Call::Open, Call::Read, Call::Close, Call::Write, Call::Fsync, Call::Rename}},
        {Phase::InPlay, {Call::Open, Call::Write, Call::Fsync, Call::Close, Call::Rename}},
    };
    std::vector<FaultCase> cases;
    for (const auto& [phase, calls] : phases) {
        for (Call call : calls)
            for (int error : {EIO, ENOSPC, EROFS})
                cases.push_back({phase, {call, error, false, 1}});
        cases.push_back({phase, {Call::Write, 0, true, 1}});
        cases.push_back({phase, {Call::Write, ENOSPC, true, 1}});
    }
    return cases;
}

GameAssets TestCatalog() {
    GameAssets assets;
    UnlockableContentInfo brush, cannon, heads;
    brush.unlockableContentType = UnlockableContentType::ToothBrush;
    cannon.unlockableContentType = UnlockableContentType::Cannon;
    heads.unlockableContentType = UnlockableContentType::ZombieHead;
    heads.allowMultiEquip = true;
    assets.unlockableContentInfoArray = {brush, cannon, heads};
    assets.enviros.resize(1);
    return assets;
}

class SaveFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        engine::Log::SetCapture(true);
        engine::Log::DrainCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    }

    // A process start over the folder.
    void Open() {
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
    }
    std::filesystem::path SavePath() const { return folder / SavedDatas::kFileName; }

    // The save on disk, decoded; fails the test when it does not decode.
    SavedDatas OnDisk() const {
        SavedDatas record;
        std::string error;
        EXPECT_TRUE(record.ReadSaveBytes(TempFolder::ReadFile(SavePath()), error)) << error;
        return record;
    }
    static bool Logged(const std::vector<std::string>& lines, const char* part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    TempFolder folder;
    GameConfig config;
    GameAssets assets = TestCatalog();
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
};

TEST_P(SaveFaultTest, LeavesTheOldOrTheNewSaveLogsAndRecovers) {
    const FaultCase& c = GetParam();
    // The old save: a played record written by a healthy run.
    Open();
    datas->LoadDatas();
    datas->SetSoftCurrency(100);
    datas->SetTotalLevelDoneCount(4);
    datas->SaveDatas();
    const SavedDatas oldSave = OnDisk();
    ASSERT_EQ(oldSave.softCurrency, 100u);
    engine::Log::DrainCaptured();

    Open();
    std::unique_ptr<FaultyFileCalls> faulty;
    if (c.phase == Phase::StartUp)
        faulty = std::make_unique<FaultyFileCalls>(c.fault);
    datas->LoadDatas();
    EXPECT_EQ(datas->loadOutcome(), GameDatas::LoadOutcome::Loaded) << "a passing fault never loses the save";
    EXPECT_EQ(datas->softCurrency(), 100u);
    datas->SetSoftCurrency(250);
    datas->SetTotalLevelDoneCount(5);
    SavedDatas newSave = datas->savedDatas();
    if (c.phase == Phase::InPlay)
        faulty = std::make_unique<FaultyFileCalls>(c.fault);
    datas->SaveDatas();
    const int injected = faulty->injected();
    faulty.reset();
    ASSERT_GE(injected, 1) << "the fault never struck";

    // Old or new, nothing else; no temporary file, nothing moved aside.
    const SavedDatas afterFault = OnDisk();
    EXPECT_TRUE(afterFault == oldSave || afterFault == newSave) << "softCurrency " << afterFault.softCurrency;
    EXPECT_FALSE(std::filesystem::exists(folder / "product.sav.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "product.sav.corrupt"));
    const std::vector<std::string> log = engine::Log::DrainCaptured();
    const bool failedInPlay = c.phase == Phase::InPlay && (c.fault.error != 0 || !c.fault.shortWrite);
    if (failedInPlay) {
        EXPECT_EQ(afterFault, oldSave);
        EXPECT_TRUE(datas->dirty()) << "the change waits for the next save";
        EXPECT_TRUE(Logged(log, "save failed")) << "nothing logged";
    } else if (c.phase == Phase::StartUp && c.fault.call != Call::Close && (c.fault.error != 0)) {
        EXPECT_TRUE(Logged(log, "trying again") || Logged(log, "could not rewrite")) << "nothing logged";
    }

    // The fault has passed: the next save writes the new record, and a restart reads it.
    datas->SetKeyCount(1);
    newSave = datas->savedDatas();
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_EQ(OnDisk(), newSave);
    Open();
    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 250u);
    EXPECT_EQ(datas->totalLevelDoneCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, SaveFaultTest, ::testing::ValuesIn(AllFaults()),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             std::string name;
                             for (char ch : param.param.Name())
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

} // namespace
