/*
 * Builds each event as a JSON object and hands it to Send, which stamps the time, appends the
 * event to the log file and keeps it in memory, the last two only when turned on. Both kinds of
 * event share that path.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

#include <fstream>

namespace engine {

Analytics::Analytics(const WallClock& clock) : m_clock(clock) {}

Analytics& Analytics::Shared() {
    static Analytics analytics(WallClock::Shared());
    return analytics;
}

void Analytics::SetLogFile(std::filesystem::path file) {
    m_logFile = std::move(file);
    // A newly set file gets its own warning if it fails too.
    m_writeFailed = false;
}

void Analytics::SetCapture(bool on) {
    m_capture = on;
    if (!on)
        m_captured.clear();
}

std::string_view Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "unknown";
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view level) {
    Json event;
    event["event"] = "progression";
    event["status"] = StatusName(status);
    event["level"] = level;
    Send(std::move(event));
}

void Analytics::DesignEvent(std::string_view name) {
    Json event;
    event["event"] = "design";
    event["name"] = name;
    Send(std::move(event));
}

std::vector<Analytics::Json> Analytics::DrainCaptured() {
    std::vector<Json> out;
    // The swap leaves the store empty while capture stays as it was.
    out.swap(m_captured);
    return out;
}

void Analytics::Send(Json event) {
    event["utc"] = m_clock.UtcNow();
    if (!m_logFile.empty()) {
        // The stream closes at the end of this block, so no handle is held between events.
        std::ofstream out(m_logFile, std::ios::binary | std::ios::app);
        if (out)
            out << event.dump() << '\n';
        if (!out && !m_writeFailed) {
            m_writeFailed = true;
            Log::Warning("Analytics: cannot append to {}", m_logFile.string());
        }
    }
    if (m_capture) {
        if (m_captured.size() >= kMaxCaptured)
            m_captured.erase(m_captured.begin());
        // The move has to come after the log line is written, which still reads the event.
        m_captured.push_back(std::move(event));
    }
}

} // namespace engine
