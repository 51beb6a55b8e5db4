// The platform of --headless runs: no window, no audio, no OS events, and a constant frame time
// (PlatformOptions::headlessFrameTime, seconds), so a run repeats exactly given the same seed and
// commands. The window size only sets the input screen size (pixels) that touches are placed in.
// Nothing is rendered, so Screenshot fails with a message.
#pragma once

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    bool Initialize(const PlatformOptions& options, std::string& error) override;
    bool PumpEvents(Runtime& runtime) override;
    float NextFrameTime() override { return m_frameTime; }
    void Present() override {}
    bool Screenshot(const std::string& path, std::string& error) override;
    bool IsHeadless() const override { return true; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    int m_width = 540;
    int m_height = 960;
    float m_frameTime = 1.0f / 60.0f;
};

} // namespace engine
