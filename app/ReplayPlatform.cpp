/*
 * Wraps another platform and picks, call by call, between a recorder path and a player path.
 * PumpEvents works on the frame numbered m_frames and NextFrameTime then counts it, so each frame
 * needs one pump followed by one frame time. When a player is set, its screen size replaces the
 * window's, both in the input and in width() and height().
 */
#include "app/ReplayPlatform.h"

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace app {

namespace {

// Live input while a recording plays: none of it reaches the game.
class DropAll final : public engine::InputFeedTap {
public:
    bool Tap(const engine::InputFeed&) override { return false; }
};

// Sets a feed tap for the life of the scope.
class ScopedTap {
public:
    // The old tap is read in the initializer list, before the body replaces it, so the destructor
    // can put it back.
    ScopedTap(engine::Input& input, engine::InputFeedTap* tap) : m_input(input), m_previous(input.feedTap()) {
        input.SetFeedTap(tap);
    }
    ~ScopedTap() { m_input.SetFeedTap(m_previous); }
    ScopedTap(const ScopedTap&) = delete;
    ScopedTap& operator=(const ScopedTap&) = delete;

private:
    engine::Input& m_input;
    engine::InputFeedTap* m_previous;
};

} // namespace

ReplayPlatform::ReplayPlatform(std::unique_ptr<engine::Platform> inner, ReplayRecorder* recorder,
                               ReplayPlayer* player)
    : m_inner(std::move(inner)), m_recorder(recorder), m_player(player) {}

ReplayPlatform::~ReplayPlatform() = default;

bool ReplayPlatform::Initialize(const engine::PlatformOptions& options, std::string& error) {
    if (!m_inner->Initialize(options, error))
        return false;
    if (m_recorder) {
        m_screenWidth = m_inner->width();
        m_screenHeight = m_inner->height();
        m_recorder->Begin(m_screenWidth, m_screenHeight);
    }
    return true;
}

bool ReplayPlatform::PumpEvents(engine::Runtime& runtime) {
    engine::Input& input = runtime.input();
    if (m_recorder) {
        bool open = false;
        {
            ScopedTap tap(input, m_recorder);
            m_recorder->SetCapturing(true);
            open = m_inner->PumpEvents(runtime);
            m_recorder->SetCapturing(false);
        }
        // Compared once after the pump: several resizes within one pump leave one entry with the
        // last size, or none if the size came back.
        if (input.screenWidth() != m_screenWidth || input.screenHeight() != m_screenHeight) {
            m_screenWidth = input.screenWidth();
            m_screenHeight = input.screenHeight();
            m_recorder->RecordScreenSize(m_screenWidth, m_screenHeight);
        }
        return open;
    }
    // Declared before the tap so it outlives it. The tap stays set through ApplyFrame, which may
    // pump the wrapped platform again.
    DropAll drop;
    ScopedTap tap(input, &drop);
    const bool open = m_inner->PumpEvents(runtime);
    // The screen the recording had, whatever the window here is.
    input.SetScreenSize(m_player->screenWidth(), m_player->screenHeight());
    m_player->ApplyFrame(m_frames, runtime, *m_inner);
    input.SetScreenSize(m_player->screenWidth(), m_player->screenHeight());
    // With 3 recorded frames and the window open, pumps at m_frames 0, 1 and 2 return true; the
    // pump at 3 applies its entries, then returns false.
    return open && m_player->HasFrame(m_frames);
}

void ReplayPlatform::WaitForEvents(float timeoutSeconds) {
    // A replay runs its frames back to back.
    if (m_recorder)
        m_inner->WaitForEvents(timeoutSeconds);
}

float ReplayPlatform::NextFrameTime() {
    const float live = m_inner->NextFrameTime();
    ++m_frames;
    if (m_recorder) {
        m_recorder->RecordFrame(live);
        return live;
    }
    // Set by the pump before this call, or left from an earlier frame when that one had no new
    // time.
    return m_player->frameTime();
}

bool ReplayPlatform::Screenshot(const std::string& path, std::string& error) {
    if (m_player) {
        error = "cannot write '" + path + "': screenshots are not written during a replay";
        return false;
    }
    return m_inner->Screenshot(path, error);
}

int ReplayPlatform::width() const {
    return m_player ? m_player->screenWidth() : m_inner->width();
}

int ReplayPlatform::height() const {
    return m_player ? m_player->screenHeight() : m_inner->height();
}

} // namespace app
