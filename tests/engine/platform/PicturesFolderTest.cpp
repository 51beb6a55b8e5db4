// The pictures folder from the XDG user directories file: the forms of the value it accepts, and where
// the file is looked for.
#include "engine/platform/PicturesFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;
using engine::PicturesFolder;
using testing_support::TempFolder;

struct ParseCase {
    const char* text;
    const char* expected; // nullptr: no folder
};

TEST(PicturesFolderTest, ParseTakesOnlyTheFormsTheFileAllows) {
    const ParseCase cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
        {"  XDG_PICTURES_DIR=\"/srv/photos\"  \r\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Shots\"", "/home/ann/My \"Best\" Shots"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        // The last assignment counts, as the shell would read it.
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ann/New"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"relative\"\n", nullptr},
        // "$HOME" alone switches the folder off.
        {"XDG_PICTURES_DIR=\"$HOME\"\n", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/"},
        {"XDG_PICTURES_DIR=\"$HOMEWARD/x\"\n", nullptr},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", nullptr},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/../../etc\"\n", nullptr},
        {"XDG_PICTURES_DIR=\"/srv/./photos\"\n", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/a\tb\"\n", nullptr},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", nullptr},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", nullptr},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", nullptr},
        {"", nullptr},
    };
    for (const ParseCase& c : cases) {
        std::optional<fs::path> folder = PicturesFolder::Parse(c.text, "/home/ann");
        if (c.expected) {
            ASSERT_TRUE(folder.has_value()) << c.text;
            EXPECT_EQ(folder->string(), c.expected) << c.text;
        } else {
            EXPECT_FALSE(folder.has_value()) << c.text << " gave " << folder->string();
        }
    }
}

// A home folder with a user-dirs file in its .config (or elsewhere) and a fake environment over it.
class PicturesFolderFindTest : public ::testing::Test {
protected:
    PicturesFolderFindTest() {
        fs::create_directories(home / ".config");
        env["HOME"] = home.string();
    }
    std::optional<fs::path> Find() const {
        return PicturesFolder::Find([this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end())
                return std::nullopt;
            return it->second;
        });
    }

    TempFolder temp;
    fs::path home = temp / "home";
    std::map<std::string, std::string> env;
};

TEST_F(PicturesFolderFindTest, TheFolderMustExistAndTheFileIsLookedForWhereXdgSays) {
    EXPECT_FALSE(Find()) << "no file";

    TempFolder::WriteFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_FALSE(Find()) << "the folder does not exist";
    fs::create_directories(home / "Pictures");
    ASSERT_TRUE(Find());
    EXPECT_EQ(*Find(), home / "Pictures");

    // XDG_CONFIG_HOME, when absolute, holds the file instead.
    fs::create_directories(temp / "config");
    fs::create_directories(home / "Shots");
    TempFolder::WriteFile(temp / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    env["XDG_CONFIG_HOME"] = (temp / "config").string();
    EXPECT_EQ(Find(), std::optional<fs::path>(home / "Shots"));
    env["XDG_CONFIG_HOME"] = "config";
    EXPECT_EQ(Find(), std::optional<fs::path>(home / "Pictures")) << "a relative XDG_CONFIG_HOME is ignored";

    // Without a usable home nothing is looked for.
    env["HOME"] = "home";
    EXPECT_FALSE(Find());
    env.erase("HOME");
    EXPECT_FALSE(Find());
}

} // namespace
