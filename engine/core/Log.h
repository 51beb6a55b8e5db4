// Logging: leveled lines to standard error, also kept in a capture buffer that the automation
// protocol's `events` command drains.
#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lines at or above this level go to standard error (default Warning; Info with --verbose).
    static void SetEchoLevel(LogLevel level);
    // Capture keeps every line for DrainCaptured(); off by default, on under automation.
    static void SetCapture(bool on);
    static std::vector<std::string> DrainCaptured();
};

} // namespace engine
