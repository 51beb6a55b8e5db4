/*
 * Runs the game's window on SDL: opens it with an OpenGL ES 3 context, feeds OS events to the
 * runtime's input, draws frames and reads them back for screenshots. Initialize comes first; then
 * PumpEvents handles the events, a render hook on the runtime draws, and Present marks the frame
 * as finished. The buffer swap is put off until the next pump, draw, wait or shutdown, and a few
 * flags track where the current frame stands. Shutdown undoes whatever part of the setup was done,
 * so it also serves the failure paths of Initialize.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/GamepadRumble.h"
#include "engine/platform/Haptics.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// Share of the stick's full travel that reads as centred; PumpEvents applies it to the length of
// the push, not to each axis.
constexpr float kStickDeadZone = 0.2f;

// The ranges work by offset, so Key must keep A to Z, Num0 to Num9 and F1 to F12 consecutive and
// in order. For example SDLK_c is 2 past SDLK_a and becomes the second key after Key::A.
Key KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        // HandleEvent drops Unknown, so a key missing here does not reach the game.
        return Key::Unknown;
    }
}

} // namespace

SdlPlatform::SdlPlatform() : SdlPlatform(SdlPlatformSettings{}) {}

// Touches neither SDL nor GL; the window and the context wait for Initialize. m_alive is shared
// with the render hook so the hook can tell when this object is gone.
SdlPlatform::SdlPlatform(const SdlPlatformSettings& settings)
    : m_settings(settings), m_renderer(std::make_unique<Renderer>()),
      m_uiRenderer(std::make_unique<UiRenderer>()), m_alive(std::make_shared<bool>(true)) {}

SdlPlatform::~SdlPlatform() {
    *m_alive = false;
    // The alive flag is already false here, so a render hook that outlives this object returns
    // before using it.
    Shutdown();
}

// ---------------------------------------------------------------- setup

bool SdlPlatform::Initialize(const PlatformOptions& options, std::string& error) {
    // A second open would overwrite the window and context pointers and leak what they hold.
    if (m_window) {
        error = "the window is already open";
        return false;
    }
    // The window's class on the desktop is the binary's name (what a desktop entry's StartupWMClass
    // matches); the application name shows in the sound mixer instead of SDL's default.
    SDL_SetHintWithPriority(SDL_HINT_APP_NAME, options.title.c_str(), SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("SDL video does not start: {}", SDL_GetError());
        return false;
    }
    // Remembers which subsystems were started, so Shutdown quits just those and an early failure
    // can call it at any point.
    m_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (m_settings.msaaSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, m_settings.msaaSamples);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // A size of zero or less means the default, decided separately for each side.
    int w = options.windowWidth > 0 ? options.windowWidth : 540;
    int h = options.windowHeight > 0 ? options.windowHeight : 960;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) {
        error = fmt::format("the {}x{} window does not open: {}", w, h, SDL_GetError());
        Shutdown();
        return false;
    }
    // Runs before the context exists, so the callback cannot count on GL and may be followed by a
    // failed Initialize.
    if (options.onWindowOpen)
        options.onWindowOpen();
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = fmt::format("no OpenGL ES 3.0 context (video driver '{}'): {}", SDL_GetCurrentVideoDriver(),
                            SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    GpuContext::OnCreated();
    // The context has to be current before entry points are looked up, and they have to be
    // resolved before the GL calls below.
    const int found = GpuContext::ResolveEntryPoints(&SDL_GL_GetProcAddress);
    if (found != GpuContext::EntryPointCount()) {
        error = fmt::format("the GL driver lacks {} of the {} OpenGL ES 3 functions the game calls",
                            GpuContext::EntryPointCount() - found, GpuContext::EntryPointCount());
        Shutdown();
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Creating the context may succeed with another version than the one asked for, so the
    // driver's own version text decides. A null string is treated as empty.
    if (!GpuContext::IsEs3OrLater(version ? version : "")) {
        error = fmt::format("the context is not OpenGL ES 3 (got {})", version ? version : "no version");
        Shutdown();
        return false;
    }
    Log::Info("GL: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // An interval of -1 asks for adaptive sync, where a late frame swaps at once instead of
    // waiting for another refresh. Drivers without it report an error, and plain sync is used
    // instead.
    if (m_settings.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!m_settings.vsync)
        SDL_GL_SetSwapInterval(0);

    if (!m_renderer->Initialize(error)) {
        Shutdown();
        return false;
    }
    // No audio device is not fatal: the game plays silent.
    std::string audioError;
    if (!AudioMixer::Shared().Open(audioError))
        Log::Warning("Sound is off: {}", audioError);

    // No runtime is passed, as there may be none yet; AttachRuntime hands it the size measured
    // here.
    UpdateDrawableSize(nullptr);
    if (Runtime::HasCurrent())
        AttachRuntime(Runtime::Current());
    // Zero marks "no earlier frame", so the time spent on setup does not count as the first
    // frame's duration.
    m_lastCounter = 0;
    return true;
}

// Called from PumpEvents once a frame has been presented, which keeps controller start-up from
// delaying the first picture.
void SdlPlatform::StartGamepads() {
    if (m_gamepadsStarted || !m_window)
        return;
    // Set before the attempt, so a failure is logged once and not retried on each pump. Shutdown
    // clears it.
    m_gamepadsStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Gamepads unavailable: {}", SDL_GetError());
        return;
    }
    m_subsystems |= SDL_INIT_GAMECONTROLLER;
    if (m_settings.gamepadRumble) {
        auto rumble = std::make_unique<GamepadRumble>();
        // Haptics takes ownership; this raw pointer is kept just so PumpEvents can update the
        // rumble, and Shutdown must clear it when it removes the backend.
        m_rumble = rumble.get();
        Haptics::SetBackend(std::move(rumble));
    }
}

// Each step tests what it releases, so this can run after a partial Initialize or a second time.
// The order matters: GL resources go before the context, the context before the window, and the
// SDL subsystems last.
void SdlPlatform::Shutdown() {
    // The last frame presented goes on screen, as every frame does.
    ShowPendingFrame();
    // The sound device closes (SDL plays out its buffers first) while the context and the window do.
    AudioMixer::Shared().BeginClose();
    if (m_rumble) {
        Haptics::SetBackend(nullptr);
        m_rumble = nullptr;
    }
    if (m_context) {
        // The renderers release their GL objects next, which needs this context to be current.
        SDL_GL_MakeCurrent(m_window, m_context);
        m_renderer->Shutdown();
        m_uiRenderer->Release();
        GpuContext::OnDestroyed();
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    for (void* pad : m_controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    m_controllers.clear();
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    AudioMixer::Shared().Close();
    if (m_subsystems) {
        SDL_QuitSubSystem(m_subsystems);
        m_subsystems = 0;
    }
    // Resetting the frame and gamepad flags lets a later Initialize start afresh.
    m_gamepadsStarted = false;
    m_renderedSincePresent = false;
    m_framePending = false;
    m_framePresented = false;
    m_frameInFlight = false;
}

// Registers the drawing hook. Repeating the call with the same runtime does nothing, so PumpEvents
// can call it each time without drawing twice per frame.
void SdlPlatform::AttachRuntime(Runtime& runtime) {
    if (m_attached == &runtime)
        return;
    m_attached = &runtime;
    std::weak_ptr<bool> alive = m_alive;
    runtime.AddRenderHook([this, alive] {
        // The weak pointer fails to lock once the platform is destroyed, and the flag is false
        // while its destructor runs. The context test covers a platform that was shut down but
        // still exists.
        auto flag = alive.lock();
        if (!flag || !*flag || !m_context)
            return;
        // The frame before has to be finished before this one is drawn: a swap does not always hold the
        // game back (an offscreen surface never waits), and a software driver would otherwise pile up
        // frames of work and their memory. The game's update ran in the meantime.
        if (std::exchange(m_frameInFlight, false))
            glFinish();
        // The finished frame must be swapped out before RenderFrame draws over the back buffer.
        ShowPendingFrame();
        RenderFrame();
    });
    runtime.input().SetScreenSize(m_drawableWidth, m_drawableHeight);
}

void SdlPlatform::UpdateDrawableSize(Runtime* runtime) {
    if (!m_window)
        return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    bool changed = dw != m_drawableWidth || dh != m_drawableHeight;
    // At least 1, so that code dividing by the drawable size does not meet a zero.
    m_drawableWidth = std::max(dw, 1);
    m_drawableHeight = std::max(dh, 1);
    if (runtime && changed)
        runtime->input().SetScreenSize(m_drawableWidth, m_drawableHeight);
}

// ---------------------------------------------------------------- events

bool SdlPlatform::PumpEvents(Runtime& runtime) {
    // Without a window the answer is the same as for a quit request, which ends a loop driven by
    // this result.
    if (!m_window)
        return false;
    // Catches a runtime created after Initialize, or a different one from the last call.
    AttachRuntime(runtime);
    if (m_rumble)
        m_rumble->Update(runtime.time().unscaledDeltaTime);
    // Injected events take the same path as the OS's, so the platform's held state is dropped too.
    for (WindowEvent injected : m_focus.TakeInjected())
        ApplyWindowEvent(injected, runtime);
    // A quit request does not end the loop below: the rest of the queue is still handled, and the
    // result is returned at the end.
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            keepRunning = false;
            continue;
        }
        HandleEvent(event, runtime);
    }
    // The events are handled (F12 has read the finished frame): the next frame may begin.
    ShowPendingFrame();
    if (m_framePresented)
        StartGamepads();
    // Stick motion is only recorded while events are handled, then fed once here, so many axis
    // events in one pump become a single update with both axes in step.
    if (m_stickDirty) {
        // Radial dead zone, rescaled so a full push still reads 1.
        float x = m_stickX, y = m_stickY;
        float length = std::sqrt(x * x + y * y);
        if (length < kStickDeadZone) {
            x = y = 0.0f;
        } else {
            // A push of 0.6 along x gives (0.6 - 0.2) / 0.8 = 0.5, and dividing by the length
            // turns that into a factor for x and y that keeps the direction. The cap matters for
            // diagonals, where the raw length can exceed 1: (1, 1) becomes about (0.71, 0.71).
            float scale = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f) / length;
            x = std::clamp(x * scale, -1.0f, 1.0f);
            y = std::clamp(y * scale, -1.0f, 1.0f);
        }
        runtime.input().FeedAnalogAxes(x, y);
        m_stickDirty = false;
    }
    return keepRunning;
}

// Shared by OS and injected events. With the held state cleared, a late release finds no finger
// slot, or a button already up, and is ignored instead of feeding a second Up.
void SdlPlatform::ApplyWindowEvent(WindowEvent event, Runtime& runtime) {
    if (m_focus.Apply(event, runtime) && m_focus.inBackground()) {
        // The input was released: the platform's own view of what is held goes with it.
        m_mouseDown = false;
        m_spaceFinger = false;
        m_fingers.clear();
    }
}

void SdlPlatform::WaitForEvents(float timeoutSeconds) {
    // The loop is about to sleep, so the finished frame has to be swapped now or it would stay
    // hidden for the whole wait.
    ShowPendingFrame();
    // Injected events are not in SDL's queue and would not end the wait, so it is skipped while
    // any are pending.
    if (!m_window || m_focus.HasInjected())
        return;
    // The clamp bounds one wait to 10 seconds and makes a negative timeout return at once; 0.25
    // becomes 250 ms.
    const int milliseconds = static_cast<int>(std::clamp(timeoutSeconds, 0.0f, 10.0f) * 1000.0f);
    // A null event leaves whatever arrives in the queue for PumpEvents.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlPlatform::TakeRedrawRequest() {
    // Reading the request clears it, so each one is answered once, however many resize or expose
    // events raised it.
    return std::exchange(m_redrawRequested, false);
}

void SdlPlatform::SetWindowIcon(const std::vector<uint8_t>& rgba, int size) {
    // The data must be exactly size x size pixels of 4 bytes, for example 16384 bytes for 64,
    // because SDL reads that much without knowing the vector's length.
    if (!m_window || size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4)
        return;
    // The surface borrows rgba's memory instead of copying it, so it must be freed before the
    // caller's vector goes away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size,
                                                              32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("The window icon cannot be set: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

void SdlPlatform::HandleEvent(const SDL_Event& event, Runtime& runtime) {
    Input& input = runtime.input();
    // Window points -> drawable pixels, y up.
    auto toPixels = [&](int x, int y) {
        float sx = m_windowWidth > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(m_windowWidth)
                                     : 1.0f;
        float sy = m_windowHeight > 0
                       ? static_cast<float>(m_drawableHeight) / static_cast<float>(m_windowHeight)
                       : 1.0f;
        // The half moves the position to the centre of the point. With a 540x960 window on a
        // 1080x1920 drawable, point (0, 0) becomes (1, 1919).
        return Vector2((static_cast<float>(x) + 0.5f) * sx,
                       static_cast<float>(m_drawableHeight) - (static_cast<float>(y) + 0.5f) * sy);
    };

    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // The new size must be known before later events in the queue, since their positions
            // are scaled with it.
            UpdateDrawableSize(&runtime);
            m_redrawRequested = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_redrawRequested = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ApplyWindowEvent(WindowEvent::FocusLost, runtime);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ApplyWindowEvent(WindowEvent::FocusGained, runtime);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            ApplyWindowEvent(WindowEvent::Minimized, runtime);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            ApplyWindowEvent(WindowEvent::Restored, runtime);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        ApplyWindowEvent(WindowEvent::Minimized, runtime);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        ApplyWindowEvent(WindowEvent::Restored, runtime);
        break;

    case SDL_MOUSEMOTION: {
        // SDL also reports touches as mouse events under this id; the finger events already carry
        // them, so taking both would move two pointers.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        Vector2 p = toPixels(event.motion.x, event.motion.y);
        m_mouseX = p.x;
        m_mouseY = p.y;
        input.FeedPointer(PointerEventType::Move, 0, p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        Vector2 p = toPixels(event.button.x, event.button.y);
        m_mouseX = p.x;
        m_mouseY = p.y;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Mouse and space bar share pointer 0, so the button is ignored while space holds it down.
        // The first test drops repeats, and also the release of a press that was ignored.
        if (down == m_mouseDown || m_spaceFinger)
            break;
        m_mouseDown = down;
        input.FeedPointer(down ? PointerEventType::Down : PointerEventType::Up, 0, p);
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions come as 0 to 1 with y downward, so they scale straight to pixels: y
        // 0.25 on a height of 1920 becomes 1440.
        Vector2 p(event.tfinger.x * static_cast<float>(m_drawableWidth),
                  (1.0f - event.tfinger.y) * static_cast<float>(m_drawableHeight));
        int64_t sdlId = static_cast<int64_t>(event.tfinger.fingerId);
        auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                               [&](const FingerSlot& f) { return f.sdlId == sdlId; });
        if (event.type == SDL_FINGERDOWN) {
            if (it != m_fingers.end())
                break;
            // Smallest free id from 1; 0 is the mouse.
            int id = 1;
            // SDL's finger ids can be any 64-bit value, while the input gets small ones that are
            // reused: with 1 and 3 held, the next finger gets 2.
            while (std::any_of(m_fingers.begin(), m_fingers.end(),
                               [&](const FingerSlot& f) { return f.fingerId == id; }))
                ++id;
            m_fingers.push_back({sdlId, id});
            input.FeedPointer(PointerEventType::Down, id, p);
        } else if (it != m_fingers.end()) {
            // Copied out first, because the erase below invalidates the iterator.
            int id = it->fingerId;
            if (event.type == SDL_FINGERUP) {
                m_fingers.erase(it);
                input.FeedPointer(PointerEventType::Up, id, p);
            } else {
                input.FeedPointer(PointerEventType::Move, id, p);
            }
        }
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key gives one down and one up.
        if (event.key.repeat)
            break;
        bool down = event.type == SDL_KEYDOWN;
        Key key = KeyFromSdl(event.key.keysym.sym);
        if (key == Key::Unknown)
            break;
        if (key == Key::Escape) {
            // Escape acts as the back action on press and is not fed as a key, so its release
            // needs no handling.
            if (down)
                input.FeedBack();
            break;
        }
        if (key == Key::F12 && down) {
            std::string path = ScreenshotToNextFile();
            if (!path.empty())
                Log::Info("Screenshot written to {}", path);
            // Raised after a failure too, with an empty path, so listeners must check it. F12 then
            // goes on to FeedKey like other keys.
            OnScreenshotKey.Raise(path);
        }
        // Space also acts as a finger at the last mouse position, unless the mouse button already
        // holds pointer 0. Comparing with m_spaceFinger keeps Down and Up paired when space was
        // pressed during a mouse press or the state was cleared by a focus loss.
        if (key == Key::Space && down != m_spaceFinger && !m_mouseDown) {
            m_spaceFinger = down;
            input.FeedPointer(down ? PointerEventType::Down : PointerEventType::Up, 0,
                              Vector2(m_mouseX, m_mouseY));
        }
        input.FeedKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        input.FeedText(event.text.text);
        break;

    case SDL_CONTROLLERDEVICEADDED:
        // In this event "which" is a device index, whereas the removal event carries an instance
        // id, hence the different lookups.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            m_controllers.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        // An unknown controller gives a null pad, which is not in the list, so nothing is closed.
        auto it = std::find(m_controllers.begin(), m_controllers.end(), static_cast<void*>(pad));
        if (it != m_controllers.end()) {
            SDL_GameControllerClose(pad);
            m_controllers.erase(it);
            // An unplugged stick sends no final centring event, so it is centred here or the last
            // push would go on.
            m_stickX = m_stickY = 0.0f;
            m_stickDirty = true;
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // The range is -32768 to 32767, so a full negative push comes out slightly below -1; the
        // dead-zone step brings it back. All open controllers write the same two values, and the
        // latest motion wins.
        float v = static_cast<float>(event.caxis.value) / 32767.0f;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            m_stickX = v;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            m_stickY = -v; // SDL's y grows downward; "Vertical" is up
        else
            break;
        m_stickDirty = true;
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_B:
            if (down)
                input.FeedBack();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            // The pad's directions are fed as arrow keys, so the game handles both in the same
            // way.
            input.FeedKey(Key::Left, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            input.FeedKey(Key::Right, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            input.FeedKey(Key::Up, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            input.FeedKey(Key::Down, down);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- frames

float SdlPlatform::NextFrameTime() {
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call after Initialize has nothing to measure from and reports a nominal sixtieth
    // of a second.
    if (m_lastCounter == 0) {
        m_lastCounter = now;
        return 1.0f / 60.0f;
    }
    double seconds =
        static_cast<double>(now - m_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    // The real elapsed time, without an upper limit: a long wait for events shows up in full, and
    // callers must cope with it.
    return static_cast<float>(seconds);
}

void SdlPlatform::RenderFrame() {
    m_renderer->Render(m_drawableWidth, m_drawableHeight);
    // Drawn after the scene, so the UI lies on top of it.
    m_uiRenderer->Render(Canvas::SortedCanvases(), m_drawableWidth, m_drawableHeight);
    m_renderedSincePresent = true;
    // Kept apart from the drawable size, which may change before a screenshot reads this frame.
    m_frameWidth = m_drawableWidth;
    m_frameHeight = m_drawableHeight;
}

void SdlPlatform::Present() {
    if (!m_window || !m_context)
        return;
    // The swap waits for the next frame (or a wait for events): until then the finished frame is still in
    // the back buffer, where a screenshot reads it without a copy of every frame.
    m_framePending = true;
    if (!m_renderedSincePresent)
        return;
    // Set only for a frame that was really drawn, because the gamepads wait for the first flag and
    // the render hook's glFinish depends on the second.
    m_framePresented = true;
    m_frameInFlight = true;
}

void SdlPlatform::ShowPendingFrame() {
    // With nothing pending this is a no-op, so it can be called from several places and one
    // Present still leads to one swap.
    if (!m_framePending || !m_window || !m_context)
        return;
    SDL_GL_SwapWindow(m_window);
    m_framePending = false;
    // After a swap the back buffer's contents are undefined, so ReadFramePixels must draw again
    // before it can read.
    m_renderedSincePresent = false;
}

// Fills rgba with tightly packed rows, top row first, and returns the size through width and
// height. On failure error says why, and rgba is left as it was.
bool SdlPlatform::ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
    if (!m_context) {
        error = "no window is open";
        return false;
    }
    if (!m_renderedSincePresent) {
        if (!m_framePresented) {
            error = "no frame has been rendered yet";
            return false;
        }
        // The last frame is on screen already (the loop waited for events since): draw the scene as it
        // stands again, which is what the window shows while nothing moves.
        RenderFrame();
    }
    // The size it was drawn at: a resize handled since may not have reached the back buffer.
    width = m_frameWidth;
    height = m_frameHeight;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Framebuffer 0 is the window's own; a renderer may have left another one bound for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        error = "reading the frame back failed";
        return false;
    }
    // GL rows start at the bottom; images start at the top. The frame is opaque whatever alpha it holds.
    size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    // Row y comes from row height - 1 - y: in an image 3 rows high, output row 0 is GL row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    // Every fourth byte starting at index 3 is a pixel's alpha.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool SdlPlatform::Screenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadFramePixels(pixels, w, h, error))
        return false;
    // The last argument is the row length in bytes, 4 per pixel without padding. The function
    // returns 0 when the file cannot be written.
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = fmt::format("cannot write the screenshot '{}'", path);
        return false;
    }
    return true;
}

std::string SdlPlatform::ScreenshotToNextFile() {
    namespace fs = std::filesystem;
    const fs::path folder = m_screenshotFolder.empty() ? fs::path(".") : fs::path(m_screenshotFolder);
    auto candidate = [&](int n) { return folder / fmt::format("foamlane-{}.png", n); };
    std::error_code ec;
    // Skips numbers taken by earlier runs, so existing screenshots are not overwritten. With the
    // error code a failed check reads as "does not exist" and ends the loop instead of throwing.
    while (fs::exists(candidate(m_nextScreenshot), ec))
        ++m_nextScreenshot;
    // The number is used up even if the write fails, so the next attempt tries another name.
    const fs::path path = candidate(m_nextScreenshot++);
    std::string error;
    if (!Screenshot(path.string(), error)) {
        Log::Warning("Screenshot failed: {}", error);
        return {};
    }
    return path.string();
}

} // namespace engine
