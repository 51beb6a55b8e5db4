// Analytics events: progression events (a level started, completed or failed, with the level as text)
// and design events (named after what the player did, e.g. the clicked button's object name).
//
// Each event becomes one JSON object:
//     {"event":"progression","status":"start","level":"3","utc":1700000000}
//     {"event":"design","name":"MainPanel_startButton","utc":1700000000}
// ("utc" from the WallClock given at construction, whole seconds). With a log file set, every event is
// appended to it as one line (JSON lines; the desktop uses analytics.jsonl in the data folder). With
// capture on, events are also kept until DrainCaptured (the automation protocol's `events` command).
// A log file that cannot be written is reported once and the events carry on in memory.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

class WallClock;

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kFileName = "analytics.jsonl";
    // Captured events kept at most; older ones are dropped first.
    static constexpr size_t kMaxCaptured = 10000;

    explicit Analytics(const WallClock& clock);

    // The process-wide sink the game sends to (on WallClock::Shared()).
    static Analytics& Shared();

    // Appends to `file` from now on; an empty path stops writing.
    void SetLogFile(std::filesystem::path file);
    const std::filesystem::path& logFile() const { return m_logFile; }
    void SetCapture(bool on);

    void ProgressionEvent(ProgressionStatus status, std::string_view level);
    void DesignEvent(std::string_view name);

    // The events captured since the last call, oldest first.
    std::vector<Json> DrainCaptured();

    static std::string_view StatusName(ProgressionStatus status);

private:
    void Send(Json event);

    const WallClock& m_clock;
    std::filesystem::path m_logFile;
    bool m_writeFailed = false;
    bool m_capture = false;
    std::vector<Json> m_captured;
};

} // namespace engine
