// The choices of a player profile, layered over the bot (AutoPlayer::profiled): late reactions in the run,
// and on the screens the offers a profile takes before the bot's plain way through. Each offer is decided
// once per level with the profile's own random stream (seeded from the run's seed, apart from the game's
// shared one), so a report repeats for the same seed.
#pragma once

#include "engine/core/Random.h"
#include "game/debug/PlayerProfile.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

class AutoPlayer;

class ProfiledPlay {
public:
    // Frames a late reaction keeps the brush as it was.
    static constexpr int kLateFrames = 18;
    // The most screen visits (a few frames each) the player watches the gauge's cursor before stopping
    // it: about one sweep, so every segment can come up.
    static constexpr int kMaxGaugeWait = 10;

    ProfiledPlay(PlayerProfile profile, uint64_t seed);

    const PlayerProfile& profile() const { return m_profile; }

    // What the brush does this frame when the bot wants `wanted` (press = true).
    bool Brush(bool wanted);
    // Takes one offer or purchase through `bot` when the profile wants it; true when it clicked.
    bool PlayScreens(AutoPlayer& bot);

private:
    // Decided once per level and offer: taken with probability `rate`.
    bool Decide(std::string_view offer, float rate);

    PlayerProfile m_profile;
    engine::Random m_random;
    bool m_brush = false;
    int m_lateFrames = 0;
    std::map<std::string, bool, std::less<>> m_decisions;
    int32_t m_decisionLevel = -1;
    // Looks at the sweeping gauge before stopping it: this many more screen visits.
    int m_gaugeWait = 0;
};

} // namespace game
