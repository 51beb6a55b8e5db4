/*
 * Turns text lines into calls on the game and sends back text answers. Run reads a line,
 * HandleLine parses it, Handle finds the command in m_commands and calls it with an
 * AutomationRequest, and the returned JSON goes out as one line. Handlers that take time go
 * through Step, which runs host frames one by one and sets m_finished when the host stops. Finish
 * sets the same flag and also quits the host once, guarded by m_quitDone. The constructor fills
 * the command table and state list, so later registrations replace or extend what is there.
 */
#include "engine/automation/AutomationServer.h"

#include "engine/automation/AutomationHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/JsonErrorPath.h"
#include "engine/platform/WallClock.h"

#include <fmt/format.h>
#include <istream>
#include <limits>
#include <ostream>

namespace engine {

namespace {

using Json = AutomationServer::Json;

// Game fields of the snapshot, null until the game provides them.
constexpr const char* kGameStateFields[] = {
    "gameState",
    "panel",
    "popup",
    "shownPopups",
    "softCurrency",
    "hardCurrency",
    "levelProgression",
    "totalLevelDoneCount",
    "postGameLevelDoneCount",
    "currentLevelIndex",
    "runGems",
    "currentMultiplier",
    "counterReward",
    "fever",
    "incrementalBonusSpeed",
    "toothbrush",
    "videoShown",
    "dayCount",
    "missionUnlocked",
};

// Commands that belong to the game; they exist from the start so callers get a clear answer.
constexpr const char* kGameCommands[] = {"click", "buttons", "ads", "video", "autoplay"};

// Answers problems met before an AutomationRequest exists, so the message carries no command
// prefix, unlike AutomationRequest::Fail.
Json Failure(std::string message) {
    Json answer = Json::object();
    answer["ok"] = false;
    answer["error"] = std::move(message);
    return answer;
}

const char* TypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

std::string_view Trim(std::string_view text) {
    // The carriage return is in the set because std::getline leaves it on lines ending in CRLF. A
    // line of blanks alone gives an empty view, which HandleLine takes as no command.
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

AutomationServer::AutomationServer(Runtime& runtime, AutomationHost& host, WallClock& clock)
    : m_runtime(runtime), m_host(host), m_clock(clock) {
    Log::SetCapture(true);
    // Order matters here: fields appear in the snapshot in the order they are pushed. The lambdas
    // keep `this`, which works because the server can be neither copied nor moved.
    m_stateFields.push_back({"frame", [this] { return Json(m_runtime.time().frameCount); }});
    m_stateFields.push_back({"time", [this] { return Json(m_runtime.time().time); }});
    m_stateFields.push_back({"utc", [this] { return Json(m_clock.UtcNow()); }});
    m_stateFields.push_back({"paused", [this] { return Json(m_runtime.applicationPaused()); }});
    m_stateFields.push_back({"gameTimeStopped", [this] { return Json(m_runtime.gameTimeStopped()); }});
    for (const char* name : kGameStateFields)
        m_stateFields.push_back({name, {}});
    RegisterBuiltins();
}

AutomationServer::~AutomationServer() {
    Log::SetCapture(false);
}

void AutomationServer::RegisterCommand(std::string name, CommandHandler handler) {
    m_commands[std::move(name)] = std::move(handler);
}

bool AutomationServer::HasCommand(std::string_view name) const {
    return m_commands.count(std::string(name)) != 0;
}

void AutomationServer::RegisterStateField(std::string name, StateProvider provider) {
    for (StateField& field : m_stateFields) {
        if (field.name == name) {
            field.provider = std::move(provider);
            return;
        }
    }
    m_stateFields.push_back({std::move(name), std::move(provider)});
}

Json AutomationServer::State() const {
    Json state = Json::object();
    // A placeholder without a provider still writes its key with null, so callers can tell a field
    // not provided yet from a misspelt name.
    for (const StateField& field : m_stateFields)
        state[field.name] = field.provider ? field.provider() : Json(nullptr);
    return state;
}

// ---------------------------------------------------------------- lines

void AutomationServer::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!m_finished && std::getline(in, line)) {
        if (std::optional<std::string> answer = HandleLine(line)) {
            out << *answer << '\n';
            // Flushed each time because a caller may wait for this answer before sending its next
            // line.
            out.flush();
            // Nobody is reading the answers any more: end as at the end of input.
            if (!out)
                break;
        }
        // The game asked to end during that command (a leave-game button): end now rather than
        // after the next line arrives.
        if (m_runtime.quitRequested())
            break;
    }
    // Reached from each way out of the loop; after a `quit` command it does nothing more, since
    // m_quitDone is already set.
    Finish();
}

std::optional<std::string> AutomationServer::HandleLine(std::string_view line) {
    line = Trim(line);
    if (line.empty())
        return std::nullopt;
    // Drops the library's "[json.exception.parse_error.101] " tag; keeps the position and reason.
    auto reasonOf = [](const Json::exception& error) {
        std::string_view reason = error.what();
        if (size_t tagEnd = reason.find("] "); tagEnd != std::string_view::npos)
            reason.remove_prefix(tagEnd + 2);
        return std::string(reason);
    };
    Json request;
    // parse_error derives from Json::exception, so its handler has to come first or the general
    // one would take syntax errors too.
    try {
        request = Json::parse(line);
    } catch (const Json::parse_error& error) {
        return Failure(fmt::format("not JSON: {}", reasonOf(error)))
            .dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const Json::exception& error) {
        // JSON, but a number no double holds (1e400): named by its field.
        std::string path = JsonErrorPath<Json>::Find(line);
        return Failure(
                   fmt::format("number out of range at {}: {}", path.empty() ? "/" : path, reasonOf(error)))
            .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    // Indent -1 keeps the answer on one line, as the protocol needs, and `replace` stops invalid
    // UTF-8 in a log line or name from throwing.
    return Handle(request).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json AutomationServer::Handle(const Json& request) {
    if (!request.is_object())
        return Failure(fmt::format("expected a JSON object, got {}", TypeName(request)));
    auto cmd = request.find("cmd");
    if (cmd == request.end())
        return Failure("missing field 'cmd'");
    if (!cmd->is_string())
        return Failure(fmt::format("'cmd' must be a string, got {}", TypeName(*cmd)));
    const std::string& name = cmd->get_ref<const std::string&>();
    auto handler = m_commands.find(name);
    if (handler == m_commands.end())
        return Failure(fmt::format("unknown command '{}'", name));
    // `parsed` keeps a reference to `request`, so a handler must not store it beyond the call.
    AutomationRequest parsed(name, request);
    try {
        Json answer = handler->second(parsed);
        // Only the presence of `ok` is checked, not its value, so a handler's own failure answer
        // passes through unchanged.
        if (!answer.is_object() || !answer.contains("ok"))
            return parsed.Fail("the handler gave no answer");
        return answer;
    } catch (const std::exception& error) {
        // A failing handler must not take the game down with it.
        Log::Error("automation: '{}' failed: {}", name, error.what());
        return parsed.Fail(fmt::format("failed: {}", error.what()));
    }
}

// Step may already have set m_finished when the host stopped; the quit is still owed then, which
// is why m_quitDone is a separate flag.
void AutomationServer::Finish() {
    m_finished = true;
    if (m_quitDone)
        return;
    // Set before Quit() runs, so a Finish() called from within the quit callbacks returns early
    // instead of quitting twice.
    m_quitDone = true;
    m_host.Quit();
}

bool AutomationServer::Step() {
    if (m_finished)
        return false;
    if (!m_host.RunFrame()) {
        m_finished = true;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- commands

void AutomationServer::RegisterBuiltins() {
    RegisterCommand("frames", [this](AutomationRequest& r) { return RunFrames(r); });
    RegisterCommand("seconds", [this](AutomationRequest& r) { return RunSeconds(r); });
    RegisterCommand("touch", [this](AutomationRequest& r) { return FeedTouch(r); });
    RegisterCommand("key", [this](AutomationRequest& r) { return FeedKey(r); });
    RegisterCommand("state", [this](AutomationRequest& r) { return r.Ok({{"state", State()}}); });
    RegisterCommand("events", [this](AutomationRequest& r) { return DrainEvents(r); });
    RegisterCommand("pause", [this](AutomationRequest& r) {
        m_runtime.ApplicationPause(true);
        return r.Ok();
    });
    RegisterCommand("resume", [this](AutomationRequest& r) {
        m_runtime.ApplicationPause(false);
        return r.Ok();
    });
    RegisterCommand("clock", [this](AutomationRequest& r) { return MoveClock(r); });
    RegisterCommand("screenshot", [this](AutomationRequest& r) { return TakeScreenshot(r); });
    // The host quits before the answer is returned, so the caller gets `ok` once Quit() is done,
    // and Run ends after writing it.
    RegisterCommand("quit", [this](AutomationRequest& r) {
        Finish();
        return r.Ok();
    });
    for (const char* name : kGameCommands)
        RegisterCommand(name, [](AutomationRequest& r) { return r.Fail("not available yet"); });
}

Json AutomationServer::RunFrames(AutomationRequest& request) {
    std::optional<int64_t> n = request.Integer("n", 0, kMaxFrames);
    if (!n)
        return request.Fail();
    // The count is tested before Step(), so n = 0 runs nothing and n = 3 runs at most three
    // frames. A host that stops early still gives `ok`; the returned frame number tells how far it
    // got.
    for (int64_t i = 0; i < *n && Step(); ++i) {
    }
    return request.Ok({{"frame", m_runtime.time().frameCount}});
}

Json AutomationServer::RunSeconds(AutomationRequest& request) {
    std::optional<double> s = request.Number("s", 0.0, kMaxSeconds);
    if (!s)
        return request.Fail();
    // Frame times are floats; the tolerance keeps 60 frames of 1/60 s at one second, not 61 frames.
    const double target = *s - (1e-6 + *s * 1e-7);
    // With s = 1 the target above is 0.9999989. The part that grows with s makes room for more
    // summed-up rounding: at the 1,000,000 limit it allows about 0.1 s. For s = 0 the target is
    // negative and no frame runs.
    const double start = m_runtime.time().realtimeSinceStartup;
    while (m_runtime.time().realtimeSinceStartup - start < target) {
        const double before = m_runtime.time().realtimeSinceStartup;
        if (!Step())
            break;
        // Without this test a loop whose clock stands still would never end; one frame that adds
        // no time is enough to give up.
        if (m_runtime.time().realtimeSinceStartup <= before)
            return request.Fail("frames take no time, so the seconds never pass");
    }
    return request.Ok({{"frame", m_runtime.time().frameCount}});
}

Json AutomationServer::FeedTouch(AutomationRequest& request) {
    // All fields are read before failed() is tested; the first problem is the one reported, and
    // the dereferences below rely on that test.
    std::optional<std::string> phase = request.Choice("phase", {"down", "move", "up"});
    std::optional<double> x = request.Number("x", 0.0, 1.0);
    std::optional<double> y = request.Number("y", 0.0, 1.0);
    int64_t finger = 0;
    // value_or(0) only fills the variable: a bad `finger` has already set the error, so the touch
    // is refused, not sent as finger 0.
    if (request.Has("finger"))
        finger = request.Integer("finger", 0, 9).value_or(0);
    if (request.failed())
        return request.Fail();

    // The vertical flip by example: y = 0.25 on a screen 1000 pixels high gives 750, and y = 0
    // gives the full height.
    Input& input = m_runtime.input();
    // Normalised, top-left origin -> input pixels, bottom-left origin.
    Vector2 pixels(static_cast<float>(*x * input.screenWidth()),
                   static_cast<float>((1.0 - *y) * input.screenHeight()));
    PointerEventType type = *phase == "down"   ? PointerEventType::Down
                            : *phase == "move" ? PointerEventType::Move
                                               : PointerEventType::Up;
    input.FeedPointer(type, static_cast<int>(finger), pixels);
    return request.Ok();
}

Json AutomationServer::FeedKey(AutomationRequest& request) {
    std::optional<std::string> name = request.String("key");
    std::string phase = "press";
    if (request.Has("phase"))
        phase = request.Choice("phase", {"press", "down", "up"}).value_or(phase);
    if (request.failed())
        return request.Fail();
    Key key = KeyFromName(*name);
    if (key == Key::Unknown)
        return request.Fail(fmt::format("unknown key '{}'", *name));
    Input& input = m_runtime.input();
    // A `press` passes both tests and feeds down, then up, in one call; `down` and `up` pass one
    // test each.
    if (phase != "up")
        input.FeedKey(key, true);
    if (phase != "down")
        input.FeedKey(key, false);
    return request.Ok();
}

Json AutomationServer::DrainEvents(AutomationRequest& request) {
    Json analytics = Json::array();
    // Without a source the array stays empty, so `analytics` is an array in either case.
    if (m_analytics)
        for (Json& event : m_analytics())
            analytics.push_back(std::move(event));
    return request.Ok({{"analytics", std::move(analytics)},
                       {"haptics", Haptics::DrainRecorded()},
                       {"log", Log::DrainCaptured()}});
}

Json AutomationServer::MoveClock(AutomationRequest& request) {
    const bool hasUtc = request.Has("utc");
    const bool hasAdvance = request.Has("advance");
    if (hasUtc == hasAdvance)
        return request.Fail("give exactly one of 'utc' (seconds) or 'advance' (seconds)");
    if (hasUtc) {
        // Whole seconds from 0 to 4294967295; `advance` below also accepts fractions and negative
        // values.
        std::optional<int64_t> utc = request.Integer("utc", 0, std::numeric_limits<uint32_t>::max());
        if (!utc)
            return request.Fail();
        m_clock.Set(*utc);
    } else {
        std::optional<double> advance = request.Number("advance", -1e10, 1e10);
        if (!advance)
            return request.Fail();
        m_clock.Advance(*advance);
    }
    return request.Ok({{"utc", m_clock.UtcNow()}});
}

Json AutomationServer::TakeScreenshot(AutomationRequest& request) {
    std::optional<std::string> path = request.String("path");
    if (!path)
        return request.Fail();
    if (path->empty())
        return request.Fail("'path' must not be empty");
    std::string error;
    if (!m_host.Screenshot(*path, error))
        return request.Fail(error);
    return request.Ok();
}

} // namespace engine
