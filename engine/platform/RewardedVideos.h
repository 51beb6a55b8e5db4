// Rewarded videos: the advertising side of the platform. A video can be shown when the source reports
// one ready and the device has network; Show plays it and reports, once, whether it was watched to the
// reward (Rewarded) or ended early (Failed).
//
// Contract:
// - IsReady / HasNetwork are cheap queries, polled (the game checks them once a second).
// - Show returns false, and never calls back, when no video can be shown now (not ready, no network,
//   one already showing). Otherwise it returns true and calls `onEnd` exactly once, on the game thread,
//   when the video ends; the source loads the next video after that.
// - A source is owned by whoever created it and must outlive the videos it shows.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class RewardedVideoResult { Rewarded, Failed };

class RewardedVideos {
public:
    using EndCallback = std::function<void(RewardedVideoResult)>;

    virtual ~RewardedVideos() = default;

    virtual bool IsReady() const = 0;
    virtual bool HasNetwork() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool Show(const std::string& placement, EndCallback onEnd) = 0;
};

} // namespace engine
