// The application loop as the automation host: seams, quit, clock and seed set-up, exit codes.
#include "app/Application.h"

#include "app/LaunchError.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the scene saw; the runtime is gone when Run returns.
struct Record {
    int updates = 0;
    int quits = 0;
    int64_t utcAtQuit = 0;
    std::vector<std::string> order;
};
Record g_record;

// Reports into g_record, which the test can still read after the run: one count per update, and at
// quit the shared clock's time and an entry in the same list that script commands write to.
class Recorder : public engine::Behaviour {
public:
    void Update() override { ++g_record.updates; }
    void OnApplicationQuit() override {
        ++g_record.quits;
        g_record.utcAtQuit = engine::WallClock::Shared().UtcNow();
        g_record.order.push_back("quit");
    }
};

// Registers the scene under index 0, the one a launch needs, as the "no scene 0" case in ExitCodes
// shows. The lambda only describes how to build it; the object is created when the scene is
// loaded.
void RecorderScene(engine::Runtime& runtime, const app::LaunchOptions&) {
    runtime.sceneManager().Register(0, "Test",
                                    [] { engine::GameObject::Create("Recorder")->AddComponent<Recorder>(); });
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is global, so without this the counts of an earlier test in the same process
        // would be added to.
        g_record = Record{};
        // mkdtemp writes the unique letters over the X's in place. The pattern therefore has to be
        // a writable string and is read back as the folder's path afterwards.
        std::string pattern = (fs::temp_directory_path() / "foamlane-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.contentDir = dataDir.string();
    }
    void TearDown() override {
        // With an error code remove_all reports trouble instead of throwing, so a leftover folder
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        // The clock is shared by the whole process and a run may have set it to a fixed time.
        // Later tests would start from that time if it were not handed back.
        engine::WallClock::Shared().UseSystemClock();
    }

    fs::path dataDir;
    app::LaunchOptions options;
};

TEST_F(ApplicationTest, FramesRunThenQuitOnce) {
    // Frame 1 ends with the scene being built, so the recorder sees frames 2 to 5, which makes
    // four updates.
    options.frames = 5;
    app::Application application(options);
    application.SetSceneRegistrar(&RecorderScene);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(g_record.updates, 4) << "the scene is built at the end of the first frame";
    EXPECT_EQ(g_record.quits, 1);
}

TEST_F(ApplicationTest, ClockAndSeedComeFromTheOptions) {
    options.frames = 120;
    options.clockUtc = 1700000000;
    // Minutes from UTC: -300 is five hours behind.
    options.tzOffsetMinutes = -300;
    options.seed = 42;
    options.seedGiven = true;
    uint32_t firstDraw = 0;
    int offset = 0;
    app::Application application(options);
    application.SetSceneRegistrar([&](engine::Runtime& runtime, const app::LaunchOptions& launch) {
        // Drawn inside the registrar, during the launch itself. Matching the first number of a
        // fresh Random(42) shows that the seed was applied before this point and that nothing else
        // drew from the shared generator in between.
        firstDraw = engine::Random::Shared().NextUInt();
        offset = engine::WallClock::Shared().LocalOffsetMinutes();
        EXPECT_EQ(launch.dataDir, dataDir.string());
        RecorderScene(runtime, launch);
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(firstDraw, engine::Random(42).NextUInt());
    EXPECT_EQ(offset, -300);
    EXPECT_EQ(g_record.utcAtQuit, 1700000002) << "120 frames of 1/60 s move the clock two seconds";
}

TEST_F(ApplicationTest, ScriptQuitRunsTheQuitCallbacksBeforeEnding) {
    fs::path script = dataDir / "script.jsonl";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Run opens the script. The second mark stands after quit and must not be carried out.
    std::ofstream(script)
        << "{\"cmd\":\"frames\",\"n\":3}\n{\"cmd\":\"mark\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"mark\"}\n";
    options.scriptPath = script.string();
    app::Application application(options);
    application.SetSceneRegistrar(&RecorderScene);
    application.SetAutomationSetup(
        [](engine::AutomationServer& server, engine::Runtime&, const app::LaunchOptions&) {
            server.RegisterCommand("mark", [](engine::AutomationRequest& r) {
                g_record.order.push_back("mark");
                return r.Ok();
            });
        });
    // The answers of a script go to standard output, so the capture covers the run and nothing
    // else.
    testing::internal::CaptureStdout();
    int exitCode = application.Run();
    std::string answers = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    // Three answers for four lines: frames, the first mark and quit.
    EXPECT_EQ(answers, "{\"ok\":true,\"frame\":3}\n{\"ok\":true}\n{\"ok\":true}\n");
    // One mark, then the quit callback. A second "mark" here would mean that the script was read
    // on after quit.
    EXPECT_EQ(g_record.order, (std::vector<std::string>{"mark", "quit"}));
}

TEST_F(ApplicationTest, ExitCodes) {
    struct Case {
        const char* name;
        app::Application::SceneRegistrar registrar;
        int exitCode;
    };
    // A LaunchError brings its own exit code, 2 here. A missing scene 0 and a plain runtime_error
    // both end in 1.
    const Case cases[] = {
        {"no scene 0", [](engine::Runtime&, const app::LaunchOptions&) {}, 1},
        {"bad data",
         [](engine::Runtime&, const app::LaunchOptions&) { throw app::LaunchError(2, "levels: bad"); }, 2},
        {"other failure",
         [](engine::Runtime&, const app::LaunchOptions&) { throw std::runtime_error("boom"); }, 1},
    };
    // Bounds the run, so a case that starts when it should fail ends after one frame and shows up
    // as a wrong exit code.
    options.frames = 1;
    for (const Case& c : cases) {
        app::Application application(options);
        application.SetSceneRegistrar(c.registrar);
        EXPECT_EQ(application.Run(), c.exitCode) << c.name;
    }
}

// The content loader runs once and is done before the registrar runs; what it throws ends the launch as
// the registrar's faults do, before any scene is registered.
TEST_F(ApplicationTest, TheContentLoaderIsDoneBeforeTheRegistrarAndItsFaultsEndTheLaunch) {
    options.frames = 1;
    int loads = 0;
    bool loadedBeforeRegistering = false;
    {
        app::Application application(options);
        application.SetContentLoader([&](const app::LaunchOptions& launch) {
            EXPECT_EQ(launch.contentDir, dataDir.string());
            ++loads;
        });
        application.SetSceneRegistrar([&](engine::Runtime& runtime, const app::LaunchOptions& launch) {
            // Looks at the counter from inside the registrar. A check after Run could not tell
            // which of the two came first.
            loadedBeforeRegistering = loads == 1;
            RecorderScene(runtime, launch);
        });
        EXPECT_EQ(application.Run(), 0);
    }
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(loadedBeforeRegistering);

    struct Case {
        const char* name;
        app::Application::ContentLoader loader;
        int exitCode;
    };
    const Case cases[] = {
        {"bad data", [](const app::LaunchOptions&) { throw app::LaunchError(2, "levels: bad"); }, 2},
        {"other failure", [](const app::LaunchOptions&) { throw std::runtime_error("boom"); }, 1},
    };
    for (const Case& c : cases) {
        // Starts false for each case, so a registrar call in one case cannot hide or fake the
        // result of the next.
        bool registered = false;
        app::Application application(options);
        application.SetContentLoader(c.loader);
        application.SetSceneRegistrar([&](engine::Runtime& runtime, const app::LaunchOptions& launch) {
            registered = true;
            RecorderScene(runtime, launch);
        });
        EXPECT_EQ(application.Run(), c.exitCode) << c.name;
        EXPECT_FALSE(registered) << c.name;
    }
}

TEST_F(ApplicationTest, AutoplaySeamGetsTheLevelCount) {
    options.autoplayLevels = 3;
    app::Application application(options);
    application.SetSceneRegistrar(&RecorderScene);
    int levels = 0;
    application.SetAutoplay([&](app::Application& running, int count) {
        levels = count;
        // Autoplay drives the frames itself and stops early if RunFrame refuses. Ten frames give
        // nine updates, because the first one only builds the scene.
        for (int i = 0; i < 10 && running.RunFrame(); ++i) {
        }
        // Quit is asked for here and Run ends right after, yet the scene must get its quit
        // callback once, not once for each.
        running.Quit();
        return 0;
    });
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(g_record.updates, 9);
    EXPECT_EQ(g_record.quits, 1);
}

TEST_F(ApplicationTest, AutoplayWithoutTheSeamFails) {
    options.autoplayLevels = 1;
    app::Application application(options);
    EXPECT_EQ(application.Run(), 1);
}

} // namespace
