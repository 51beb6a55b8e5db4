// libFuzzer target for the automation protocol: the input is a session of lines, each handed to the
// server as it would come on standard input (the UI's click and buttons commands registered, frames
// run on a bare runtime with a frame budget). Every line that is not blank gets exactly one answer:
// one line of JSON, an object whose first key is "ok"; nothing crashes and the game goes on.
#include "FuzzCheck.h"
#include "engine/automation/AutomationHost.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/UiCommands.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Frames one input may run: "frames" and "seconds" take millions, a fuzz input a few.
constexpr int kFrameBudget = 200;

class BudgetHost : public engine::AutomationHost {
public:
    BudgetHost(engine::Runtime& runtime, engine::WallClock& clock) : m_runtime(runtime), m_clock(clock) {}
    bool RunFrame() override {
        if (m_frames >= kFrameBudget)
            return false;
        ++m_frames;
        m_clock.Tick(1.0f / 60.0f);
        m_runtime.Frame(1.0f / 60.0f);
        return true;
    }
    void Quit() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no screen";
        return false;
    }

private:
    engine::Runtime& m_runtime;
    engine::WallClock& m_clock;
    int m_frames = 0;
};

std::unique_ptr<engine::Runtime> g_runtime;
engine::WallClock g_clock;

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    g_runtime = std::make_unique<engine::Runtime>();
    g_runtime->input().SetScreenSize(540, 960);
    g_clock.Set(1700000000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BudgetHost host(*g_runtime, g_clock);
    engine::AutomationServer server(*g_runtime, host, g_clock);
    engine::UiCommands::Register(server, *g_runtime);
    std::string_view session(reinterpret_cast<const char*>(data), size);
    while (!session.empty()) {
        const size_t end = session.find('\n');
        const std::string_view line = session.substr(0, end);
        session = end == std::string_view::npos ? std::string_view() : session.substr(end + 1);
        std::optional<std::string> answer = server.HandleLine(line);
        fuzz::Require(answer.has_value() != Blank(line), "a line without an answer, or a blank one with one");
        if (!answer)
            continue;
        fuzz::Require(answer->find('\n') == std::string::npos, "an answer of more than one line");
        const auto json = engine::AutomationServer::Json::parse(*answer, nullptr, false);
        fuzz::Require(json.is_object() && !json.empty() && json.begin().key() == "ok" &&
                          json["ok"].is_boolean(),
                      "an answer that is not an object starting with \"ok\"");
    }
    return 0;
}
