#include "engine/render/ParticleSystem.h"

#include "engine/core/HeadlessShortcuts.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Get().particleSystems().Remove(this);
}

void ParticleSystem::OnBecameLive() {
    Behaviour::OnBecameLive();
    RenderRegistry::Get().particleSystems().Add(this);
}

void ParticleSystem::OnBecameDormant() {
    RenderRegistry::Get().particleSystems().Remove(this);
    Behaviour::OnBecameDormant();
}

void ParticleSystem::Awake() {
    uint32_t seed = randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID() * 2654435761u);
    m_rng = seed ? seed : 0x9e3779b9u;
    if (playOnAwake)
        Play();
}

void ParticleSystem::Update() {
    // Stopped and empty: a step would change nothing until Play or Emit.
    if (!m_playing && !m_emitting && m_particles.empty()) {
        SetUpdatePaused(true);
        return;
    }
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and keeps the game's shared random sequence untouched by effects.
    if (m_rng == 0)
        m_rng = 0x9e3779b9u;
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return static_cast<float>(m_rng >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::Play() {
    if (!m_playing || !m_emitting) {
        m_time = 0.0f;
        m_nextBurst = 0;
        m_emitAccumulator = 0.0f;
    }
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    m_playing = true;
    m_emitting = true;
    SetUpdatePaused(false);
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    SetUpdatePaused(false);
    for (int i = 0; i < count; ++i)
        Spawn(0.0f);
}

// Headless: the same random draws in the same order as Spawn, keeping only what decides when the
// particle dies.
void ParticleSystem::SpawnUnseen(float age) {
    if (shapeRadius > 0.0f)
        for (int i = 0; i < 3; ++i)
            Random01();
    Random01();
    Random01();
    Range(startSpeed);
    Particle p;
    p.lifetime = std::max(Range(startLifetime), 1e-3f);
    if (age >= p.lifetime)
        return;
    p.age = age;
    Range(startSize);
    Range(startRotation);
    Random01();
    m_particles.push_back(p);
}

void ParticleSystem::Spawn(float age) {
    if (static_cast<int>(m_particles.size()) >= maxParticles)
        return;
    if (HeadlessShortcuts::enabled()) {
        SpawnUnseen(age);
        return;
    }
    Particle p;
    // Start point: uniform inside the sphere of shapeRadius.
    Vector3 offset(0.0f);
    if (shapeRadius > 0.0f) {
        float u = Random01() * 2.0f - 1.0f, phi = Random01() * 2.0f * math::kPi;
        float r = shapeRadius * std::cbrt(Random01());
        float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
        offset = r * Vector3(s * std::cos(phi), s * std::sin(phi), u);
    }
    // Direction: uniform over the cap within shapeAngle of +z.
    float angle = std::clamp(shapeAngle, 0.0f, 180.0f) * math::kDeg2Rad;
    float cosTheta = 1.0f - Random01() * (1.0f - std::cos(angle));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Random01() * 2.0f * math::kPi;
    Vector3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

    p.position = offset;
    p.velocity = direction * Range(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    p.lifetime = std::max(Range(startLifetime), 1e-3f);
    // Born and already gone within one long step.
    if (age >= p.lifetime)
        return;
    p.age = age;
    p.position += p.velocity * age;
    p.size = Range(startSize);
    p.rotation = Range(startRotation);
    p.color = Color::Lerp(startColor.min, startColor.max, Random01());
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;

    // Age and move what is alive first, so particles born this step start at age 0.
    if (HeadlessShortcuts::enabled())
        AgeOnly(seconds);
    else
        AgeAndMove(seconds);
    EmitOver(seconds);

    if (m_playing && !m_emitting && m_particles.empty())
        m_playing = false;
}

// Nothing is drawn: particles age and die as in AgeAndMove (same sums, same removal order), for the
// count and the end of play.
void ParticleSystem::AgeOnly(float seconds) {
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime - 1e-5f) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        ++i;
    }
}

void ParticleSystem::AgeAndMove(float seconds) {
    Vector3 g = gravity;
    if (simulationSpace == ParticleSpace::Local && g != Vector3(0.0f))
        g = transform().InverseTransformDirection(g);
    float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += seconds;
        // A hair of slack so a lifetime of whole frames ends on its last frame despite float sums.
        if (p.age >= p.lifetime - 1e-5f) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += rotationSpeed * seconds;
        ++i;
    }
}

void ParticleSystem::EmitOver(float seconds) {
    if (m_emitting) {
        float cycle = std::max(duration, 1e-3f);
        float remaining = seconds;
        while (remaining > 0.0f && m_emitting) {
            float step = std::min(remaining, cycle - m_time);
            float end = m_time + step;
            // Each particle is born at its moment inside the step and has aged for the rest of `seconds`.
            while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time < end + 1e-6f &&
                   bursts[m_nextBurst].time <= cycle) {
                float bornAge = remaining - std::max(bursts[m_nextBurst].time - m_time, 0.0f);
                for (int k = 0; k < bursts[m_nextBurst].count; ++k)
                    Spawn(bornAge);
                ++m_nextBurst;
            }
            float before = m_emitAccumulator;
            m_emitAccumulator += rateOverTime * step;
            int whole = static_cast<int>(m_emitAccumulator);
            m_emitAccumulator -= static_cast<float>(whole);
            for (int k = 0; k < whole; ++k) {
                // Birth k happens when the accumulator crosses k + 1.
                float at = rateOverTime > 0.0f ? (static_cast<float>(k + 1) - before) / rateOverTime : 0.0f;
                Spawn(std::max(remaining - at, 0.0f));
            }
            m_time = end;
            remaining -= step;
            if (m_time >= cycle - 1e-6f) {
                if (loop) {
                    m_time = 0.0f;
                    m_nextBurst = 0;
                } else {
                    m_emitting = false;
                }
            }
        }
    }
}

} // namespace engine
