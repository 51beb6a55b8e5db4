// CPU particles drawn as camera-facing billboards.
//
// A system emits `rateOverTime` particles per second plus its `bursts` while it plays, for `duration`
// seconds, then starts over when `loop` is set or stops emitting otherwise. Each particle gets a random
// lifetime, speed, size, rotation and colour from the start ranges; it moves by its velocity, gravity and
// drag; size and colour are scaled from the "start" to the "end" multipliers over its life (colour
// multipliers include alpha, so an end alpha of 0 fades out). Particles live in the emitter's local space
// (they follow it) or in world space (they stay where they were emitted).
//
// Simulation runs in Update (scaled time unless `useUnscaledTime`), so it behaves the same without a GL
// context; headless (HeadlessShortcuts) particles only age, so counts and isPlaying() stay the same
// while nothing is drawn. Play() starts or resumes emitting (and restarts a finished one-shot), Stop() stops
// emitting and lets live particles die (Stop(true) also clears them), Clear() removes live particles, Emit(n)
// spawns n now whether playing or not. isPlaying() is true from Play until Stop, or until a one-shot has
// finished emitting and its last particle died. Emission shape: particles start inside a sphere of
// `shapeRadius` and fly out within `shapeAngle` degrees of local +z (180 = every direction).
// Units: seconds, world units, degrees.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/LiveList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float low, float high) : min(low), max(high) {}
};

struct ColorRange {
    Color min;
    Color max;
    ColorRange() = default;
    ColorRange(const Color& value) : min(value), max(value) {}
    ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

enum class ParticleSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };
// The built-in sprite when no texture is set.
enum class ParticleSprite { SoftCircle, Circle, Star, Square };

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f; // degrees
    Color color;
};

class ParticleSystem : public Behaviour {
public:
    ~ParticleSystem() override;

    // --- emission ---
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float shapeRadius = 0.0f;
    float shapeAngle = 25.0f;

    // --- particles ---
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0.0f};
    ColorRange startColor{Color()};
    float rotationSpeed = 0.0f; // degrees per second
    Vector3 gravity{0.0f};      // world units per second squared, in world space
    float drag = 0.0f;          // velocity lost per second, as a fraction
    float sizeStart = 1.0f;     // size multiplier at birth
    float sizeEnd = 1.0f;       // ... and at death
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 1};
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;

    // --- look ---
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleSprite sprite = ParticleSprite::SoftCircle;
    std::shared_ptr<Texture2D> texture; // overrides `sprite`
    // 0 for random draws from the instance id.
    uint32_t randomSeed = 0;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Advances the simulation by `seconds` (Update calls this).
    void Simulate(float seconds);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    // Particle positions are local to the emitter: multiply by this for world space.
    bool particlesAreLocal() const { return simulationSpace == ParticleSpace::Local; }

    void Awake() override;
    void Update() override;

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<ParticleSystem>;
    size_t m_registrySlot = LiveList<ParticleSystem>::kNotListed;

    // `age` > 0 for particles born part way through a simulation step.
    void Spawn(float age);
    void SpawnUnseen(float age);
    // The two parts of a simulation step: live particles age and move, then new ones are emitted.
    void AgeAndMove(float seconds);
    void AgeOnly(float seconds);
    void EmitOver(float seconds);
    float Random01();
    float Range(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_emitAccumulator = 0.0f;
    size_t m_nextBurst = 0;
    uint32_t m_rng = 0;
};

} // namespace engine
