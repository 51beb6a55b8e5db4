// File calls that fail the way a sick disk does, for the file layer's fault tests. While one lives it
// is the FileCalls in use: the first `fault.count` calls of `fault.call` on a path containing
// `fault.pathPart` (for reads, writes, flushes and closes: the path the descriptor was opened with)
// fail with `fault.error`. A short write writes half of what it is given and reports that; with an
// error as well, the call after it fails with the error (a disk filling up mid-file).
#pragma once

#include "engine/platform/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace testing_support {

class FaultyFileCalls : public engine::FileCalls {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Rename };

    struct Fault {
        Call call = Call::Write;
        int error = EIO; // 0 with shortWrite: the short write only
        bool shortWrite = false;
        int count = 1; // how many matching calls fail; -1: all of them
        std::string pathPart = "product.sav";
    };

    static const char* CallName(Call call) {
        static const char* const kNames[] = {"open", "read", "write", "fsync", "close", "rename"};
        return kNames[static_cast<int>(call)];
    }

    explicit FaultyFileCalls(Fault fault) : m_fault(std::move(fault)) { m_previous = Install(this); }
    ~FaultyFileCalls() override { Install(m_previous); }
    FaultyFileCalls(const FaultyFileCalls&) = delete;
    FaultyFileCalls& operator=(const FaultyFileCalls&) = delete;

    // How many calls failed (or were cut short) so far.
    int injected() const { return m_injected; }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Strike(Call::Open, path))
            return Fail();
        int fd = engine::FileCalls::Open(path, flags, mode);
        if (fd >= 0)
            m_paths[fd] = path;
        return fd;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override {
        if (Strike(Call::Read, PathOf(fd)))
            return Fail();
        return engine::FileCalls::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* buffer, size_t size) override {
        if (m_failNextWrite) {
            m_failNextWrite = false;
            return Fail();
        }
        if (m_fault.shortWrite && size > 1 && Strike(Call::Write, PathOf(fd))) {
            m_failNextWrite = m_fault.error != 0;
            return engine::FileCalls::Write(fd, buffer, size / 2);
        }
        if (!m_fault.shortWrite && Strike(Call::Write, PathOf(fd)))
            return Fail();
        return engine::FileCalls::Write(fd, buffer, size);
    }
    int Fsync(int fd) override {
        if (Strike(Call::Fsync, PathOf(fd)))
            return Fail();
        return engine::FileCalls::Fsync(fd);
    }
    int Close(int fd) override {
        const bool strike = Strike(Call::Close, PathOf(fd));
        m_paths.erase(fd);
        // The descriptor is gone either way, as after a real failed close.
        int result = engine::FileCalls::Close(fd);
        return strike ? Fail() : result;
    }
    int Rename(const char* from, const char* to) override {
        if (Strike(Call::Rename, from))
            return Fail();
        return engine::FileCalls::Rename(from, to);
    }

private:
    std::string PathOf(int fd) const {
        auto it = m_paths.find(fd);
        return it == m_paths.end() ? std::string() : it->second;
    }
    bool Strike(Call call, const std::string& path) {
        if (call != m_fault.call || path.find(m_fault.pathPart) == std::string::npos)
            return false;
        if (m_fault.count >= 0 && m_injected >= m_fault.count)
            return false;
        ++m_injected;
        return true;
    }
    int Fail() const {
        errno = m_fault.error;
        return -1;
    }

    Fault m_fault;
    FileCalls* m_previous = nullptr;
    std::map<int, std::string> m_paths;
    int m_injected = 0;
    bool m_failNextWrite = false;
};

} // namespace testing_support
