// Plays a recorded run again (--replay FILE; the layout is in app/ReplayFormat.h).
//
// Load reads and checks the whole file before anything runs: a file that is not a replay, is damaged
// (a line that is not JSON or not what its place asks for, frames out of order) or truncated (no end
// line, or fewer lines than the end counts) gives one line naming the file, the line and the fault; a
// file from another version says which. Load then turns the header into the launch options: seed,
// clock, frame time, screen, ads, remote overrides, the way the run was driven. Only --data-dir,
// --content, --verbose and --headless (a window recording shown without a window) stay the caller's.
// Prepare checks the content folder against the recording's digests and writes the recorded save files
// into the data folder (a new temporary one unless --data-dir names an empty one).
//
// During the run the platform asks, frame by frame, for what came in from outside (ApplyFrame) and
// for the frame time; a protocol session reads its lines from commands(). The run stops after the
// recorded number of frames. Check compares the end with the recording: the `state` snapshot, the save
// files byte for byte, the frames and the exit code.
#pragma once

#include "app/LaunchOptions.h"
#include "app/ReplayFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class Platform;
class Runtime;
} // namespace engine

namespace app {

class ReplayPlayer {
public:
    // Exit code of a file that cannot be played.
    static constexpr int kExitUnplayable = 2;

    // Nothing, with the one-line message, when the file cannot be played.
    static std::unique_ptr<ReplayPlayer> Load(LaunchOptions& options, std::string& error);

    // False with a message when the content differs from the recording's or the data folder cannot
    // be filled.
    bool Prepare(const LaunchOptions& options, std::string& error);

    // The input screen size the run starts with.
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    // Whether frame `frame` is one the recording ran.
    bool HasFrame(int64_t frame) const { return frame < m_endFrames; }
    // Feeds everything recorded for frame `frame` into the runtime, window events through `platform`
    // (pumped once after each, so they keep their place among the input feeds).
    void ApplyFrame(int64_t frame, engine::Runtime& runtime, engine::Platform& platform);
    float frameTime() const { return m_frameTime; }

    bool protocol() const { return m_protocol; }
    std::istream& commands() { return m_commands; }
    // The protocol took its next line with `frames` frames run.
    void CommandTaken(int64_t frames);

    void KeepEndState(ReplayFormat::Json state) { m_endState = std::move(state); }
    // Prints the outcome on `err`: one line when the end is the recorded one (0), one line per
    // difference otherwise (1).
    int Check(int64_t frames, int exitCode, std::ostream& err) const;

private:
    struct Entry {
        enum class Kind { FrameTime, Input, Window, Size, Check };
        int64_t frame = 0;
        Kind kind = Kind::Input;
        engine::InputFeed feed;
        engine::WindowEvent window = engine::WindowEvent::FocusGained;
        float frameTime = 0.0f;
        int width = 0;
        int height = 0;
        std::string check;
    };

    ReplayPlayer() = default;
    bool ReadHeader(const ReplayFormat::Json& header, LaunchOptions& options, std::string& error);
    bool ReadLine(const ReplayFormat::Json& line, std::string& error);
    bool ReadEnd(const ReplayFormat::Json& end, std::string& error);

    std::string m_path;
    std::string m_dataDir;
    ReplayFormat::Json m_content;
    std::map<std::string, std::string> m_startData;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
    std::ostringstream m_commandText;
    std::istringstream m_commands;
    std::vector<int64_t> m_commandFrames;
    size_t m_nextCommand = 0;
    // Where the replay first parted from the recording, while it runs; empty while it has not.
    std::string m_parted;
    int64_t m_lastFrame = 0;
    bool m_protocol = false;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    float m_frameTime = 1.0f / 60.0f;

    int64_t m_endFrames = 0;
    int64_t m_endLines = 0;
    int m_endExit = 0;
    ReplayFormat::Json m_recordedState;
    std::map<std::string, std::string> m_endData;
    ReplayFormat::Json m_endState;
};

} // namespace app
