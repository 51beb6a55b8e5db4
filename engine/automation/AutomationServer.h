// The automation protocol: one JSON object per line in, one JSON answer per line out, in order.
//
// Every answer has "ok"; a bad line (not JSON, not an object, unknown command, missing or wrongly
// typed field) answers {"ok":false,"error":"..."} naming the problem, and the game goes on. Blank lines
// get no answer. Commands do not advance time unless they say so (frames, seconds); touch and key take
// effect in the next frame.
//
// Built in: frames, seconds, touch, key, state, events, pause, resume, clock, screenshot, quit; with
// these additions: touch takes an optional "finger" (0..9, default 0, the mouse), key an optional
// "phase" ("press" default, "down" or "up" to hold a key over frames), and state has "utc", "paused"
// (the application is paused: the protocol's pause, or the window in the background) and
// "gameTimeStopped" (game time stands still: paused, or held by the game until the player goes on).
// The game's commands (click, buttons, ads, video, autoplay) answer "not available yet" until they are
// registered (UiCommands registers click and buttons over the interface's event system). RegisterCommand adds
// or replaces a command; RegisterStateField adds a `state` field or fills one of the placeholders (null until
// then), keeping its place in the snapshot.
//
// The server turns log capture on while it lives, so `events` can hand out log lines. It never writes
// anything but answers to its output stream.
#pragma once

#include "engine/automation/AutomationRequest.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AutomationHost;
class Runtime;
class WallClock;

class AutomationServer {
public:
    using Json = nlohmann::ordered_json;
    // Builds the whole answer, usually through request.Ok(...) or request.Fail(...).
    using CommandHandler = std::function<Json(AutomationRequest& request)>;
    using StateProvider = std::function<Json()>;
    // Analytics events recorded since the last call (the source drains its record).
    using AnalyticsSource = std::function<std::vector<Json>()>;

    // Largest `n` of frames and `s` of seconds in one command.
    static constexpr int64_t kMaxFrames = 10'000'000;
    static constexpr double kMaxSeconds = 1'000'000.0;

    AutomationServer(Runtime& runtime, AutomationHost& host, WallClock& clock);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    void RegisterCommand(std::string name, CommandHandler handler);
    bool HasCommand(std::string_view name) const;
    void RegisterStateField(std::string name, StateProvider provider);
    void SetAnalyticsSource(AnalyticsSource source) { m_analytics = std::move(source); }

    // Answers lines from `in` on `out` (flushed after each) until quit, end of input, the host
    // stopping or the game asking to quit during a command, or until `out` fails; then quits as the
    // application would, if that has not happened yet.
    void Run(std::istream& in, std::ostream& out);
    // The answer to one line as JSON text; nothing for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);
    Json Handle(const Json& request);

    // The `state` snapshot.
    Json State() const;
    // True once quit ran or the host stopped: no more commands are read.
    bool finished() const { return m_finished; }
    // Quits through the host unless that already happened.
    void Finish();
    // Runs one frame through the host, for commands that take time; false (and finished) once the host
    // has stopped.
    bool AdvanceFrame() { return Step(); }

private:
    void RegisterBuiltins();
    // Runs one frame through the host; false (and finished) when the host stops.
    bool Step();

    Json RunFrames(AutomationRequest& request);
    Json RunSeconds(AutomationRequest& request);
    Json FeedTouch(AutomationRequest& request);
    Json FeedKey(AutomationRequest& request);
    Json DrainEvents(AutomationRequest& request);
    Json MoveClock(AutomationRequest& request);
    Json TakeScreenshot(AutomationRequest& request);

    Runtime& m_runtime;
    AutomationHost& m_host;
    WallClock& m_clock;
    std::unordered_map<std::string, CommandHandler> m_commands;
    struct StateField {
        std::string name;
        StateProvider provider; // empty: null
    };
    std::vector<StateField> m_stateFields;
    AnalyticsSource m_analytics;
    bool m_finished = false;
    bool m_quitDone = false;
};

} // namespace engine
