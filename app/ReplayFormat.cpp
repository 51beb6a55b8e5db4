/*
 * Converts the pieces of a recorded run to JSON values and back: save files as base64, content
 * files as digests, input feeds as small objects, window events as names. Line turns a finished
 * value into text. The functions keep no state of their own; Checkpoint reads the shared random
 * generator. The reading direction checks its input and returns nothing for a value it cannot
 * accept, so callers must test the result.
 */
#include "app/ReplayFormat.h"

#include "engine/core/Random.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#ifndef FOAMLANE_VERSION
// A build that defines no version still compiles and reports this text.
#define FOAMLANE_VERSION "unknown"
#endif

namespace app {

namespace {

// A character's position is its six-bit value; encoding indexes this string and decoding searches
// it.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for a character outside the alphabet, '=' included, so Base64Decode has to deal with
// padding before it calls this.
int Base64Value(char c) {
    size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

uint64_t Fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // Without the cast, a byte of 0x80 or more would sign-extend where char is signed and flip
        // the upper hash bits, giving different digests on different platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Both directions read this table, so changing a name makes lines recorded with the old one
// unreadable.
constexpr std::pair<engine::WindowEvent, const char*> kWindowEventNames[] = {
    {engine::WindowEvent::FocusLost, "focusLost"},
    {engine::WindowEvent::FocusGained, "focusGained"},
    {engine::WindowEvent::Minimized, "minimized"},
    {engine::WindowEvent::Restored, "restored"},
};

constexpr std::pair<engine::PointerEventType, const char*> kPointerNames[] = {
    {engine::PointerEventType::Down, "down"},
    {engine::PointerEventType::Move, "move"},
    {engine::PointerEventType::Up, "up"},
};

// A finite number read as the float it was written from.
std::optional<float> FloatField(const ReplayFormat::Json& line, const char* name) {
    auto it = line.find(name);
    if (it == line.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value))
        return std::nullopt;
    // FeedToJson widens the float to a double, which is exact, so narrowing it here restores the
    // same value.
    return static_cast<float>(value);
}

} // namespace

std::string_view ReplayFormat::Version() {
    return FOAMLANE_VERSION;
}

std::string ReplayFormat::Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes are packed into 24 bits and cut into four six-bit indices: "Man" is
        // 0x4D616E, which splits into 19, 22, 5 and 46, or "TWFu".
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out += kBase64Alphabet[n >> 18 & 63];
        out += kBase64Alphabet[n >> 12 & 63];
        out += kBase64Alphabet[n >> 6 & 63];
        out += kBase64Alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left over; the missing ones count as zero bits and '=' marks them,
        // so "M" becomes "TQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kBase64Alphabet[n >> 18 & 63];
        out += kBase64Alphabet[n >> 12 & 63];
        out += rest == 2 ? kBase64Alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> ReplayFormat::Base64Decode(std::string_view text) {
    // Unpadded text is refused, while empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the last two places of the final group; anywhere else
            // '=' falls through to the lookup and fails.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Once padding has begun, only more padding may follow, so "TQ=u" is refused.
            if (padding > 0 || (values[k] = Base64Value(c)) < 0)
                return std::nullopt;
        }
        const uint32_t n = static_cast<uint32_t>(values[0]) << 18 | static_cast<uint32_t>(values[1]) << 12 |
                           static_cast<uint32_t>(values[2]) << 6 | static_cast<uint32_t>(values[3]);
        // Each '=' takes one byte off the group: "TQ==" has two and yields just "M".
        out += static_cast<char>(n >> 16 & 0xff);
        if (padding < 2)
            out += static_cast<char>(n >> 8 & 0xff);
        if (padding < 1)
            out += static_cast<char>(n & 0xff);
    }
    return out;
}

std::optional<std::string> ReplayFormat::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Copying an empty file sets the fail bit on the output stream, not on this one, so an empty
    // file comes back as an empty string and not as nothing.
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

ReplayFormat::Json ReplayFormat::DataFiles(const std::filesystem::path& folder) {
    Json files = Json::object();
    for (const char* name : kDataFiles) {
        // The error code overload keeps a file system error from throwing; such a file is left
        // out, as is one that is missing or cannot be read.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / name, ec))
            continue;
        if (std::optional<std::string> bytes = ReadFile(folder / name))
            files[name] = Base64Encode(*bytes);
    }
    return files;
}

ReplayFormat::Json ReplayFormat::ContentDigests(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Directory order is unspecified, and the JSON object keeps insertion order. Sorting by path
    // first makes equal folders give equal text.
    std::map<std::string, std::string> digests;
    std::error_code ec;
    // A folder that cannot be opened ends the loop at once and gives an empty object.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::optional<std::string> bytes = ReadFile(it->path());
        // A file that cannot be read keeps its entry, so it still differs from a file that is
        // absent.
        digests[it->path().lexically_relative(folder).generic_string()] =
            bytes ? fmt::format("{:016x}", Fnv1a64(*bytes)) : "unreadable";
    }
    Json out = Json::object();
    for (const auto& [path, digest] : digests)
        out[path] = digest;
    return out;
}

ReplayFormat::Json ReplayFormat::FeedToJson(const engine::InputFeed& feed) {
    Json line = Json::object();
    switch (feed.kind) {
    case engine::InputFeed::Kind::Pointer:
        // For a pointer, "in" carries the event type itself, so FeedFromJson recognises a pointer
        // line by finding that name in the same table.
        for (const auto& [type, name] : kPointerNames)
            if (type == feed.pointerType)
                line["in"] = name;
        line["finger"] = feed.fingerId;
        line["x"] = feed.value.x;
        line["y"] = feed.value.y;
        break;
    case engine::InputFeed::Kind::Key:
        line["in"] = "key";
        line["key"] = std::string(engine::KeyName(feed.key));
        line["down"] = feed.down;
        break;
    case engine::InputFeed::Kind::Axes:
        line["in"] = "axes";
        line["x"] = feed.value.x;
        line["y"] = feed.value.y;
        break;
    case engine::InputFeed::Kind::Text:
        line["in"] = "text";
        line["text"] = feed.text;
        break;
    }
    return line;
}

std::optional<engine::InputFeed> ReplayFormat::FeedFromJson(const Json& line) {
    auto kind = line.find("in");
    if (kind == line.end() || !kind->is_string())
        return std::nullopt;
    const std::string& name = kind->get_ref<const std::string&>();
    engine::InputFeed feed;
    // Keys and text are handled first because their lines have no coordinates and would fail the x
    // and y check below.
    if (name == "key") {
        auto key = line.find("key");
        auto down = line.find("down");
        if (key == line.end() || !key->is_string() || down == line.end() || !down->is_boolean())
            return std::nullopt;
        feed.kind = engine::InputFeed::Kind::Key;
        feed.key = engine::KeyFromName(key->get_ref<const std::string&>());
        feed.down = down->get<bool>();
        // A name that maps to no known key rejects the line instead of feeding an unknown key.
        if (feed.key == engine::Key::Unknown)
            return std::nullopt;
        return feed;
    }
    if (name == "text") {
        auto text = line.find("text");
        if (text == line.end() || !text->is_string())
            return std::nullopt;
        feed.kind = engine::InputFeed::Kind::Text;
        feed.text = text->get<std::string>();
        return feed;
    }
    std::optional<float> x = FloatField(line, "x");
    std::optional<float> y = FloatField(line, "y");
    if (!x || !y)
        return std::nullopt;
    feed.value = engine::Vector2(*x, *y);
    if (name == "axes") {
        feed.kind = engine::InputFeed::Kind::Axes;
        return feed;
    }
    for (const auto& [type, pointerName] : kPointerNames) {
        if (name != pointerName)
            continue;
        auto finger = line.find("finger");
        if (finger == line.end() || !finger->is_number_integer())
            return std::nullopt;
        // The range is checked at 64 bits, before narrowing; otherwise 4294967297 could turn into
        // finger 1.
        const int64_t id = finger->get<int64_t>();
        if (id < 0 || id > 1000)
            return std::nullopt;
        feed.kind = engine::InputFeed::Kind::Pointer;
        feed.pointerType = type;
        feed.fingerId = static_cast<int>(id);
        return feed;
    }
    return std::nullopt;
}

const char* ReplayFormat::WindowEventName(engine::WindowEvent event) {
    for (const auto& [value, name] : kWindowEventNames)
        if (value == event)
            return name;
    // A value outside the table gets a name that WindowEventFromName does not accept.
    return "?";
}

std::optional<engine::WindowEvent> ReplayFormat::WindowEventFromName(std::string_view name) {
    for (const auto& [value, eventName] : kWindowEventNames)
        if (name == eventName)
            return value;
    return std::nullopt;
}

std::string ReplayFormat::Checkpoint() {
    // Zero padding to 16 digits gives equal states equal text, so checkpoints can be compared as
    // strings.
    return fmt::format("{:016x}", engine::Random::Shared().state());
}

std::string ReplayFormat::Line(const Json& value) {
    // An indent of -1 puts everything on one line, and newlines inside strings are escaped, so a
    // value never spans two lines of the file. With the default error handler, invalid UTF-8 would
    // throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace app
