// The platform of a recorded or replayed run: wraps the real one (headless or window) and stands at the
// seam where the outside world reaches the game.
//
// Recording: every event pump runs with the recorder as the input's feed tap and window-event listener,
// so what the window delivered is kept in order; each frame's time and any change of the input screen
// size are kept too.
// Replaying: the wrapped platform still pumps (a window stays alive and can be closed) but what it
// feeds is dropped; the recorded feeds and window events of the frame go in instead, the recorded frame
// time is handed out, and once the recorded frames are done the pump reports the end of the run.
// Screenshots are not written during a replay.
#pragma once

#include "engine/platform/Platform.h"

#include <cstdint>
#include <memory>

namespace app {

class ReplayPlayer;
class ReplayRecorder;

class ReplayPlatform final : public engine::Platform {
public:
    // Exactly one of `recorder` and `player`; both outlive the platform.
    ReplayPlatform(std::unique_ptr<engine::Platform> inner, ReplayRecorder* recorder, ReplayPlayer* player);
    ~ReplayPlatform() override;

    bool Initialize(const engine::PlatformOptions& options, std::string& error) override;
    bool PumpEvents(engine::Runtime& runtime) override;
    void InjectWindowEvent(engine::WindowEvent event) override { m_inner->InjectWindowEvent(event); }
    bool inBackground() const override { return m_inner->inBackground(); }
    void WaitForEvents(float timeoutSeconds) override;
    bool TakeRedrawRequest() override { return m_inner->TakeRedrawRequest(); }
    float NextFrameTime() override;
    void Present() override { m_inner->Present(); }
    bool Screenshot(const std::string& path, std::string& error) override;
    void SetScreenshotFolder(std::string folder) override { m_inner->SetScreenshotFolder(std::move(folder)); }
    void SetWindowIcon(const std::vector<uint8_t>& rgba, int size) override {
        m_inner->SetWindowIcon(rgba, size);
    }
    bool IsHeadless() const override { return m_inner->IsHeadless(); }
    int width() const override;
    int height() const override;

    // Frames run so far.
    int64_t frames() const { return m_frames; }

private:
    std::unique_ptr<engine::Platform> m_inner;
    ReplayRecorder* m_recorder;
    ReplayPlayer* m_player;
    int64_t m_frames = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

} // namespace app
