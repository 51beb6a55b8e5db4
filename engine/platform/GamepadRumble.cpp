/*
 * Plays haptic presets as timed motor steps. Play puts presets in a small ring buffer, and Update
 * counts down the current step, moving through the pattern and then on to the next queued one.
 * `m_current` points into the pattern being played and is null exactly when nothing plays, which
 * the other methods rely on. Motor changes go out through the sink, and an empty sink is skipped
 * while the timing runs on.
 */
#include "engine/platform/GamepadRumble.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Each step is held a little longer on the motors than planned, so a late frame never leaves a gap
// between steps; the next step (or the final stop) replaces it on time.
constexpr int kSlackMilliseconds = 50;

constexpr RumbleStep kSelection[] = {{0.0f, 0.25f, 0.03f}};
// The all-zero step is a pause with its own time: it keeps the two pulses apart.
constexpr RumbleStep kSuccess[] = {{0.1f, 0.4f, 0.06f}, {0.0f, 0.0f, 0.07f}, {0.15f, 0.55f, 0.08f}};
constexpr RumbleStep kFailure[] = {{0.55f, 0.2f, 0.09f},
                                   {0.0f, 0.0f, 0.06f},
                                   {0.55f, 0.2f, 0.09f},
                                   {0.0f, 0.0f, 0.06f},
                                   {0.6f, 0.25f, 0.12f}};
constexpr RumbleStep kLightImpact[] = {{0.15f, 0.35f, 0.05f}};
constexpr RumbleStep kMediumImpact[] = {{0.4f, 0.5f, 0.08f}};
constexpr RumbleStep kRigidImpact[] = {{0.2f, 0.9f, 0.04f}};
constexpr RumbleStep kHeavyImpact[] = {{1.0f, 0.6f, 0.25f}};

// Clamping first keeps the result within 16 bits; 0.25 becomes 16384.
uint16_t MotorLevel(float strength) {
    return static_cast<uint16_t>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

// Every controller someone has opened gets the same rumble.
void RumbleOpenControllers(float low, float high, int milliseconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        // SDL returns null for a controller nobody has opened, so those are passed over.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (controller != nullptr)
            SDL_GameControllerRumble(controller, MotorLevel(low), MotorLevel(high),
                                     static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

} // namespace

GamepadRumble::GamepadRumble() : m_sink(&RumbleOpenControllers) {}

GamepadRumble::GamepadRumble(Sink sink) : m_sink(std::move(sink)) {}

// Silences the motors only if a pattern is still running; otherwise they have already been told to
// stop.
GamepadRumble::~GamepadRumble() {
    if (m_current != nullptr && m_sink)
        m_sink(0.0f, 0.0f, 0);
}

// The spans refer to constant arrays that live as long as the program, so `m_current` may point
// into them. A value outside the enum gives an empty span, which PopPattern skips.
std::span<const RumbleStep> GamepadRumble::Pattern(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return kSelection;
    case HapticPreset::Success:
        return kSuccess;
    case HapticPreset::Failure:
        return kFailure;
    case HapticPreset::LightImpact:
        return kLightImpact;
    case HapticPreset::MediumImpact:
        return kMediumImpact;
    case HapticPreset::RigidImpact:
        return kRigidImpact;
    case HapticPreset::HeavyImpact:
        return kHeavyImpact;
    }
    return {};
}

void GamepadRumble::Play(HapticPreset preset) {
    // When full, the front moves on by one, dropping the oldest waiting preset. The one playing
    // has already left the queue and is not cut off.
    if (m_queued == kQueueCapacity) {
        m_queueFront = (m_queueFront + 1) % kQueueCapacity;
        --m_queued;
    }
    m_queue[(m_queueFront + m_queued) % kQueueCapacity] = preset;
    ++m_queued;
    if (m_current == nullptr)
        StartNextPattern();
}

void GamepadRumble::Update(float unscaledDeltaTime) {
    // Written as a negated comparison so that a NaN delta is rejected along with zero and negative
    // ones.
    if (m_current == nullptr || !(unscaledDeltaTime > 0.0f))
        return;
    m_stepRemaining -= unscaledDeltaTime;
    bool moved = false;
    // A long frame may pass several steps; only the one it lands in reaches the motors.
    while (m_current != nullptr && m_stepRemaining <= 0.0f) {
        // Time past the end of a step is taken from the next, even across patterns. With Success
        // just started, a 0.1 s frame overshoots the 0.06 s step by 0.04 s and lands in the pause
        // with 0.03 s left.
        const float overshoot = -m_stepRemaining;
        ++m_current;
        if (m_current == m_pattern.data() + m_pattern.size() && !PopPattern())
            break;
        m_stepRemaining = m_current->seconds - overshoot;
        moved = true;
    }
    if (m_current == nullptr) {
        if (m_sink)
            m_sink(0.0f, 0.0f, 0);
    } else if (moved) {
        StartStep();
    }
}

void GamepadRumble::Stop() {
    const bool wasPlaying = m_current != nullptr;
    m_current = nullptr;
    m_pattern = {};
    m_queued = 0;
    m_queueFront = 0;
    if (wasPlaying && m_sink)
        m_sink(0.0f, 0.0f, 0);
}

// Clears the current pattern first, so a false result leaves nothing playing.
bool GamepadRumble::PopPattern() {
    m_current = nullptr;
    m_pattern = {};
    while (m_current == nullptr && m_queued > 0) {
        m_pattern = Pattern(m_queue[m_queueFront]);
        m_queueFront = (m_queueFront + 1) % kQueueCapacity;
        --m_queued;
        m_current = m_pattern.empty() ? nullptr : m_pattern.data();
    }
    return m_current != nullptr;
}

void GamepadRumble::StartNextPattern() {
    if (!PopPattern())
        return;
    m_stepRemaining = m_current->seconds;
    StartStep();
}

// Sends the time left, not the planned length, so a step entered late is held for less: 0.03 s
// left gives 30 + 50 = 80 ms.
void GamepadRumble::StartStep() {
    if (m_sink)
        m_sink(m_current->low, m_current->high,
               static_cast<int>(std::lround(std::max(m_stepRemaining, 0.0f) * 1000.0f)) + kSlackMilliseconds);
}

} // namespace engine
