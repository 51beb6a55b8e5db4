/*
 * Checks and stores a fixed screen size and frame time, then on each pump hands the size to the
 * input and applies the injected window events.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

bool HeadlessPlatform::Initialize(const PlatformOptions& options, std::string& error) {
    if (options.windowWidth <= 0 || options.windowHeight <= 0) {
        error = "headless: the screen size must be positive";
        return false;
    }
    // The isfinite test is needed for NaN, which would pass the comparison with zero. The members
    // are assigned only after both checks, so a failed call leaves them unchanged.
    if (!std::isfinite(options.headlessFrameTime) || options.headlessFrameTime <= 0.0f) {
        error = "headless: the frame time must be a positive number of seconds";
        return false;
    }
    m_width = options.windowWidth;
    m_height = options.windowHeight;
    m_frameTime = options.headlessFrameTime;
    return true;
}

bool HeadlessPlatform::PumpEvents(Runtime& runtime) {
    runtime.input().SetScreenSize(m_width, m_height);
    m_focus.ApplyInjected(runtime);
    return true;
}

void HeadlessPlatform::WaitForEvents(float timeoutSeconds) {
    // Written as a negated comparison so that a NaN timeout also returns at once instead of
    // reaching sleep_for.
    if (m_focus.HasInjected() || !(timeoutSeconds > 0.0f))
        return;
    std::this_thread::sleep_for(std::chrono::duration<float>(timeoutSeconds));
}

bool HeadlessPlatform::Screenshot(const std::string& path, std::string& error) {
    error = "cannot write '" + path +
            "': the headless platform renders nothing (run with a window, or with "
            "SDL_VIDEODRIVER=offscreen)";
    return false;
}

} // namespace engine
