// The particle effects of the content: foam, sparkles, gem bursts, emoji bursts, toothpaste trails,
// confetti, smell clouds, water splashes and cannon smoke. Each call adds a configured ParticleSystem
// on a new child of `parent` (or on `host` itself for the *On forms) and returns it. One-shot effects
// do not play on creation; trails and ambient effects loop.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace game {

class EffectBuilder {
public:
    // Soap bubbles bursting out of a brushed mouth; `tint` shifts them (white for clean, murky for dirt).
    static engine::ParticleSystem* Foam(engine::Transform* parent, unsigned tint,
                                        const engine::Vector3& at = {});
    // Twinkling stars over clean teeth; loops once played.
    static engine::ParticleSystem* Sparkle(engine::Transform* parent, const engine::Vector3& at = {},
                                           bool loop = true);
    // A fountain of cyan gems.
    static engine::ParticleSystem* GemBurst(engine::Transform* parent, const engine::Vector3& at = {});
    // Happy faces and hearts, or green puke blobs, popping above a head.
    static engine::ParticleSystem* EmojiHappy(engine::Transform* parent, const engine::Vector3& at,
                                              bool hearts);
    static engine::ParticleSystem* EmojiPuke(engine::Transform* parent, const engine::Vector3& at);
    // Toothpaste blobs left on the track behind the brush (world space, looping while played).
    static engine::ParticleSystem* PasteTrailOn(engine::GameObject& host, unsigned color, unsigned accent);
    // Rainbow fever sparks and trail.
    static engine::ParticleSystem* FeverSparks(engine::Transform* parent, const engine::Vector3& at = {});
    static engine::ParticleSystem* FeverTrail(engine::Transform* parent, const engine::Vector3& at = {});
    // Confetti thrown up and raining down.
    static engine::ParticleSystem* ConfettiOn(engine::GameObject& host, float spread);
    // A slow green smell cloud hovering over a heap.
    static engine::ParticleSystem* SmellCloud(engine::Transform* parent, const engine::Vector3& at);
    static engine::ParticleSystem* WaterSplash(engine::Transform* parent, const engine::Vector3& at = {});
    static engine::ParticleSystem* Smoke(engine::Transform* parent, const engine::Vector3& at, unsigned tint);
    static engine::ParticleSystem* Vacuum(engine::Transform* parent, const engine::Vector3& at);
    // A short puff of stars at a pickup.
    static engine::ParticleSystem* Poof(engine::Transform* parent, const engine::Vector3& at, unsigned tint);
};

} // namespace game
