/*
 * Reads whole files under a size limit, and replaces files so that a reader finds the old content
 * or the new, not a partial mix. Write fills a temporary file beside the target, flushes it and
 * renames it over the target; a failure on the way deletes the temporary. Error texts are built
 * from errno, so each is made before another call can change it.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// On failure errno holds the cause for ErrnoText. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A short write is not a failure: the rest goes in the next call.
        ssize_t written = FileCalls::Current().Write(fd, data, left);
        if (written < 0) {
            // A signal came before any byte was written, so data and left still fit and the same
            // write is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // Nothing written and no error: a disk that takes no more would loop here for ever.
        if (written == 0) {
            // A write that returns 0 sets no error, so one is supplied for the caller's message.
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a rename in `folder` durable. A folder that cannot be flushed is not worth failing for.
void SyncFolder(const std::filesystem::path& folder) {
    FileCalls& calls = FileCalls::Current();
    int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        calls.Fsync(fd);
        calls.Close(fd);
    }
}

} // namespace

// Missing is kept apart from Failed and leaves error untouched. bytes is empty unless the result
// is Ok.
AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes,
                                        std::string& error, size_t maxBytes) {
    bytes.clear();
    FileCalls& calls = FileCalls::Current();
    int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        error = ErrnoText("cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Asking the descriptor rather than the path checks the very file that is read below, even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path.string() + " is not a regular file";
        calls.Close(fd);
        return ReadStatus::Failed;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        calls.Close(fd);
        return ReadStatus::Failed;
    }
    // Only a hint: the loop reads to the end of the file, which may have grown or shrunk since.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = calls.Read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrnoText("cannot read", path);
            calls.Close(fd);
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (got == 0)
            break;
        // Checked before appending, so bytes stays within the limit. With maxBytes 20000, a first
        // read of 16384 is kept and a second of 4000 is refused, as it would make 20384.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            calls.Close(fd);
            bytes.clear();
            return ReadStatus::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    // Nothing was written through this descriptor, so a failing close loses nothing.
    calls.Close(fd);
    return ReadStatus::Ok;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }

    FileCalls& calls = FileCalls::Current();
    // Staying in the target's folder keeps both names on one file system, which a rename needs.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok)
        error = ErrnoText("cannot write", temporary);
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on an incomplete file.
    if (ok && calls.Fsync(fd) != 0) {
        error = ErrnoText("cannot flush", temporary);
        ok = false;
    }
    // Close runs even after a failure, to release the descriptor, but its own error is reported
    // only if nothing failed earlier.
    if (calls.Close(fd) != 0 && ok) {
        error = ErrnoText("cannot close", temporary);
        ok = false;
    }
    struct stat existing {};
    // Looked up before the rename, because afterwards the path exists either way. A new name needs
    // the folder flushed, or it could be missing after a crash.
    const bool replaces = ok && ::stat(path.c_str(), &existing) == 0;
    if (ok && calls.Rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        // error already holds its text, so this call may change errno.
        calls.Unlink(temporary.c_str());
        return false;
    }
    if (!replaces)
        SyncFolder(folder);
    return true;
}

bool AtomicFile::Move(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) {
    if (FileCalls::Current().Rename(from.c_str(), to.c_str()) != 0) {
        error = ErrnoText("cannot move", from) + " (to " + to.string() + ")";
        return false;
    }
    // A bare file name has an empty parent, which stands for the current folder.
    std::filesystem::path folder = to.parent_path();
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

// A file that is already gone counts as deleted, so a repeated call succeeds. errno is looked at
// only after Unlink has failed.
bool AtomicFile::Remove(const std::filesystem::path& path, std::string& error) {
    if (FileCalls::Current().Unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = ErrnoText("cannot delete", path);
    return false;
}

} // namespace engine
