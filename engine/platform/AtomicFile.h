// Whole-file reads and crash-safe whole-file writes for the small files in the data folder (save
// file, preference store).
//
// Write replaces the file so that, whatever happens (crash, power loss, full disk), the path holds
// either the old bytes or the new bytes, never a cut-short mix: the bytes go to "<name>.tmp" in the
// same folder, are flushed to the disk (fsync) and the temporary file is renamed over the old one: one
// fsync per write. When the file is new the folder itself is flushed too, so a first save cannot vanish;
// a replacement's rename reaches the disk with the file system's next commit (until then a power loss
// leaves the previous whole file). The folder is created when missing. POSIX only;
// every call goes through FileCalls, so tests can make any of them fail.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };

    static constexpr size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

    // Reads the whole file into `bytes`. Missing when there is no such file; Failed (with `error`)
    // when it cannot be read, is not a regular file or is larger than `maxBytes`.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes, std::string& error,
                           size_t maxBytes = kDefaultMaxBytes);
    // Replaces the file with `bytes` as described above. False with `error` on failure; the old file
    // is then untouched and the temporary file removed.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // Renames `from` to `to`, replacing whatever `to` was, and flushes the folder. False with `error`
    // when the rename fails; both files are then as they were.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Deletes the file if it exists. False with `error` when it exists and cannot be removed.
    static bool Remove(const std::filesystem::path& path, std::string& error);
};

} // namespace engine
