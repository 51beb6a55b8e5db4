/*
 * Simulates one rewarded video at a time, as a small state machine driven by the clock. Show
 * checks that a video is ready, keeps the caller's callback and builds a view. The view reports
 * its result to OnVideoEnd, which starts the next load and passes the result on. EndVideo takes
 * the same path by ending the view itself.
 */
#include "engine/platform/SimulatedRewardedVideos.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedVideoScreen.h"

namespace engine {

SimulatedRewardedVideos::SimulatedRewardedVideos(bool fill, TimeSource now)
    : m_now(std::move(now)), m_fill(fill) {
    m_readyAt = Now() + kLoadSeconds;
}

// The view belongs to its own game object and can outlive this one, and its callback captures
// `this`, so the callback is dropped here.
SimulatedRewardedVideos::~SimulatedRewardedVideos() {
    if (SimulatedVideoScreen* view = m_screen.Get())
        view->Detach();
}

double SimulatedRewardedVideos::Now() const {
    if (m_now)
        return m_now();
    return Runtime::HasCurrent() ? Runtime::Current().time().realtimeSinceStartup : 0.0;
}

bool SimulatedRewardedVideos::IsReady() const {
    return m_fill && !m_showing && Now() >= m_readyAt;
}

bool SimulatedRewardedVideos::IsShowing() const {
    return m_showing;
}

void SimulatedRewardedVideos::SetFill(bool fill) {
    // Only a change from off to on skips the load. Turning fill on again while it is on leaves a
    // running load alone.
    if (fill && !m_fill)
        m_readyAt = Now();
    m_fill = fill;
}

bool SimulatedRewardedVideos::Show(const std::string& placement, EndCallback onEnd) {
    if (!IsReady() || !m_network) {
        Log::Info("Rewarded video for placement '{}' not shown: {}", placement,
                  m_showing ? "one is showing" : (m_network ? "none ready" : "no network"));
        return false;
    }
    m_showing = true;
    m_onEnd = std::move(onEnd);
    m_lastPlacement = placement;
    ++m_shownCount;
    SimulatedVideoScreen* view = SimulatedVideoScreen::Create(
        kVideoSeconds, [this](RewardedVideoResult result) { OnVideoEnd(result); });
    m_screen = Handle<SimulatedVideoScreen>(view);
    return true;
}

bool SimulatedRewardedVideos::EndVideo(RewardedVideoResult result) {
    SimulatedVideoScreen* view = m_screen.Get();
    if (!m_showing || !view || view->ended())
        return false;
    view->End(result);
    return true;
}

void SimulatedRewardedVideos::OnVideoEnd(RewardedVideoResult result) {
    m_showing = false;
    m_readyAt = Now() + kLoadSeconds;
    // The state is reset and the callback moved out before it runs, so a callback that calls back
    // into this object finds no video showing.
    EndCallback onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (onEnd)
        onEnd(result);
}

} // namespace engine
