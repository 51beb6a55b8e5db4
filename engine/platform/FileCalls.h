// The POSIX calls the small files of the data folder go through (AtomicFile: the save file, the
// preference store). By default they are the system's own; a test installs a subclass that makes one
// call fail the way a sick disk does (EIO, ENOSPC, EROFS, a short write) and checks that the old or the
// new file survives. Main thread only, like the files themselves.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace engine {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    virtual ssize_t Write(int fd, const void* buffer, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // The calls in use: the system's unless a test installed others.
    static FileCalls& Current();
    // Puts `calls` in use (null: the system's again) and returns what was in use before (null for the
    // system's). `calls` must outlive its use.
    static FileCalls* Install(FileCalls* calls);
};

} // namespace engine
