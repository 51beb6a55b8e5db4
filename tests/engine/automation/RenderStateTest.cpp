// The `render` state field: the renderer's figures read afresh at every `state`, null without a renderer.
#include "engine/automation/RenderState.h"

#include "engine/automation/AutomationHost.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;
using Json = AutomationServer::Json;

namespace {

// The server cannot be built without a host, but these tests only send `state`, so each override
// does the least it can: frames report success and a screenshot fails with a message.
class NoFrames : public AutomationHost {
public:
    bool RunFrame() override { return true; }
    void Quit() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "nothing to capture";
        return false;
    }
};

class RenderStateTest : public ::testing::Test {
protected:
    // Each call sends a new request and parses a new reply, so two calls in a row show whether the
    // figures moved in between. The result of HandleLine is dereferenced unchecked, so the command
    // must produce a reply.
    Json Render() { return Json::parse(*server.HandleLine(R"({"cmd":"state"})"))["state"]["render"]; }

    Runtime runtime;
    WallClock clock;
    NoFrames host;
    // Declared after the runtime, host and clock it is built from: members are constructed in this
    // order and destroyed in reverse.
    AutomationServer server{runtime, host, clock};
    RenderStats stats;
    const RenderStats* shown = &stats;
};

TEST_F(RenderStateTest, ReportsTheLastFrameOfTheRendererAtEveryStateAndNullWithoutOne) {
    // The lambda captures the fixture, not the pointer's value, so a test can later change `shown`
    // and the source returns the new one.
    RenderState::Register(server, [this] { return shown; });
    // All eight figures differ, so two swapped fields would fail the comparison.
    stats = {.drawCalls = 151,
             .triangles = 363000,
             .batches = 40,
             .instances = 900,
             .culled = 12,
             .cameras = 2,
             .particles = 30,
             .blobShadows = 8};
    EXPECT_EQ(Render(), Json::parse(R"({"drawCalls":151,"triangles":363000,"batches":40,"instances":900,
                                        "culled":12,"cameras":2,"particles":30,"blobShadows":8})"));

    // A later frame: the field follows the renderer, it is not a copy taken at registration.
    stats.drawCalls = 7;
    stats.triangles = 18000;
    EXPECT_EQ(Render()["drawCalls"], 7);
    EXPECT_EQ(Render()["triangles"], 18000);

    shown = nullptr;
    EXPECT_TRUE(Render().is_null()) << "a headless run draws nothing";
}

TEST_F(RenderStateTest, WithoutASourceTheFieldIsNull) {
    // Here there is no source to call at all, unlike a source that returns null.
    RenderState::Register(server, {});
    EXPECT_TRUE(Render().is_null());
}

} // namespace
