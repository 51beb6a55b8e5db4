/*
 * Starts the game with its three standard streams on pipes and turns what it prints into lines,
 * JSON answers and an exit code. Start comes first, as it sets the process id and the pipe ends
 * the other calls use. There is no reader thread: ReadLine, AtEndOfOutput and WaitExit call Pump,
 * which moves waiting bytes into the two buffers, and ReadLine cuts its lines from there. A
 * descriptor of -1 means closed. Once the exit code is set the child has been reaped, and neither
 * WaitExit nor Kill touches its process id again.
 */
#include "ProtocolClient.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Resetting to -1 makes a second call harmless; the system may have given the old number to
// another file by then.
void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Follows the shell's convention: exit code 2 stays 2, and death by SIGKILL (9) becomes 137.
int DecodeStatus(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

std::string ProtocolClient::DefaultBinary() {
    return FOAMLANE_BINARY;
}

ProtocolClient::Result ProtocolClient::RunToEnd(const std::vector<std::string>& args, std::string_view input,
                                                Milliseconds timeout) {
    Result result;
    ProtocolClient client;
    if (!client.Start(args)) {
        // A failed start is reported like a run: exit code -1 with the reason in err.
        result.err = client.lastError();
        return result;
    }
    // WriteLine adds a newline itself, so one at the end is cut off first. Empty input sends
    // nothing, not even a blank line.
    if (!input.empty())
        client.WriteLine(input.back() == '\n' ? input.substr(0, input.size() - 1) : input);
    client.CloseInput();
    std::optional<int> code = client.WaitExit(timeout);
    // After a timeout the child still runs; the client's destructor kills it on return.
    result.exitCode = code ? *code : -1;
    result.out = client.m_out;
    result.err = client.m_err;
    return result;
}

ProtocolClient::ProtocolClient(std::string binary) : m_binary(std::move(binary)) {}

ProtocolClient::~ProtocolClient() {
    Kill();
    CloseFd(m_stdin);
    CloseFd(m_stdout);
    CloseFd(m_stderr);
}

bool ProtocolClient::Start(const std::vector<std::string>& args) {
    // A child that dies while we write must fail the test, not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2], err[2];
    // O_CLOEXEC closes these descriptors in the child; the copies made by dup2 stay open.
    // Otherwise the child would hold the write end of its own input and never see it end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        m_lastError = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> argvStrings;
    argvStrings.push_back(m_binary);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once the list of strings is complete, since growing it could move
    // them.
    for (std::string& arg : argvStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int rc = posix_spawn(&m_pid, m_binary.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's pipe ends are closed next. If the parent kept the write ends, reading would
    // never reach the end of output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    m_stderr = err[0];
    // posix_spawn returns the error code itself, so the message uses rc and not errno.
    if (rc != 0) {
        m_pid = -1;
        m_lastError = "cannot start " + m_binary + ": " + std::strerror(rc);
        return false;
    }
    ::fcntl(m_stdout, F_SETFL, O_NONBLOCK);
    ::fcntl(m_stderr, F_SETFL, O_NONBLOCK);
    return true;
}

// Blocks while the pipe is full and repeats after partial writes. With SIGPIPE ignored, a dead
// child shows up here as a write error.
bool ProtocolClient::WriteLine(std::string_view line) {
    if (m_stdin < 0) {
        m_lastError = "standard input is closed";
        return false;
    }
    std::string data(line);
    data += '\n';
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(m_stdin, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_lastError = std::string("write: ") + std::strerror(errno);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void ProtocolClient::Pump(Milliseconds timeout) {
    pollfd fds[2];
    nfds_t count = 0;
    if (m_stdout >= 0)
        fds[count++] = {m_stdout, POLLIN, 0};
    if (m_stderr >= 0)
        fds[count++] = {m_stderr, POLLIN, 0};
    if (count == 0) {
        // Without open pipes there is nothing to poll; the short sleep keeps waiting callers from
        // spinning.
        std::this_thread::sleep_for(std::min(timeout, Milliseconds(5)));
        return;
    }
    // A timeout or an interrupting signal just returns; callers check their own deadline and call
    // again.
    int ready = ::poll(fds, count, static_cast<int>(timeout.count()));
    if (ready <= 0)
        return;
    for (nfds_t i = 0; i < count; ++i) {
        // A hangup must be read as well, because only a read of zero bytes closes the descriptor
        // below.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const bool isOut = fds[i].fd == m_stdout;
        std::string& buffer = isOut ? m_out : m_err;
        char chunk[4096];
        for (;;) {
            ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                buffer.append(chunk, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                CloseFd(isOut ? m_stdout : m_stderr);
            break; // EAGAIN: drained for now
        }
    }
}

// Looks in the buffer before anything else, so lines already received come out even after the
// stream has ended. With "a\nb" buffered it returns "a" and keeps "b" until its newline arrives.
std::optional<std::string> ProtocolClient::ReadLine(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        size_t newline = m_out.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_out.substr(0, newline);
            m_out.erase(0, newline + 1);
            return line;
        }
        if (m_stdout < 0) {
            m_lastError = "standard output ended";
            return std::nullopt;
        }
        auto now = Clock::now();
        if (now >= deadline) {
            m_lastError = "no answer within " + std::to_string(timeout.count()) + " ms";
            return std::nullopt;
        }
        // The cast rounds down: with 0.4 ms left it gives 0, and the extra millisecond makes poll
        // wait instead of spin.
        Pump(std::chrono::duration_cast<Milliseconds>(deadline - now) + Milliseconds(1));
    }
}

bool ProtocolClient::AtEndOfOutput(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (m_out.empty() && m_stdout >= 0 && Clock::now() < deadline)
        Pump(std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()) + Milliseconds(1));
    return m_out.empty() && m_stdout < 0;
}

// Takes the next line as the answer, so answers to earlier WriteLine calls must have been read
// before.
ProtocolClient::Json ProtocolClient::SendLine(std::string_view line, Milliseconds timeout) {
    if (!WriteLine(line))
        return Json();
    std::optional<std::string> answer = ReadLine(timeout);
    if (!answer)
        return Json();
    Json parsed = Json::parse(*answer, nullptr, false);
    if (parsed.is_discarded()) {
        m_lastError = "answer is not JSON: " + *answer;
        return Json();
    }
    return parsed;
}

ProtocolClient::Json ProtocolClient::Send(const Json& command, Milliseconds timeout) {
    // dump() without indentation gives a single line, as the protocol needs.
    return SendLine(command.dump(), timeout);
}

void ProtocolClient::CloseInput() {
    CloseFd(m_stdin);
}

std::optional<int> ProtocolClient::WaitExit(Milliseconds timeout) {
    // A child can be reaped only once, so later calls return the stored code.
    if (m_exitCode)
        return m_exitCode;
    if (m_pid <= 0)
        return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_exitCode = DecodeStatus(status);
            // Collect what it wrote last (bounded: something it started may hold the pipes open).
            const auto drainEnd = Clock::now() + Milliseconds(2000);
            while ((m_stdout >= 0 || m_stderr >= 0) && Clock::now() < drainEnd)
                Pump(Milliseconds(50));
            return m_exitCode;
        }
        if (done < 0 && errno != EINTR) {
            m_lastError = std::string("waitpid: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (Clock::now() >= deadline) {
            m_lastError = "the game did not end within " + std::to_string(timeout.count()) + " ms";
            return std::nullopt;
        }
        // Keep draining, so a child blocked on a full pipe can finish.
        Pump(Milliseconds(5));
    }
}

void ProtocolClient::Kill() {
    if (m_pid <= 0 || m_exitCode)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Waits without a timeout, as SIGKILL cannot be caught or ignored; only an interrupted wait is
    // repeated.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_exitCode = DecodeStatus(status);
}
