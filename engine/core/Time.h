// Frame time. Everything is in seconds. Inside a fixed step, DeltaTime() is the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    // Largest frame time the loop accepts; longer stalls are clamped so the game does not jump.
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float GameTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
};

// Splits frames into fixed steps. Frame time is clamped to `maximumDeltaTime` before scaling, so a long
// stall runs a bounded number of steps; a paused game (time scale 0) runs none.
class FrameClock {
public:
    // Returns the number of fixed steps this frame runs.
    int Advance(float scaledDeltaTime, float fixedDeltaTime);
    void Reset() { m_accumulator = 0.0; }

private:
    double m_accumulator = 0.0;
};

} // namespace engine
