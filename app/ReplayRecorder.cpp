/*
 * Writes one run as lines built from JSON values: a header, then entries stamped "f" with the
 * current frame number, then an end line. Open comes first, then Begin, which puts the header at
 * the top, then the recording calls, then Finish. The recording calls share m_frame, which
 * RecordFrame alone advances, so a feed, command or size noted between two frames carries the
 * number of the frame about to run. Input comes in through Tap and window events through a
 * subscription made in Open.
 */
#include "app/ReplayRecorder.h"

#include "engine/core/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WindowFocus.h"

#include <cstring>

namespace app {

namespace {

using Json = ReplayFormat::Json;

// The first match wins, so a run with both a frame count and autoplay levels is called "frames",
// while its header still holds both numbers.
const char* RunMode(const LaunchOptions& options) {
    if (options.IsControlled())
        return "protocol";
    if (options.frames)
        return "frames";
    if (options.autoplayLevels)
        return "autoplay";
    return "window";
}

} // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(LaunchOptions& options, std::string& error) {
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
    recorder->m_path = options.recordPath;
    recorder->m_dataDir = options.dataDir;
    // An existing file is emptied here; binary mode keeps each line end a single '\n' on every
    // platform.
    recorder->m_out.open(options.recordPath, std::ios::binary | std::ios::trunc);
    if (!recorder->m_out) {
        error = "--record: cannot write '" + options.recordPath + "': " + std::strerror(errno);
        return nullptr;
    }
    // This runs after the file has opened, so a failed Open leaves the options as they were. A
    // clock that was already given is kept, and if it came without an offset the header records 0.
    if (!options.clockUtc) {
        options.clockUtc = engine::WallClock::SystemUtcNow();
        if (!options.tzOffsetMinutes)
            options.tzOffsetMinutes = engine::WallClock::SystemLocalOffsetMinutes();
    }

    Json run = Json::object();
    run["mode"] = RunMode(options);
    // A controlled run is labelled "protocol", so its frame and level counts are left out even
    // when they are set.
    if (options.frames && !options.IsControlled())
        run["frames"] = *options.frames;
    if (options.autoplayLevels && !options.IsControlled())
        run["levels"] = *options.autoplayLevels;
    Json remote = Json::array();
    // Pairs in an array keep the order of iteration, which an object need not do.
    for (const auto& [key, value] : options.remoteSettings)
        remote.push_back(Json::array({key, value}));
    Json launch = Json::object();
    launch["headless"] = options.headless;
    launch["frameTime"] = options.frameTime;
    launch["window"] = Json::array({options.windowWidth, options.windowHeight});
    launch["ads"] = options.ads == AdsMode::Ready ? "ready" : "never";
    launch["cheats"] = options.cheats;
    launch["pauseOnFocusLoss"] = options.pauseOnFocusLoss;
    launch["remote"] = std::move(remote);

    // The header stays in memory until Begin, because the screen size is not yet known here.
    Json& header = recorder->m_header;
    header["replay"] = ReplayFormat::kMagic;
    header["format"] = ReplayFormat::kFormat;
    header["version"] = std::string(ReplayFormat::Version());
    header["seed"] = options.seed;
    header["clock"] = {{"utc", *options.clockUtc}, {"tzOffsetMinutes", options.tzOffsetMinutes.value_or(0)}};
    header["run"] = std::move(run);
    header["options"] = std::move(launch);
    header["content"] = ReplayFormat::ContentDigests(options.contentDir);
    header["data"] = ReplayFormat::DataFiles(options.dataDir);

    ReplayRecorder* self = recorder.get();
    // The subscription holds a plain pointer to the recorder. That address stays valid when the
    // unique_ptr is handed to the caller, since only the pointer moves.
    recorder->m_windowEvents = engine::WindowFocus::OnApply.Connect<&ReplayRecorder::OnWindowEvent>(self);
    return recorder;
}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Begin(int width, int height) {
    m_header["screen"] = Json::array({width, height});
    // The header is not one of the counted lines.
    m_out << ReplayFormat::Line(m_header) << '\n';
}

void ReplayRecorder::Write(Json line) {
    m_out << ReplayFormat::Line(line) << '\n';
    ++m_lines;
}

// Returns true whether or not the feed was kept; capturing decides only what is written.
bool ReplayRecorder::Tap(const engine::InputFeed& feed) {
    if (m_capturing) {
        Json line = Json::object();
        line["f"] = m_frame;
        line.update(ReplayFormat::FeedToJson(feed));
        Write(std::move(line));
    }
    return true;
}

void ReplayRecorder::OnWindowEvent(engine::WindowEvent event) {
    if (m_capturing)
        Write({{"f", m_frame}, {"window", ReplayFormat::WindowEventName(event)}});
}

void ReplayRecorder::RecordFrame(float frameTime) {
    // The time is written only when its bits differ from the last one written. Times of 0.016,
    // 0.016 and 0.033 give "dt" lines at frames 0 and 2, and a reader carries the value forward
    // between them.
    if (!m_haveFrameTime || std::memcmp(&frameTime, &m_frameTime, sizeof frameTime) != 0) {
        Write({{"f", m_frame}, {"dt", frameTime}});
        m_haveFrameTime = true;
        m_frameTime = frameTime;
    }
    // Frame 0 gets a checkpoint too. It is taken before m_frame goes up, so it bears the number of
    // the frame about to run.
    if (m_frame % ReplayFormat::kCheckpointFrames == 0)
        Write({{"f", m_frame}, {"check", ReplayFormat::Checkpoint()}});
    ++m_frame;
}

void ReplayRecorder::RecordScreenSize(int width, int height) {
    Write({{"f", m_frame}, {"size", Json::array({width, height})}});
}

void ReplayRecorder::RecordCommand(const std::string& line) {
    Write({{"f", m_frame}, {"cmd", line}});
}

bool ReplayRecorder::Finish(int exitCode, std::string& error) {
    Json end = Json::object();
    end["frames"] = m_frame;
    // Header and end line bypass Write and are not counted: a run of one frame with nothing else
    // recorded has 1 frame and 2 lines, its "dt" and its "check".
    end["lines"] = m_lines;
    end["exit"] = exitCode;
    end["state"] = m_endState;
    end["data"] = ReplayFormat::DataFiles(m_dataDir);
    m_out << ReplayFormat::Line(Json{{"end", std::move(end)}}) << '\n';
    m_out.flush();
    m_out.close();
    // A stream keeps its failed state, so a write that failed at any earlier point of the run is
    // also reported here.
    if (m_out.fail()) {
        error = "--record: writing '" + m_path + "' failed";
        return false;
    }
    return true;
}

} // namespace app
