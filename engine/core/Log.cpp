/*
 * Writes each message to up to two independent outputs under one lock: standard error, filtered by
 * level, and a capture buffer that takes every level while capture is on. Turning capture off
 * discards whatever was not drained.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
LogLevel g_echoLevel = LogLevel::Warning;
bool g_capture = false;
std::vector<std::string> g_captured;
constexpr size_t kMaxCaptured = 10000;
// Start-up reads the content on a worker thread while the window opens: both may write.
std::mutex g_mutex;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (level >= g_echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    // Once 10000 lines are held, new ones are dropped and the oldest kept, until a drain makes
    // room.
    if (g_capture && g_captured.size() < kMaxCaptured)
        g_captured.emplace_back(message);
}

void Log::SetEchoLevel(LogLevel level) {
    g_echoLevel = level;
}

void Log::SetCapture(bool on) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_capture = on;
    if (!on)
        g_captured.clear();
}

std::vector<std::string> Log::DrainCaptured() {
    std::vector<std::string> out;
    const std::lock_guard<std::mutex> lock(g_mutex);
    // Swapping with an empty vector hands over the lines without copying them and leaves capture
    // running.
    out.swap(g_captured);
    return out;
}

} // namespace engine
