// Haptics on the desktop: each preset plays as a short rumble pattern (steps of low- and high-frequency
// motor strength, 0..1, each held for a number of seconds) on every game controller that is open.
//
// Play() (called through Haptics::Play on the game thread) queues the preset's pattern; Update(), once a
// frame with real (unscaled) seconds, starts each step when its time comes. A preset played while
// another runs waits its turn; the queue holds a few patterns and drops the oldest waiting one when full.
// With no controller open nothing is felt, but patterns still advance.
//
// Controllers are opened by the platform (for input); this only borrows the open ones. The motor output
// goes to a sink, SDL's controllers by default; tests pass their own. Typical set-up, keeping a pointer
// for the frame loop:
//     auto rumble = std::make_unique<GamepadRumble>();
//     GamepadRumble* frameRumble = rumble.get();
//     Haptics::SetBackend(std::move(rumble));
//     ... every frame: frameRumble->Update(unscaledDeltaTime);
#pragma once

#include "engine/platform/Haptics.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>

namespace engine {

struct RumbleStep {
    float low = 0.0f;  // large, low-frequency motor, 0..1
    float high = 0.0f; // small, high-frequency motor, 0..1
    float seconds = 0.0f;
};

class GamepadRumble : public HapticsBackend {
public:
    // Sets both motors (0..1) for up to `milliseconds`; all zero stops them.
    using Sink = std::function<void(float low, float high, int milliseconds)>;

    static constexpr size_t kQueueCapacity = 4;

    // Rumbles every open SDL game controller.
    GamepadRumble();
    explicit GamepadRumble(Sink sink);
    ~GamepadRumble() override;

    void Play(HapticPreset preset) override;
    void Update(float unscaledDeltaTime);
    // Stops the motors and forgets every queued pattern.
    void Stop();

    bool isPlaying() const { return m_current != nullptr; }
    size_t queuedCount() const { return m_queued; }

    // The steps a preset plays.
    static std::span<const RumbleStep> Pattern(HapticPreset preset);

private:
    // Takes the next queued pattern as the current one; false (and nothing current) when none waits.
    bool PopPattern();
    void StartNextPattern();
    void StartStep();

    Sink m_sink;
    std::array<HapticPreset, kQueueCapacity> m_queue{};
    size_t m_queueFront = 0;
    size_t m_queued = 0;
    std::span<const RumbleStep> m_pattern;
    const RumbleStep* m_current = nullptr;
    float m_stepRemaining = 0.0f;
};

} // namespace engine
