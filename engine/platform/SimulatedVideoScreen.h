// The full-screen view of a simulated rewarded video: a dark page over everything (it takes every touch),
// a big "AD", a countdown in whole seconds and a close button. Watching to the end of the countdown
// ends the video with Rewarded; the close button (or Close()) ends it early with Failed. The end
// callback runs exactly once; the view then destroys its object (at the end of the frame).
//
// The countdown runs on unscaled frame time, so pausing game time does not stop it. The view is a root
// object that survives scene loads; it brings an event system along when the scene has none.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/RewardedVideos.h"

#include <functional>

namespace engine {

class Text;

class SimulatedVideoScreen final : public Behaviour {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr const char* kCloseButtonName = "SimulatedVideoScreen_closeButton";

    // Builds and shows the view for a video of `seconds`.
    static SimulatedVideoScreen* Create(float seconds, RewardedVideos::EndCallback onEnd);

    float secondsLeft() const { return m_secondsLeft; }
    bool ended() const { return m_ended; }
    // Ends the video now with `result` (nothing when it has already ended).
    void End(RewardedVideoResult result);
    // The close button's action: End(Failed).
    void Close() { End(RewardedVideoResult::Failed); }
    // Forgets the end callback (its owner is going away) without ending the video.
    void Detach() { m_onEnd = nullptr; }

    void Update() override;

private:
    void ShowCountdown();

    RewardedVideos::EndCallback m_onEnd;
    float m_secondsLeft = 0.0f;
    bool m_ended = false;
    Text* m_countdown = nullptr;
};

} // namespace engine
