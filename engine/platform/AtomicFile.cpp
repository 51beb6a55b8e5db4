#include "engine/platform/AtomicFile.h"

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

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes,
                                        std::string& error, size_t maxBytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        error = ErrnoText("cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return ReadStatus::Failed;
    }
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ErrnoText("cannot read", path);
            ::close(fd);
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (got == 0)
            break;
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            bytes.clear();
            return ReadStatus::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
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

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok)
        error = ErrnoText("cannot write", temporary);
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("cannot flush", temporary);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("cannot close", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }

    // Make the rename itself durable. A folder that cannot be flushed is not worth failing the write.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool AtomicFile::Remove(const std::filesystem::path& path, std::string& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = ErrnoText("cannot delete", path);
    return false;
}

} // namespace engine
