/*
 * Turns a recording, one JSON object per line, into a queue of entries sorted by frame, and
 * measures the repeated run against it. Load must come first: it fills the launch options, the
 * entries and the expected end state. Prepare then uses those options to compare content and lay
 * out the starting save files. During the run ApplyFrame and CommandTaken each advance their own
 * cursor and note the first divergence in m_parted, without stopping the run. KeepEndState has to
 * be called before Check, which gathers every difference it finds and turns them into an exit
 * code.
 */
#include "app/ReplayPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <ostream>
#include <system_error>

namespace app {

namespace {

using Json = ReplayFormat::Json;
namespace fs = std::filesystem;

// The longest line read (a header with large save files stays far below it).
constexpr size_t kMaxLineBytes = 64u << 20;

// The result points into the object, so it holds only while that object lives unchanged. A missing
// field gives null, which callers can tell apart from a field holding JSON null.
const Json* Field(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Both bounds are inclusive. A missing field, a fraction such as 2.0 or a number out of range
// gives the same empty result, so callers report all three with one message.
std::optional<int64_t> IntegerField(const Json& object, const char* name, int64_t min, int64_t max) {
    const Json* value = Field(object, name);
    if (!value || !value->is_number_integer())
        return std::nullopt;
    // Values above the signed range must be caught before the conversion below. Otherwise
    // 18446744073709551615 would turn into -1 and pass as a time zone offset. The cast of max
    // relies on callers passing a max that is not negative.
    if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(max))
        return std::nullopt;
    const int64_t n = value->get<int64_t>();
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

std::optional<bool> BoolField(const Json& object, const char* name) {
    const Json* value = Field(object, name);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

// A [W, H] pair of positive sizes.
bool SizeField(const Json& object, const char* name, int& width, int& height) {
    // The outputs are written only once both numbers have passed, so a failed call leaves the
    // caller's sizes as they were. The cap of 16384 also makes the narrowing to int lossless.
    const Json* value = Field(object, name);
    if (!value || !value->is_array() || value->size() != 2 || !(*value)[0].is_number_integer() ||
        !(*value)[1].is_number_integer())
        return false;
    const int64_t w = (*value)[0].get<int64_t>(), h = (*value)[1].get<int64_t>();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Base64 save files by name, decoded; false when one is not a known name or not base64.
bool ReadDataFiles(const Json* files, std::map<std::string, std::string>& out) {
    // An absent field fails too, so a recording without save files must still carry an empty
    // object. On failure the map may already hold earlier files; Load then discards the whole
    // player.
    if (!files || !files->is_object())
        return false;
    for (const auto& [name, text] : files->items()) {
        bool known = false;
        // Only names from the fixed list get through. Prepare later joins these names to the data
        // folder, and Check looks at no others.
        for (const char* dataFile : ReplayFormat::kDataFiles)
            known |= name == dataFile;
        if (!known || !text.is_string())
            return false;
        std::optional<std::string> bytes = ReplayFormat::Base64Decode(text.get_ref<const std::string&>());
        if (!bytes)
            return false;
        out[name] = std::move(*bytes);
    }
    return true;
}

// Keeps error messages to one readable line: a text of 161 bytes or more is cut to its first 160
// plus three dots, while 160 bytes pass unchanged.
std::string Shorten(std::string text) {
    constexpr size_t kMax = 160;
    if (text.size() > kMax)
        text = text.substr(0, kMax) + "...";
    return text;
}

} // namespace

// Reads the file in one pass, handing each line to ReadHeader, ReadLine or ReadEnd, and makes the
// checks that span lines after the loop. The options are changed as soon as the header is
// accepted, so a later failure returns null with options already overwritten.
std::unique_ptr<ReplayPlayer> ReplayPlayer::Load(LaunchOptions& options, std::string& error) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->m_path = options.replayPath;
    const std::string& path = options.replayPath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("--replay: cannot read '{}'", path);
        return nullptr;
    }
    std::string text;
    int64_t lineNumber = 0;
    int64_t eventLines = 0;
    bool ended = false;
    // Returns a null pointer so that callers can write the message and leave Load in one
    // statement. It captures by reference, so it reports the line number current at the time of
    // the call.
    auto fail = [&](const std::string& what) {
        error = fmt::format("--replay: {}:{}: {}", path, lineNumber, what);
        return nullptr;
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.size() > kMaxLineBytes)
            return fail("the line is far too long for a replay");
        if (ended)
            return fail("damaged: lines after the end line");
        // With exceptions switched off, the parser reports bad text as a discarded value, which
        // the next test turns into an ordinary error message.
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            if (lineNumber == 1) {
                error = fmt::format("--replay: {}: not a foamlane replay (the first line is not its header)",
                                    path);
                return nullptr;
            }
            // getline sets the end-of-file flag only when it ran out of bytes before finding a
            // newline. A bad line without its newline is therefore a file cut short, while a bad
            // line that has one was damaged in place.
            return fail(in.eof() ? "truncated: the last line breaks off"
                                 : "damaged: the line is not a JSON object");
        }
        if (lineNumber == 1) {
            if (!player->ReadHeader(line, options, error))
                return nullptr;
            continue;
        }
        if (const Json* end = Field(line, "end")) {
            if (!player->ReadEnd(*end, error)) {
                error = fmt::format("--replay: {}:{}: damaged end line: {}", path, lineNumber, error);
                return nullptr;
            }
            ended = true;
            continue;
        }
        // Counts input lines only, leaving out the header and the end line. Protocol lines are
        // included although they never become entries, so this can be larger than
        // m_entries.size().
        ++eventLines;
        if (!player->ReadLine(line, error))
            return fail("damaged: " + error);
    }
    if (lineNumber == 0) {
        error = fmt::format("--replay: {}: not a foamlane replay (the file is empty)", path);
        return nullptr;
    }
    if (!ended) {
        error =
            fmt::format("--replay: {}: truncated: no end line after line {} (the recording did not finish)",
                        path, lineNumber);
        return nullptr;
    }
    // Catches whole lines lost from the middle, which still leaves valid JSON. A file of 12 lines
    // has 10 lines of input between header and end, and the end line must say 10.
    if (player->m_endLines != eventLines) {
        error = fmt::format("--replay: {}: damaged: the end line counts {} lines of input, the file holds {}",
                            path, player->m_endLines, eventLines);
        return nullptr;
    }
    // Equality is allowed. A run of 100 frames numbers them 0 to 99, but the pump that ends the
    // run works on frame 100 and can still have received input.
    if (player->m_lastFrame > player->m_endFrames) {
        error = fmt::format("--replay: {}: damaged: input for frame {} of a run of {} frames", path,
                            player->m_lastFrame, player->m_endFrames);
        return nullptr;
    }
    // Protocol lines were gathered in an output stream while the file was read; the input stream
    // gets the full text here, positioned at its start for commands().
    player->m_commands.str(player->m_commandText.str());

    if (options.dataDir.empty()) {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "foamlane-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error = "--replay: cannot make a data folder in " + fs::temp_directory_path().string();
            return nullptr;
        }
        options.dataDir = pattern;
    }
    // Kept here because Check is not given the launch options and still has to find the save
    // files.
    player->m_dataDir = options.dataDir;
    return player;
}

// Validates in order of how much a mismatch explains: the file type, then the version, then the
// format, then the single fields. All options are assigned in one block at the end, so a rejected
// header leaves them untouched. Members of the player may be partly filled by then, which is
// harmless since Load drops it.
bool ReplayPlayer::ReadHeader(const Json& header, LaunchOptions& options, std::string& error) {
    const std::string& path = m_path;
    const Json* magic = Field(header, "replay");
    // Comparing JSON values directly needs no type check first: a number or a list simply differs
    // from the expected value.
    if (!magic || *magic != ReplayFormat::kMagic) {
        error = fmt::format("--replay: {}: not a foamlane replay (the first line is not its header)", path);
        return false;
    }
    const Json* version = Field(header, "version");
    if (!version || !version->is_string()) {
        error = fmt::format("--replay: {}:1: damaged: the header has no version", path);
        return false;
    }
    if (version->get_ref<const std::string&>() != ReplayFormat::Version()) {
        error = fmt::format("--replay: {} was recorded by foamlane {}; this is foamlane {}, and a replay "
                            "plays only on the version that recorded it",
                            path, Shorten(version->get<std::string>()), ReplayFormat::Version());
        return false;
    }
    std::optional<int64_t> format = IntegerField(header, "format", 0, std::numeric_limits<int32_t>::max());
    if (!format || *format != ReplayFormat::kFormat) {
        error = fmt::format("--replay: {}:1: replay format {} where this build reads format {}", path,
                            format ? std::to_string(*format) : "missing", ReplayFormat::kFormat);
        return false;
    }
    auto damaged = [&](const char* what) {
        error = fmt::format("--replay: {}:1: damaged header: {}", path, what);
        return false;
    };

    const Json* seed = Field(header, "seed");
    // The parser stores whole numbers from 0 up as unsigned, so this one test refuses negatives,
    // fractions and strings, while the full 64-bit range of seeds remains usable.
    if (!seed || !seed->is_number_unsigned())
        return damaged("'seed' must be a whole number from 0");
    const Json* clock = Field(header, "clock");
    if (!clock || !clock->is_object())
        return damaged("'clock' must be an object");
    std::optional<int64_t> utc = IntegerField(*clock, "utc", 0, std::numeric_limits<uint32_t>::max());
    // 840 minutes are 14 hours, on either side of UTC.
    std::optional<int64_t> offset = IntegerField(*clock, "tzOffsetMinutes", -840, 840);
    if (!utc || !offset)
        return damaged("'clock' needs 'utc' (seconds) and 'tzOffsetMinutes' (-840 to 840)");

    const Json* run = Field(header, "run");
    const Json* mode = run && run->is_object() ? Field(*run, "mode") : nullptr;
    if (!mode || !mode->is_string())
        return damaged("'run' needs a 'mode'");
    const std::string& modeName = mode->get_ref<const std::string&>();
    // At most one of these gets a value. Both stay empty for window and protocol runs, and
    // assigning them below then clears whatever limits the caller had given.
    std::optional<int64_t> frames, levels;
    if (modeName == "frames") {
        if (!(frames = IntegerField(*run, "frames", 0, 1'000'000'000)))
            return damaged("mode 'frames' needs 'frames'");
    } else if (modeName == "autoplay") {
        if (!(levels = IntegerField(*run, "levels", 1, 1'000'000)))
            return damaged("mode 'autoplay' needs 'levels'");
    } else if (modeName != "window" && modeName != "protocol") {
        return damaged("'mode' must be window, frames, autoplay or protocol");
    }

    const Json* launch = Field(header, "options");
    if (!launch || !launch->is_object())
        return damaged("'options' must be an object");
    // Empty means missing or not a boolean, which differs from a recorded false. The test that
    // follows therefore checks for presence, not for truth.
    std::optional<bool> headless = BoolField(*launch, "headless");
    std::optional<bool> cheats = BoolField(*launch, "cheats");
    std::optional<bool> pauseOnFocusLoss = BoolField(*launch, "pauseOnFocusLoss");
    const Json* frameTime = Field(*launch, "frameTime");
    const Json* ads = Field(*launch, "ads");
    const Json* remote = Field(*launch, "remote");
    int windowWidth = 0, windowHeight = 0;
    if (!headless || !cheats || !pauseOnFocusLoss)
        return damaged("'options' needs 'headless', 'cheats' and 'pauseOnFocusLoss' (true or false)");
    if (!frameTime || !frameTime->is_number() || !(frameTime->get<double>() > 0.0) ||
        frameTime->get<double>() > 1.0)
        return damaged("'frameTime' must be seconds greater than 0 and at most 1");
    if (!SizeField(*launch, "window", windowWidth, windowHeight))
        return damaged("'window' must be [width, height]");
    if (!ads || (*ads != "ready" && *ads != "never"))
        return damaged("'ads' must be 'ready' or 'never'");
    if (!remote || !remote->is_array())
        return damaged("'remote' must be a list of [key, value]");
    // Collected in a local list first, keeping the recorded order, so that a bad pair late in the
    // list does not leave the options half changed.
    std::vector<std::pair<std::string, std::string>> remoteSettings;
    for (const Json& setting : *remote) {
        if (!setting.is_array() || setting.size() != 2 || !setting[0].is_string() || !setting[1].is_string())
            return damaged("'remote' must be a list of [key, value]");
        remoteSettings.emplace_back(setting[0].get<std::string>(), setting[1].get<std::string>());
    }
    if (!SizeField(header, "screen", m_screenWidth, m_screenHeight))
        return damaged("'screen' must be [width, height]");
    const Json* content = Field(header, "content");
    if (!content || !content->is_object())
        return damaged("'content' must be an object of file digests");
    for (const auto& [name, digest] : content->items())
        if (!digest.is_string())
            return damaged("'content' must be an object of file digests");
    if (!ReadDataFiles(Field(header, "data"), m_startData))
        return damaged("'data' must map save file names to base64");
    m_content = *content;

    // The recording decides everything about the run but where its files live and how it is shown.
    options.seed = seed->get<uint64_t>();
    options.seedGiven = true;
    options.clockUtc = *utc;
    options.tzOffsetMinutes = static_cast<int>(*offset);
    // Either side can ask for no window, but the caller cannot force one: a headless recording
    // stays headless, and a window recording goes headless only on request.
    options.headless = options.headless || *headless;
    options.frameTime = static_cast<float>(frameTime->get<double>());
    // This is the time handed out until the first 'dt' entry is applied.
    m_frameTime = options.frameTime;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.ads = *ads == "ready" ? AdsMode::Ready : AdsMode::Never;
    options.cheats = *cheats;
    options.pauseOnFocusLoss = *pauseOnFocusLoss;
    options.remoteSettings = std::move(remoteSettings);
    options.frames = frames;
    options.autoplayLevels = levels ? std::optional<int>(static_cast<int>(*levels)) : std::nullopt;
    // Other sources of control are turned off so that nothing from the caller's command line mixes
    // with the recording. A protocol run takes its lines from commands() instead, as m_protocol
    // signals.
    options.controlStdin = false;
    options.scriptPath.clear();
    options.screenshotPath.clear();
    m_protocol = modeName == "protocol";
    return true;
}

// Sorts a line by the first known key it holds. Protocol lines go to a text stream with a parallel
// list of frames, because they are read as a stream; everything else becomes an entry in the queue
// that ApplyFrame drains.
bool ReplayPlayer::ReadLine(const Json& line, std::string& error) {
    std::optional<int64_t> frame = IntegerField(line, "f", 0, std::numeric_limits<int64_t>::max());
    if (!frame) {
        error = "'f' must be a frame number";
        return false;
    }
    // Several lines may share a frame, and their order in the file is the order they are applied
    // in. Going backwards is refused because ApplyFrame stops at the first entry of a later frame.
    if (*frame < m_lastFrame) {
        error = fmt::format("frame {} after frame {}", *frame, m_lastFrame);
        return false;
    }
    m_lastFrame = *frame;
    if (const Json* command = Field(line, "cmd")) {
        // A JSON string can contain an escaped newline. Written to the stream it would read back
        // as two commands, and every later command would be matched with the wrong frame.
        if (!command->is_string() || command->get_ref<const std::string&>().find('\n') != std::string::npos) {
            error = "'cmd' must be one protocol line";
            return false;
        }
        if (!m_protocol) {
            error = "a protocol line in a run that was not driven by the protocol";
            return false;
        }
        m_commandText << command->get_ref<const std::string&>() << '\n';
        // Grows in step with the text above: element 0 belongs to the first protocol line, element
        // 1 to the second.
        m_commandFrames.push_back(*frame);
        return true;
    }
    Entry entry;
    entry.frame = *frame;
    if (const Json* dt = Field(line, "dt")) {
        // Zero is accepted here, unlike the header's frame time, which must be greater than 0.
        if (!dt->is_number() || !(dt->get<double>() >= 0.0) || dt->get<double>() > 1e6) {
            error = "'dt' must be seconds from 0";
            return false;
        }
        entry.kind = Entry::Kind::FrameTime;
        entry.frameTime = static_cast<float>(dt->get<double>());
    } else if (const Json* window = Field(line, "window")) {
        std::optional<engine::WindowEvent> event =
            window->is_string() ? ReplayFormat::WindowEventFromName(window->get_ref<const std::string&>())
                                : std::nullopt;
        if (!event) {
            error = "'window' must be focusLost, focusGained, minimized or restored";
            return false;
        }
        entry.kind = Entry::Kind::Window;
        entry.window = *event;
    } else if (Field(line, "size")) {
        // The key is known to exist at this point, so a failure means a malformed value and gets
        // its own message instead of falling through to the later kinds.
        if (!SizeField(line, "size", entry.width, entry.height)) {
            error = "'size' must be [width, height]";
            return false;
        }
        entry.kind = Entry::Kind::Size;
    } else if (const Json* check = Field(line, "check")) {
        if (!check->is_string()) {
            error = "'check' must be a string";
            return false;
        }
        entry.kind = Entry::Kind::Check;
        entry.check = check->get<std::string>();
    } else if (std::optional<engine::InputFeed> feed = ReplayFormat::FeedFromJson(line)) {
        entry.kind = Entry::Kind::Input;
        entry.feed = std::move(*feed);
    } else {
        // The feed parser says only that it failed. The presence of 'in' separates a broken input
        // line from one of no known kind.
        error = Field(line, "in") ? "an input line without the fields of its kind"
                                  : "not a line of a replay (no dt, in, window, size, check or cmd)";
        return false;
    }
    m_entries.push_back(std::move(entry));
    return true;
}

// Stores what Check will compare against. The counts are not checked against the file here, since
// only Load knows how many lines it read.
bool ReplayPlayer::ReadEnd(const Json& end, std::string& error) {
    if (!end.is_object()) {
        error = "'end' must be an object";
        return false;
    }
    std::optional<int64_t> frames = IntegerField(end, "frames", 0, std::numeric_limits<int64_t>::max());
    std::optional<int64_t> lines = IntegerField(end, "lines", 0, std::numeric_limits<int64_t>::max());
    std::optional<int64_t> exitCode = IntegerField(end, "exit", 0, 255);
    const Json* state = Field(end, "state");
    if (!frames || !lines || !exitCode) {
        error = "it needs 'frames', 'lines' and 'exit'";
        return false;
    }
    // Null is a valid snapshot, but the key itself must be present. Check compares a null as a
    // whole rather than field by field.
    if (!state || !(state->is_object() || state->is_null())) {
        error = "'state' must be an object";
        return false;
    }
    if (!ReadDataFiles(Field(end, "data"), m_endData)) {
        error = "'data' must map save file names to base64";
        return false;
    }
    m_endFrames = *frames;
    m_endLines = *lines;
    m_endExit = static_cast<int>(*exitCode);
    m_recordedState = *state;
    return true;
}

// Content is compared before anything is written, so a mismatch leaves the data folder as it was.
bool ReplayPlayer::Prepare(const LaunchOptions& options, std::string& error) {
    // Another build of the same version may carry other data; the run would not be the same.
    const Json content = ReplayFormat::ContentDigests(options.contentDir);
    // Two passes are needed: this one finds files that are gone or changed, the next finds files
    // that were added since. Either alone would miss a case.
    for (const auto& [name, digest] : m_content.items()) {
        auto here = content.find(name);
        if (here == content.end() || *here != digest) {
            error = fmt::format("--replay: {}: recorded with other data: {} {} in {}", m_path, Shorten(name),
                                here == content.end() ? "is missing" : "differs", options.contentDir);
            return false;
        }
    }
    for (const auto& [name, digest] : content.items()) {
        if (!m_content.contains(name)) {
            error = fmt::format("--replay: {}: recorded with other data: {} was not there", m_path, name);
            return false;
        }
    }

    std::error_code ec;
    // is_empty returns false and sets the error code when the folder cannot be examined, so a
    // folder that does not exist is refused as well. A leftover save file would otherwise be
    // loaded by the run as if it had been recorded.
    if (!fs::is_empty(options.dataDir, ec) || ec) {
        error = fmt::format("--replay: the data folder {} must be empty (the replay writes the recorded save "
                            "files there)",
                            options.dataDir);
        return false;
    }
    for (const auto& [name, bytes] : m_startData) {
        std::ofstream out(fs::path(options.dataDir) / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show up only here. Testing the
        // stream before the close could miss it.
        out.close();
        if (out.fail()) {
            error = fmt::format("--replay: cannot write {} into {}", name, options.dataDir);
            return false;
        }
    }
    return true;
}

// The cursor only moves forward, so each entry is applied once. The comparison is <= rather than
// ==, so an entry for a frame that was never asked for is applied late instead of blocking the
// queue.
void ReplayPlayer::ApplyFrame(int64_t frame, engine::Runtime& runtime, engine::Platform& platform) {
    while (m_next < m_entries.size() && m_entries[m_next].frame <= frame) {
        const Entry& entry = m_entries[m_next++];
        switch (entry.kind) {
        case Entry::Kind::FrameTime:
            m_frameTime = entry.frameTime;
            break;
        case Entry::Kind::Input:
            runtime.input().Feed(entry.feed);
            break;
        case Entry::Kind::Window:
            platform.InjectWindowEvent(entry.window);
            // ReplayPlatform passes its wrapped platform, so this does not re-enter its own
            // PumpEvents. The return value is dropped, because the caller has already pumped this
            // frame and judges the end of the run from that.
            platform.PumpEvents(runtime);
            break;
        case Entry::Kind::Check:
            // The entry's place in the queue matters: the checkpoint is taken after the entries
            // before it and ahead of those behind it. Only the first mismatch is kept, since later
            // ones usually follow from it.
            if (m_parted.empty() && entry.check != ReplayFormat::Checkpoint())
                m_parted =
                    fmt::format("the random draws differ from the recording's by frame {}", entry.frame);
            break;
        case Entry::Kind::Size:
            runtime.input().SetScreenSize(entry.width, entry.height);
            // Updating the members is what makes the size last, because ReplayPlatform sets the
            // input's size from them again before and after every ApplyFrame.
            m_screenWidth = entry.width;
            m_screenHeight = entry.height;
            break;
        }
    }
}

void ReplayPlayer::CommandTaken(int64_t frames) {
    const size_t index = m_nextCommand++;
    if (m_parted.empty() && index < m_commandFrames.size() && m_commandFrames[index] != frames)
        m_parted = fmt::format("protocol line {} came after {} frames, in the recording after {}", index + 1,
                               frames, m_commandFrames[index]);
}

// Runs every comparison even after one has failed, so the output shows the whole extent of a
// divergence. Its return value is 0 or 1, not the exit code of the run being checked.
int ReplayPlayer::Check(int64_t frames, int exitCode, std::ostream& err) const {
    std::vector<std::string> differences;
    if (!m_parted.empty())
        differences.push_back(m_parted);
    if (frames != m_endFrames)
        differences.push_back(fmt::format("the run took {} frames, the recording {}", frames, m_endFrames));
    if (exitCode != m_endExit)
        differences.push_back(
            fmt::format("the run ended with exit code {}, the recording with {}", exitCode, m_endExit));
    // Both through JSON text, so numbers compare as the file holds them.
    const Json state = Json::parse(ReplayFormat::Line(m_endState));
    if (state.is_object() && m_recordedState.is_object()) {
        for (const auto& [name, recorded] : m_recordedState.items()) {
            auto now = state.find(name);
            if (now == state.end())
                differences.push_back(fmt::format("state.{} is missing, recorded {}", name,
                                                  Shorten(ReplayFormat::Line(recorded))));
            else if (*now != recorded)
                differences.push_back(fmt::format("state.{} is {}, recorded {}", name,
                                                  Shorten(ReplayFormat::Line(*now)),
                                                  Shorten(ReplayFormat::Line(recorded))));
        }
        // The loop above goes by the recorded names and cannot see fields that exist only now.
        for (const auto& [name, value] : state.items())
            if (!m_recordedState.contains(name))
                differences.push_back(fmt::format("state.{} was not recorded", name));
    } else if (state != m_recordedState) {
        differences.push_back("the state snapshot differs");
    }
    for (const char* name : ReplayFormat::kDataFiles) {
        auto recorded = m_endData.find(name);
        std::optional<std::string> now = ReplayFormat::ReadFile(fs::path(m_dataDir) / name);
        std::error_code ec;
        // A folder or other non-file under a save file's name counts as missing, whatever the read
        // returned.
        if (!fs::is_regular_file(fs::path(m_dataDir) / name, ec))
            now.reset();
        // Absent on both sides is a match. The branches below can then rely on at least one side
        // having the file.
        if (recorded == m_endData.end() && !now)
            continue;
        if (recorded == m_endData.end()) {
            differences.push_back(fmt::format("{} was written, the recording ended without it", name));
        } else if (!now) {
            differences.push_back(fmt::format("{} is missing, the recording ended with it", name));
        } else if (*now != recorded->second) {
            size_t at = 0;
            // Stops at the first differing byte, counted from 0: "abcd" against "abXd" gives 2.
            // When one file is the beginning of the other, the result is the shorter length, so 10
            // bytes against a recorded 12 can report byte 10.
            while (at < now->size() && at < recorded->second.size() && (*now)[at] == recorded->second[at])
                ++at;
            differences.push_back(
                fmt::format("{} differs from the recorded one from byte {} ({} bytes, recorded {})", name, at,
                            now->size(), recorded->second.size()));
        }
    }
    if (differences.empty()) {
        err << fmt::format(
            "replay: {}: the same end as recorded ({} frames, state and save files match; data "
            "folder {})\n",
            m_path, frames, m_dataDir);
        return 0;
    }
    // Each difference gets its own line with the same prefix, in the order the comparisons ran, so
    // a divergence noticed during the run comes first.
    for (const std::string& difference : differences)
        err << fmt::format("replay: {}: diverged: {}\n", m_path, difference);
    return 1;
}

} // namespace app
