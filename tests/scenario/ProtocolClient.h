// Runs the game binary as a child process and talks to it through pipes: protocol lines to its
// standard input, answers read line by line from its standard output, its standard error kept for
// inspection. Every read has a timeout, so a hung game fails the test instead of blocking the run.
// The child is killed if it is still running when the client goes away.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class ProtocolClient {
public:
    using Json = nlohmann::json;
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds kDefaultTimeout{20000};

    // The whole of one run.
    struct Result {
        int exitCode = -1; // -1: did not end in time (then killed)
        std::string out;
        std::string err;
    };

    // The game binary the build made.
    static std::string DefaultBinary();
    // Runs the binary with `args`, writes `input` to its standard input and closes it, and waits.
    static Result RunToEnd(const std::vector<std::string>& args, std::string_view input = {},
                           Milliseconds timeout = kDefaultTimeout);

    explicit ProtocolClient(std::string binary = DefaultBinary());
    ~ProtocolClient();
    ProtocolClient(const ProtocolClient&) = delete;
    ProtocolClient& operator=(const ProtocolClient&) = delete;

    // Starts the binary with `args` (not including the program name). False with lastError() on failure.
    bool Start(const std::vector<std::string>& args);

    // Sends one command and returns its answer; a null Json when no answer line came in time, the
    // stream ended or the line was not JSON (lastError() says which).
    Json Send(const Json& command, Milliseconds timeout = kDefaultTimeout);
    // The same with the raw line (for malformed input).
    Json SendLine(std::string_view line, Milliseconds timeout = kDefaultTimeout);
    bool WriteLine(std::string_view line);
    // The next line of standard output without its newline; nothing on timeout or end of stream.
    std::optional<std::string> ReadLine(Milliseconds timeout = kDefaultTimeout);
    // True when standard output ended (after any buffered lines have been read).
    bool AtEndOfOutput(Milliseconds timeout = kDefaultTimeout);

    // Closes the child's standard input (end of commands).
    void CloseInput();
    // Waits for the child to end; its exit code (128 + signal when killed by one), or nothing on timeout.
    std::optional<int> WaitExit(Milliseconds timeout = kDefaultTimeout);
    // Ends the child at once with SIGKILL and waits for it; what it wrote before stays readable.
    void Kill();

    const std::string& stderrText() const { return m_err; }
    // Standard output read but not yet handed out as lines.
    const std::string& pendingOutput() const { return m_out; }
    const std::string& lastError() const { return m_lastError; }
    bool running() const { return m_pid > 0 && !m_exitCode; }

private:
    // Moves whatever the pipes hold into the buffers, waiting at most `timeout` for something to come.
    void Pump(Milliseconds timeout);

    std::string m_binary;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    int m_stderr = -1;
    std::string m_out;
    std::string m_err;
    std::string m_lastError;
    std::optional<int> m_exitCode;
};
