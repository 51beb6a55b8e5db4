/*
 * Checks file replacement, reading and removal against real folders on disk. Each test works
 * inside its own TempFolder and passes an error string that the calls fill when they fail. Writes
 * are followed by a read, so the bytes on disk are compared and not just the returned result, and
 * the temporary file beside the target is checked by name.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

using engine::AtomicFile;
using testing_support::TempFolder;

namespace {

TEST(AtomicFileTest, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    auto file = folder / "product.sav";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first version, longer", error)) << error;
    // The length of 7 keeps the trailing NUL, which a plain literal would lose. The text is also
    // shorter than the 21 bytes before it, so leftovers of the first version would show.
    ASSERT_TRUE(AtomicFile::Write(file, std::string("second\0", 7), error)) << error;

    std::string bytes;
    ASSERT_EQ(AtomicFile::Read(file, bytes, error), AtomicFile::ReadStatus::Ok);
    EXPECT_EQ(bytes, std::string("second\0", 7));
    EXPECT_FALSE(std::filesystem::exists(folder / "product.sav.tmp"));
}

TEST(AtomicFileTest, WriteCreatesAMissingFolder) {
    TempFolder folder;
    auto file = folder / "a" / "b" / "preferences.json";
    std::string error, bytes;
    ASSERT_TRUE(AtomicFile::Write(file, "{}", error)) << error;
    ASSERT_EQ(AtomicFile::Read(file, bytes, error), AtomicFile::ReadStatus::Ok);
    EXPECT_EQ(bytes, "{}");
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileAlone) {
    TempFolder folder;
    auto file = folder / "product.sav";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "good", error));
    // The temporary file's name is taken by a folder, so the new bytes have nowhere to go.
    std::filesystem::create_directory(folder / "product.sav.tmp");
    EXPECT_FALSE(AtomicFile::Write(file, "new", error));
    EXPECT_NE(error.find("product.sav.tmp"), std::string::npos) << error;
    EXPECT_EQ(TempFolder::ReadFile(file), "good");
}

TEST(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    std::string bytes, error;
    EXPECT_EQ(AtomicFile::Read(folder / "none", bytes, error), AtomicFile::ReadStatus::Missing);
    EXPECT_EQ(AtomicFile::Read(folder.path(), bytes, error), AtomicFile::ReadStatus::Failed);
    TempFolder::WriteFile(folder / "big", std::string(100, 'x'));
    // The last argument is an inclusive size limit: 100 bytes fail against 99 and leave bytes
    // empty, but pass against 100.
    EXPECT_EQ(AtomicFile::Read(folder / "big", bytes, error, 99), AtomicFile::ReadStatus::Failed);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(AtomicFile::Read(folder / "big", bytes, error, 100), AtomicFile::ReadStatus::Ok);
}

TEST(AtomicFileTest, RemoveIgnoresMissingFilesButReportsFailures) {
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(AtomicFile::Remove(folder / "none", error));
    // An empty folder is the telling case, since std::filesystem::remove would delete it.
    std::filesystem::create_directory(folder / "dir");
    EXPECT_FALSE(AtomicFile::Remove(folder / "dir", error));
    EXPECT_TRUE(std::filesystem::exists(folder / "dir"));
}

} // namespace
