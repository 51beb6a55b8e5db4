// The screenshot key's note: what it says, how the path is shortened, and that it goes by itself, in
// real time, over a paused game too.
#include "game/UI/ScreenshotToast.h"

#include "UITestSupport.h"
#include "engine/core/Template.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using namespace game;
using namespace game::testing;

namespace {

// Checks the path shortening through plain calls that need no toast, and the note itself by
// raising the platform's screenshot event. The fixture sets up a canvas and a toast, and one frame
// runs before the first event. A raised path brings up the saved note and an empty one the failure
// note.
TEST(ScreenshotToastPathTest, TheHomeFolderIsWrittenAsATilde) {
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    };
    // The home must match as a whole folder, with or without its ending slash: the third path only
    // shares the home's first letters and stays as it is. An empty home or "/" shortens nothing.
    const Case cases[] = {
        {"/home/ann/Pictures/foamlane-1.png", "/home/ann", "~/Pictures/foamlane-1.png"},
        {"/home/ann/Pictures/foamlane-1.png", "/home/ann/", "~/Pictures/foamlane-1.png"},
        {"/home/anna/foamlane-1.png", "/home/ann", "/home/anna/foamlane-1.png"},
        {"/srv/shots/foamlane-2.png", "/home/ann", "/srv/shots/foamlane-2.png"},
        {"/root/foamlane-3.png", "", "/root/foamlane-3.png"},
        {"/foamlane-4.png", "/", "/foamlane-4.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenshotToast::DisplayPath(c.path, c.home), c.shown) << c.path << " under " << c.home;
}

class ScreenshotToastTest : public UIFixture {
protected:
    ScreenshotToastTest() {
        canvas = engine::Canvas::Create("NoticeCanvas", 200);
        toast = ScreenshotToast::Create(canvas->rectTransform());
        Frames(1);
    }
    engine::Canvas* canvas = nullptr;
    ScreenshotToast* toast = nullptr;
};

TEST_F(ScreenshotToastTest, TheKeyShowsTheSavedFileOrTheFailureForAFewSeconds) {
    EXPECT_FALSE(toast->shown());
    engine::Platform::OnScreenshotKey.Raise("/srv/shots/foamlane-7.png");
    // Read with no frame in between, so the note has to appear during the raise itself.
    EXPECT_TRUE(toast->shown());
    EXPECT_EQ(toast->m_title->text(), "SCREENSHOT SAVED");
    EXPECT_EQ(toast->m_path->text(), "/srv/shots/foamlane-7.png") << "the file's own letters";

    // Real time: a paused game does not keep it up.
    runtime.ApplicationPause(true);
    Seconds(ScreenshotToast::kShowSeconds - 0.5f);
    EXPECT_TRUE(toast->shown());
    // Together the two waits reach kShowSeconds + 1 s, so the checks stand 0.5 s before and 1 s
    // after the limit.
    Seconds(1.5f);
    EXPECT_FALSE(toast->shown());
    runtime.ApplicationPause(false);

    engine::Platform::OnScreenshotKey.Raise("");
    EXPECT_TRUE(toast->shown());
    EXPECT_EQ(toast->m_title->text(), "SCREENSHOT FAILED");

    // A destroyed toast no longer listens.
    engine::Destroy(&toast->gameObject());
    Frames(1);
    // No expectation follows: the test is that this raise does not reach the destroyed object.
    engine::Platform::OnScreenshotKey.Raise("/srv/shots/foamlane-8.png");
}

} // namespace
