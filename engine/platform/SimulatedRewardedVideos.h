// Rewarded videos on the desktop: a simulated video source. A video is ready a short load after start-up
// and after each video; showing one puts a SimulatedVideoScreen over everything for a few seconds.
//
// Switches (the command line's --ads and the automation protocol's `ads` command):
//   fill     whether the source has videos at all. Off: never ready. Turning it on makes a video ready
//            at once.
//   network  the device's reachability, reported by HasNetwork (the game requires it to show one).
// Times are seconds of real time read from `now` (default: the current runtime's real time since
// start-up), so a headless run repeats exactly.
#pragma once

#include "engine/core/Handle.h"
#include "engine/platform/RewardedVideos.h"

#include <functional>
#include <string>

namespace engine {

class SimulatedVideoScreen;

class SimulatedRewardedVideos final : public RewardedVideos {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kVideoSeconds = 5.0f;
    using TimeSource = std::function<double()>;

    explicit SimulatedRewardedVideos(bool fill = true, TimeSource now = {});
    ~SimulatedRewardedVideos() override;
    SimulatedRewardedVideos(const SimulatedRewardedVideos&) = delete;
    SimulatedRewardedVideos& operator=(const SimulatedRewardedVideos&) = delete;

    bool IsReady() const override;
    bool HasNetwork() const override { return m_network; }
    bool IsShowing() const override;
    bool Show(const std::string& placement, EndCallback onEnd) override;

    void SetFill(bool fill);
    bool fill() const { return m_fill; }
    void SetNetwork(bool network) { m_network = network; }
    // Ends the video on screen as if watched to the end (Rewarded) or closed (Failed). False when none.
    bool EndVideo(RewardedVideoResult result);

    // The view of the video on screen, or null.
    SimulatedVideoScreen* screen() const { return m_screen.Get(); }
    const std::string& lastPlacement() const { return m_lastPlacement; }
    int shownCount() const { return m_shownCount; }

private:
    double Now() const;
    void OnVideoEnd(RewardedVideoResult result);

    TimeSource m_now;
    bool m_fill;
    bool m_network = true;
    double m_readyAt = 0.0;
    bool m_showing = false;
    EndCallback m_onEnd;
    Handle<SimulatedVideoScreen> m_screen;
    std::string m_lastPlacement;
    int m_shownCount = 0;
};

} // namespace engine
