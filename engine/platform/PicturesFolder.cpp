#include "engine/platform/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The inside of a double-quoted value with its backslash escapes undone; nothing when the quotes do not
// close the value or a control character is inside.
std::optional<std::string> Unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '\\') {
            if (i + 2 >= value.size())
                return std::nullopt;
            c = value[++i];
        } else if (c == '"') {
            return std::nullopt;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        out.push_back(c);
    }
    return out;
}

// An absolute path without "." or ".." parts (empty parts from doubled slashes are harmless).
bool IsPlainAbsolute(const fs::path& path) {
    if (!path.is_absolute())
        return false;
    for (const fs::path& part : path)
        if (part == "." || part == "..")
            return false;
    return true;
}

std::optional<fs::path> Resolve(const std::string& value, const fs::path& home) {
    fs::path path;
    if (value.rfind(kHome, 0) == 0) {
        const std::string_view rest = std::string_view(value).substr(kHome.size());
        // "$HOME" alone: the folder is switched off; "$HOMEX" is no form of the file.
        if (rest.empty() || rest.front() != '/')
            return std::nullopt;
        if (!IsPlainAbsolute(home))
            return std::nullopt;
        path = home / fs::path(rest.substr(1));
    } else {
        path = value;
    }
    if (!IsPlainAbsolute(path))
        return std::nullopt;
    return path;
}

} // namespace

std::optional<fs::path> PicturesFolder::Parse(std::string_view text, const fs::path& home) {
    std::optional<fs::path> found;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#' || line.rfind(kKey, 0) != 0)
            continue;
        std::string_view rest = line.substr(kKey.size());
        if (rest.empty() || rest.front() != '=')
            continue;
        std::optional<std::string> value = Unquote(Trim(rest.substr(1)));
        // The last assignment counts, as the shell would read the file; one that is not acceptable
        // leaves the folder unset.
        found = value ? Resolve(*value, home) : std::nullopt;
    }
    return found;
}

std::optional<fs::path> PicturesFolder::Find(const Environment& environment) {
    const std::optional<std::string> homeText = environment("HOME");
    if (!homeText || homeText->empty())
        return std::nullopt;
    const fs::path home = *homeText;
    if (!IsPlainAbsolute(home))
        return std::nullopt;
    fs::path config = home / ".config";
    if (std::optional<std::string> xdg = environment("XDG_CONFIG_HOME"); xdg && IsPlainAbsolute(*xdg))
        config = *xdg;

    std::ifstream file(config / "user-dirs.dirs");
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<fs::path> folder = Parse(text.str(), home);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    return folder;
}

std::optional<fs::path> PicturesFolder::Find() {
    return Find([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
}

} // namespace engine
