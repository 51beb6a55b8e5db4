// What the application loop needs from the machine it runs on: events in, frame time, presenting the
// rendered frame, screenshots, and the window's place in the foreground. HeadlessPlatform (no window, no
// audio, constant frame time) and SdlPlatform (window, GL context, audio device, gamepads) implement it.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct PlatformOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    float headlessFrameTime = 1.0f / 60.0f;
    // The window's title, and the application's name where the desktop shows one (the sound mixer).
    std::string title = "Foam Lane";
    // A window platform calls this once its window is open, before it makes the GL context and
    // compiles the shaders: the caller's cue to start work that runs beside them. Headless never calls it.
    std::function<void()> onWindowOpen;
};

// What the OS tells about the window's place in the foreground.
enum class WindowEvent { FocusLost, FocusGained, Minimized, Restored };

class Platform {
public:
    // Raised on the game thread after the screenshot key (F12) was pressed: the path of the picture
    // written, or empty when it could not be written (the log says why).
    static inline Event<std::string> OnScreenshotKey;

    virtual ~Platform() = default;

    // Opens whatever the platform needs (window, context, audio). False with a message on failure.
    virtual bool Initialize(const PlatformOptions& options, std::string& error) = 0;
    // Moves OS events (and injected window events, first) into runtime.input(); focus loss / minimise
    // release the input and call runtime.ApplicationPause(true), coming back ApplicationPause(false)
    // (see WindowFocus). Returns false when the user asked to close.
    virtual bool PumpEvents(Runtime& runtime) = 0;
    // Queues a window event as if the OS had sent it; the next PumpEvents handles it like the OS's own.
    virtual void InjectWindowEvent(WindowEvent event) = 0;
    // The window has lost the focus or is minimised.
    virtual bool inBackground() const = 0;
    // Sleeps until an OS event arrives or `timeoutSeconds` pass; returns at once when one is waiting. The
    // loop calls it instead of rendering while the game is paused in the background.
    virtual void WaitForEvents(float timeoutSeconds) = 0;
    // True once after the window's content was lost or its size changed: it has to be drawn again even
    // while the game is paused.
    virtual bool TakeRedrawRequest() = 0;
    // Seconds of real time the coming frame covers.
    virtual float NextFrameTime() = 0;
    // Shows the frame just rendered.
    virtual void Present() = 0;
    // Writes the last rendered frame as PNG. False with a message when there is nothing to capture.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // The folder the screenshot key writes into (default: the current folder).
    virtual void SetScreenshotFolder(std::string folder) = 0;
    // The window's icon: straight (not premultiplied) RGBA, `size` pixels square, rows top to bottom.
    // Nothing happens without a window.
    virtual void SetWindowIcon(const std::vector<uint8_t>& rgba, int size) = 0;
    virtual bool IsHeadless() const = 0;
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace engine
