// The windowed platform: an SDL2 window with an OpenGL ES 3.0 context (Mesa on the desktop, and the same
// under SDL_VIDEODRIVER=offscreen through EGL, with no display), the 3D renderer, and SDL events turned
// into engine input.
//
// Input mapping (all positions in drawable pixels, origin bottom-left):
//   mouse left button -> finger 0 (moves are fed while hovering too); touches -> fingers 1, 2, ...;
//   Space -> finger 0 at the mouse position (press = down, release = up) and the Space key; letters,
//   digits, arrows, Enter, Backspace, F1..F12 -> keys; Escape and gamepad B -> FeedBack; gamepad left
//   stick -> FeedAnalogAxes, d-pad -> arrow keys; text input -> FeedText; F12 also writes a screenshot
//   foamlane-<n>.png (the first free n) into the screenshot folder and raises Platform::OnScreenshotKey.
// Window: a resize updates the input's screen size; focus and minimise events (and injected ones) go
// through WindowFocus: entering the background releases the input and calls
// runtime.ApplicationPause(true), coming back ApplicationPause(false). A resize or an expose asks for a
// redraw (TakeRedrawRequest). WaitForEvents sleeps in SDL_WaitEventTimeout.
//
// Audio: Initialize opens the shared audio mixer's device (a machine without one plays silent) and
// Shutdown closes it; haptics presets rumble the open gamepads.
// Gamepads: SDL's game controllers start once the first frame is on screen (the PumpEvents after its
// swap), not at Initialize: scanning the input devices would only hold the first frame back. The pads
// already plugged in are announced then, as pads plugged in later are.
//
// Rendering: the platform owns the Renderer and the UiRenderer and adds them (3D, then every canvas) as
// one render hook of the runtime (the current one at Initialize, else the first one passed to
// PumpEvents), so they draw before any hook added later. Present() leaves the finished frame in the back
// buffer and the swap happens when the next frame begins (the end of PumpEvents, the render hook) or the
// loop waits for events (WaitForEvents), so Screenshot() reads the last frame between frames, and F12
// the frame before the key, without a copy of every frame. Once the frame is on screen a screenshot
// draws the scene again. A frame is drawn only once the one before is finished, so the driver never
// holds more than one frame of work. The platform must outlive the runtime frames it renders; a hook
// left behind after it is destroyed does nothing.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/WindowFocus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class GamepadRumble;
class Renderer;
class Runtime;
class UiRenderer;

struct SdlPlatformSettings {
    bool vsync = true;
    bool resizable = true;
    // Multisampled default framebuffer (0 = off).
    int msaaSamples = 0;
    // Install a haptics backend that rumbles the first gamepad.
    bool gamepadRumble = true;
};

class SdlPlatform final : public Platform {
public:
    SdlPlatform();
    explicit SdlPlatform(const SdlPlatformSettings& settings);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Initialize(const PlatformOptions& options, std::string& error) override;
    bool PumpEvents(Runtime& runtime) override;
    void InjectWindowEvent(WindowEvent event) override { m_focus.Inject(event); }
    bool inBackground() const override { return m_focus.inBackground(); }
    void WaitForEvents(float timeoutSeconds) override;
    bool TakeRedrawRequest() override;
    float NextFrameTime() override;
    void Present() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    void SetScreenshotFolder(std::string folder) override { m_screenshotFolder = std::move(folder); }
    void SetWindowIcon(const std::vector<uint8_t>& rgba, int size) override;
    bool IsHeadless() const override { return false; }
    int width() const override { return m_drawableWidth; }
    int height() const override { return m_drawableHeight; }

    // Closes the window and the context (the destructor does it too).
    void Shutdown();

    Renderer& renderer() { return *m_renderer; }
    // Adds the renderer as a render hook of `runtime` and sets its input screen size; once per runtime.
    void AttachRuntime(Runtime& runtime);
    // The last rendered frame as RGBA, rows top to bottom: the back buffer while it still holds it, else
    // the scene drawn again. False with a message when no frame has been rendered yet.
    bool ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
    // Writes a screenshot to the first free foamlane-<n>.png in the screenshot folder; returns its path,
    // or empty (with a logged warning) when it could not be written.
    std::string ScreenshotToNextFile();

private:
    void HandleEvent(const SDL_Event& event, Runtime& runtime);
    void UpdateDrawableSize(Runtime* runtime);
    void ApplyWindowEvent(WindowEvent event, Runtime& runtime);
    // The platform's render hook: the 3D scene, then every canvas, into the back buffer.
    void RenderFrame();
    // Swaps a presented frame onto the screen.
    void ShowPendingFrame();
    // Starts SDL's game controllers and the rumble backend (once).
    void StartGamepads();

    SdlPlatformSettings m_settings;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    uint32_t m_subsystems = 0;
    bool m_gamepadsStarted = false;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<UiRenderer> m_uiRenderer;
    // Owned by Haptics while installed.
    GamepadRumble* m_rumble = nullptr;
    std::shared_ptr<bool> m_alive;
    Runtime* m_attached = nullptr;

    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;

    // A frame was rendered into the back buffer since the last swap.
    bool m_renderedSincePresent = false;
    // Present() was called and the swap is still to come.
    bool m_framePending = false;
    // A rendered frame has been presented: a screenshot can draw the scene again.
    bool m_framePresented = false;
    // A presented frame the driver may still be working on.
    bool m_frameInFlight = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;

    WindowFocus m_focus;
    bool m_redrawRequested = false;
    std::string m_screenshotFolder;

    bool m_mouseDown = false;
    bool m_spaceFinger = false;
    float m_mouseX = 0.0f; // drawable pixels, origin bottom-left
    float m_mouseY = 0.0f;
    struct FingerSlot {
        int64_t sdlId;
        int fingerId;
    };
    std::vector<FingerSlot> m_fingers;
    std::vector<void*> m_controllers;
    float m_stickX = 0.0f;
    float m_stickY = 0.0f;
    bool m_stickDirty = false;

    uint64_t m_lastCounter = 0;
    int m_nextScreenshot = 1;
};

} // namespace engine
