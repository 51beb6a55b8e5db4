// Writes a recorded run (--record FILE; the file's layout is in app/ReplayFormat.h).
//
// Open, before the clock is set up: turns a run on the system clock into one on the settable clock
// started at the system's now (and its local offset), so the calendar the run sees is in the file; the
// clock then moves by the frame times, which in a window are the real ones. It also takes the header
// (seed, options, content digests, the data folder's save files) while nothing has touched them yet.
// Begin writes the header once the platform is open. While capturing (the platform's event pumps) it
// keeps every input feed and window event; the platform reports each frame's time, the protocol each
// line it reads. Finish writes the end line with the last `state` and the save files.
#pragma once

#include "app/LaunchOptions.h"
#include "app/ReplayFormat.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

#include <fstream>
#include <memory>
#include <string>

namespace app {

class ReplayRecorder final : public engine::InputFeedTap {
public:
    // Nothing, with a message, when the file cannot be written. Fills options.clockUtc and
    // options.tzOffsetMinutes when the run was to use the system clock.
    static std::unique_ptr<ReplayRecorder> Open(LaunchOptions& options, std::string& error);

    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Writes the header; `width` x `height` is the input screen size the run starts with.
    void Begin(int width, int height);
    // Input feeds and window events are kept while capturing.
    void SetCapturing(bool capturing) { m_capturing = capturing; }
    bool Tap(const engine::InputFeed& feed) override;
    // The next frame runs with `frameTime` seconds.
    void RecordFrame(float frameTime);
    void RecordScreenSize(int width, int height);
    // A protocol line, read before the next frame runs.
    void RecordCommand(const std::string& line);
    // The `state` snapshot just before the run quits.
    void KeepEndState(ReplayFormat::Json state) { m_endState = std::move(state); }
    // Writes the end line; false with a message when the file could not be written.
    bool Finish(int exitCode, std::string& error);

private:
    ReplayRecorder() = default;
    void OnWindowEvent(engine::WindowEvent event);
    void Write(ReplayFormat::Json line);

    std::string m_path;
    std::string m_dataDir;
    std::ofstream m_out;
    ReplayFormat::Json m_header;
    ReplayFormat::Json m_endState;
    engine::Connection m_windowEvents;
    bool m_capturing = false;
    int64_t m_frame = 0;
    int64_t m_lines = 0;
    bool m_haveFrameTime = false;
    float m_frameTime = 0.0f;
};

} // namespace app
