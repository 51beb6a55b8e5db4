// A bot that plays the run and the finisher by feeding the engine's input, as a player's finger would:
// during the run it presses over heads it can brush correctly and lifts over the others, over tongues
// and over the bars a lowered brush would hit; in the finisher it taps the cannon, rubs the teeth or
// steers the water jet. With `playScreens` it also takes the plainest way through the screens around
// a run (play on the home screen, plain collect on the win panel).
//
// It lives on its own object that survives scene loads (Ensure creates it on first use; a Singleton, so
// a second bot destroys itself) and decides once per frame in Update; what it feeds takes effect in the
// next frame. It reads the game through its singletons only and never changes game state directly.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Input;
} // namespace engine

namespace game {

class Finisher;
class FinisherTooth;
class GpeElement;
class Level;
class ProfiledPlay;

class AutoPlayer : public Singleton<AutoPlayer> {
public:
    // The bot, created on first use.
    static AutoPlayer& Ensure();

    // Plays while set; switching off lifts the finger and centres the stick.
    void SetPlaying(bool playing);
    bool playing() const { return m_playing; }
    // Also clicks through the home screen and the win panel, and buys from the shop whenever the balance
    // covers a random purchase that is left.
    bool playScreens = false;
    // A player profile's choices over the plain ones (late reactions, offers taken, upgrades bought);
    // null for the plain bot. Not owned.
    ProfiledPlay* profiled = nullptr;

    // Seconds the bot looks ahead of the brush when it decides to press or lift (the brush needs a
    // moment to come down or up).
    float leadTime = 0.22f;

    void Update() override;

    // What the bot would do with the brush now (exposed for tests): true = press.
    bool WantsBrushDown() const;

private:
    friend class ProfiledPlay;

    void PlayRun();
    void PlayFinisher();
    void PlayCannon(Finisher& finisher);
    void PlayScratch(Finisher& finisher);
    void PlayWasher(Finisher& finisher);
    void PlayScreens();
    // True when the bot acted on the shop (or waits on it).
    bool PlayShop();
    // A daily mission or the chest is there to claim.
    bool MissionsToClaim() const;

    // Finger 0 as the bot holds it (window pixels, origin bottom-left).
    void Press(engine::Vector2 position);
    void MoveTo(engine::Vector2 position);
    void Release();
    void Tap(engine::Vector2 position);
    bool ClickButton(std::string_view name);
    void SetStick(float horizontal, float vertical);

    const std::vector<engine::Handle<GpeElement>>& Elements(Level& level) const;
    FinisherTooth* NextDirtyTooth(Finisher& finisher) const;
    engine::Vector2 ScreenCentre() const;

    bool m_playing = false;
    bool m_fingerDown = false;
    // A tap pressed last frame, to be released this frame.
    bool m_tapPending = false;
    engine::Vector2 m_fingerPosition{0.0f};
    engine::Vector2 m_stick{0.0f};
    int m_frame = 0;
    int m_screenCooldown = 0;

    // Weak references: levels and their elements are destroyed and rebuilt under the bot.
    mutable engine::Handle<Level> m_elementsLevel;
    mutable std::vector<engine::Handle<GpeElement>> m_elements;
    engine::Handle<FinisherTooth> m_rubbedTooth;
};

} // namespace game
