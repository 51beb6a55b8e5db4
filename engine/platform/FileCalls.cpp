/*
 * Passes each file operation straight to the system, handing back its result and errno without
 * retrying, and lets an installed object take the place of these defaults.
 */
#include "engine/platform/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

FileCalls g_system;
// Null means g_system is in use.
FileCalls* g_installed = nullptr;

} // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileCalls::Read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::Write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}

int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

FileCalls& FileCalls::Current() {
    return g_installed ? *g_installed : g_system;
}

// Passing the returned pointer back to Install restores the earlier state, null included.
FileCalls* FileCalls::Install(FileCalls* calls) {
    FileCalls* previous = g_installed;
    g_installed = calls;
    return previous;
}

} // namespace engine
