// Thrown by the game's setup (scene registration, data loading) to end the launch with a message and
// an exit code: 2 for bad data files, 1 for anything else. Application::Run prints and returns it.
#pragma once

#include <stdexcept>
#include <string>

namespace app {

class LaunchError : public std::runtime_error {
public:
    LaunchError(int exitCode, const std::string& message)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

} // namespace app
