/*
 * Checks typed preferences kept in memory and saved to a file. Setters mark the store as changed
 * only when something really differs, Save writes only then, and constructing another store on the
 * same path reads the file back. The tests use that cycle to compare reloaded values, to detect
 * needless writes, and to show that a damaged file neither stops the store from opening nor blocks
 * the next save.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>

using engine::PreferenceStore;
using testing_support::TempFolder;

namespace {

// Gives the exact bits of a float, so a reload that is off by the last digit fails.
uint32_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

TEST(PreferenceStoreTest, ValuesSurviveASaveAndAReload) {
    TempFolder folder;
    auto file = folder / PreferenceStore::kFileName;
    {
        // This store is gone before the second one opens the file, so the values read below can
        // only have come from disk.
        PreferenceStore store(file);
        store.SetInt("muM46mbgv4674mblh353", 1);
        // The lowest 32-bit int is written as a subtraction because 2147483648 alone does not fit
        // an int.
        store.SetInt("negative", -2147483647 - 1);
        store.SetFloat("387649jvukg3563jv2gvhjkh", 0.1f);
        store.SetFloat("tiny", 1e-7f);
        store.SetString("name \"quoted\"", "Zo\xC3\xA9\n\\");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("muM46mbgv4674mblh353"), 1);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Bits(store.GetFloat("387649jvukg3563jv2gvhjkh")), Bits(0.1f));
    EXPECT_EQ(Bits(store.GetFloat("tiny")), Bits(1e-7f));
    EXPECT_EQ(store.GetString("name \"quoted\""), "Zo\xC3\xA9\n\\");
    // Loading values does not count as changing them.
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(PreferenceStoreTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    TempFolder folder;
    PreferenceStore store(folder / PreferenceStore::kFileName);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetFloat("k", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    // Setting another type replaces the entry, so the int 3 is gone and GetInt falls back to its
    // default of 7.
    store.SetFloat("k", 0.5f);
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetFloat("k"), 0.5f);
    EXPECT_EQ(store.GetInt("absent", 4), 4);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
}

TEST(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    TempFolder folder;
    auto file = folder / PreferenceStore::kFileName;
    PreferenceStore store(file);
    // Saving with nothing to write succeeds and creates no file.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Deleting the file behind the store's back makes a write visible: if the next Save wrote
    // anything, the file would be there again.
    std::filesystem::remove(file);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
    // Setting what a key already holds is no change; another value, type or float bit pattern is.
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    ASSERT_TRUE(store.Save());
    std::filesystem::remove(file);
    store.SetInt("a", 1);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    EXPECT_FALSE(store.HasUnsavedChanges());
    // The changes build on one another, with a save between them. The key a goes from int 1 to int
    // 2, then to float 2, which is a change of type alone. Going from 0 to -0 counts although the
    // two compare equal.
    for (auto change : std::initializer_list<void (*)(PreferenceStore&)>{
             [](PreferenceStore& s) { s.SetInt("a", 2); }, [](PreferenceStore& s) { s.SetFloat("a", 2.0f); },
             [](PreferenceStore& s) { s.SetFloat("f", -0.0f); },
             [](PreferenceStore& s) { s.SetString("s", "y"); }}) {
        change(store);
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
}

TEST(PreferenceStoreTest, CorruptFilesStartEmptyAndBadEntriesAreSkipped) {
    // The number is 1 when the key a should survive loading, otherwise 0. In the last case b is
    // text, c is 2^32 and too large for a 32-bit int, d has a fraction, e is text among the
    // floats, and the string section is not an object. Only a is kept.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"not json", 0},
        {"[1,2]", 0},
        {"{\"int\":{\"a\":1", 0},
        {"\xFF\xFE{}", 0},
        // A good file with some bad entries keeps the good ones.
        {R"({"int":{"a":1,"b":"x","c":4294967296,"d":2.5},"float":{"e":"1"},"string":7})", 1},
    };
    for (const auto& [text, expectedInts] : cases) {
        TempFolder folder;
        auto file = folder / PreferenceStore::kFileName;
        TempFolder::WriteFile(file, text);
        PreferenceStore store(file);
        EXPECT_EQ(store.HasKey("a"), expectedInts == 1) << text;
        EXPECT_FALSE(store.HasKey("b") || store.HasKey("c") || store.HasKey("d") || store.HasKey("e"))
            << text;
        // The next save replaces the bad file with a good one.
        store.SetInt("z", 1);
        ASSERT_TRUE(store.Save());
        // A fresh store does the reading, so the value has to come from the rewritten file and not
        // from memory.
        EXPECT_EQ(PreferenceStore(file).GetInt("z"), 1) << text;
    }
}

} // namespace
