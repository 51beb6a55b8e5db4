// The user's pictures folder on the Linux desktop, as the XDG user directories name it: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, or of $HOME/.config/user-dirs.dirs when
// XDG_CONFIG_HOME is unset or not an absolute path. Only the file is read (the xdg-user-dir tool may be
// missing).
//
// The file is outside input, so the value is taken only in the forms the file format allows: a
// double-quoted "$HOME/..." (home expanded) or an absolute path, backslash escapes undone; the last
// such line wins. "$HOME" alone means the folder is not set. A relative path, a ".." part, control
// characters or a folder that does not exist give nothing: the caller falls back to a folder of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PicturesFolder {
public:
    // Reads an environment variable; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The existing pictures folder, or nothing.
    static std::optional<std::filesystem::path> Find(const Environment& environment);
    // The same from the process environment.
    static std::optional<std::filesystem::path> Find();

    // The XDG_PICTURES_DIR value of the text of a user-dirs.dirs file, $HOME expanded to `home` (an
    // absolute path); nothing when the text has no acceptable value. The disk is not looked at.
    static std::optional<std::filesystem::path> Parse(std::string_view text,
                                                      const std::filesystem::path& home);
};

} // namespace engine
