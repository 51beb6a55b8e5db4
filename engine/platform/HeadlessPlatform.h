// The platform of --headless runs: no window, no audio, no OS events, and a constant frame time
// (PlatformOptions::headlessFrameTime, seconds), so a run repeats exactly given the same seed and
// commands. The window size only sets the input screen size (pixels) that touches are placed in.
// Nothing is rendered, so Screenshot fails with a message. Injected window events take the same path
// as a windowed platform's (WindowFocus), so a test can send the game to the background and back.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/WindowFocus.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    bool Initialize(const PlatformOptions& options, std::string& error) override;
    bool PumpEvents(Runtime& runtime) override;
    void InjectWindowEvent(WindowEvent event) override { m_focus.Inject(event); }
    bool inBackground() const override { return m_focus.inBackground(); }
    // No OS events ever come: sleeps the whole timeout unless an injected event waits.
    void WaitForEvents(float timeoutSeconds) override;
    bool TakeRedrawRequest() override { return false; }
    float NextFrameTime() override { return m_frameTime; }
    void Present() override {}
    bool Screenshot(const std::string& path, std::string& error) override;
    void SetScreenshotFolder(std::string) override {}
    void SetWindowIcon(const std::vector<uint8_t>&, int) override {}
    bool IsHeadless() const override { return true; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    int m_width = 540;
    int m_height = 960;
    float m_frameTime = 1.0f / 60.0f;
    WindowFocus m_focus;
};

} // namespace engine
