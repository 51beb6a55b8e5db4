// What the application loop needs from the machine it runs on: events in, frame time, presenting the
// rendered frame, screenshots. HeadlessPlatform (no window, no audio, constant frame time) and
// SdlPlatform (window, GL context, audio device, gamepads) implement it.
#pragma once

#include <string>

namespace engine {

class Runtime;

struct PlatformOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    float headlessFrameTime = 1.0f / 60.0f;
    std::string title = "Foam Lane";
};

class Platform {
public:
    virtual ~Platform() = default;

    // Opens whatever the platform needs (window, context, audio). False with a message on failure.
    virtual bool Initialize(const PlatformOptions& options, std::string& error) = 0;
    // Moves OS events into runtime.input(); focus loss / minimise call runtime.ApplicationPause(true)
    // and regaining focus ApplicationPause(false). Returns false when the user asked to close.
    virtual bool PumpEvents(Runtime& runtime) = 0;
    // Seconds of real time the coming frame covers.
    virtual float NextFrameTime() = 0;
    // Shows the frame just rendered.
    virtual void Present() = 0;
    // Writes the last rendered frame as PNG. False with a message when there is nothing to capture.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual bool IsHeadless() const = 0;
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace engine
