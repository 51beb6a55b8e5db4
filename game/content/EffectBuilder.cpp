/*
 * Creates the game's particle effects in code: each function adds a ParticleSystem to a node, sets
 * its emission, motion, colours and sprite, and returns it. Most start from OneShot, which makes a
 * system that neither loops nor starts by itself, and then override what differs. PasteTrailOn and
 * ConfettiOn attach to an object the caller already has instead of making a child node. Apart from
 * Vacuum and SmellCloud, the effects have playOnAwake off, looping ones included, so the caller
 * must keep the returned pointer or find the component in order to play them.
 */
#include "game/content/EffectBuilder.h"

#include "game/content/ModelKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ParticleSystem;

// The continuous rate is zero, so a system made here emits nothing until the caller adds bursts or
// sets a rate. Callers change fields after this returns; their values must come later to win over
// these defaults.
ParticleSystem* OneShot(engine::Transform* parent, const char* name, const engine::Vector3& at) {
    engine::GameObject* object = ModelKit::Node(name, parent, at);
    ParticleSystem* ps = object->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->duration = 1.0f;
    return ps;
}

Color Hex(unsigned hex, float alpha = 1.0f) {
    return Color::FromHex(hex, alpha);
}

} // namespace

ParticleSystem* EffectBuilder::Foam(engine::Transform* parent, unsigned tint, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "FoamFx", at);
    // Two bursts, 26 particles at once and 14 more after 0.15 seconds, make the foam swell instead
    // of appearing in one pop.
    ps->bursts = {{0.0f, 26}, {0.15f, 14}};
    ps->shapeRadius = 0.5f;
    ps->shapeAngle = 70.0f;
    ps->startLifetime = {0.7f, 1.3f};
    ps->startSpeed = {1.0f, 2.6f};
    ps->startSize = {0.18f, 0.42f};
    ps->startColor = {Hex(0xffffff), Hex(tint)};
    ps->gravity = {0, -1.5f, 0};
    ps->drag = 1.5f;
    ps->sizeStart = 0.6f;
    ps->sizeEnd = 1.3f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = engine::ParticleSprite::Circle;
    // A turn of -90 degrees about x points the node's local +z straight up, so the spray rises
    // first and gravity then pulls it back. The same turn is used by the other rising effects
    // below.
    ps->transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

// With loop the system adds 5 particles a second to the burst of 6; without it the burst is all
// there is. Looping does not make it start by itself, since playOnAwake stays off.
ParticleSystem* EffectBuilder::Sparkle(engine::Transform* parent, const engine::Vector3& at, bool loop) {
    ParticleSystem* ps = OneShot(parent, "SparkleFx", at);
    ps->loop = loop;
    ps->duration = 1.5f;
    ps->rateOverTime = loop ? 5.0f : 0.0f;
    ps->bursts = {{0.0f, 6}};
    ps->shapeRadius = 0.55f;
    ps->shapeAngle = 180.0f;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.1f, 0.4f};
    ps->startSize = {0.2f, 0.38f};
    ps->startColor = {Hex(0xffffff), Hex(0xfff3a0)};
    ps->sizeStart = 0.2f;
    ps->sizeEnd = 1.0f;
    ps->rotationSpeed = 90.0f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->blend = engine::ParticleBlend::Additive;
    ps->sprite = engine::ParticleSprite::Star;
    return ps;
}

ParticleSystem* EffectBuilder::GemBurst(engine::Transform* parent, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "GemFx", at);
    ps->bursts = {{0.0f, 10}};
    ps->shapeAngle = 35.0f;
    ps->startLifetime = {0.8f, 1.1f};
    // Against a gravity of 9, a gem launched straight up at 3.5 to 5.5 is back at its starting
    // height after about 0.8 to 1.2 seconds. The lifetime of 0.8 to 1.1 matches that, so gems
    // vanish near the end of their fall; change speed, gravity and lifetime together.
    ps->startSpeed = {3.5f, 5.5f};
    ps->startSize = {0.22f, 0.32f};
    // Both ends of the range are 45, so every square is turned onto its corner and reads as a
    // diamond.
    ps->startRotation = {45.0f, 45.0f};
    ps->startColor = {Hex(0x5ee7ff), Hex(0x9af6ff)};
    ps->gravity = {0, -9.0f, 0};
    ps->colorEnd = {1, 1, 1, 0.6f};
    ps->sprite = engine::ParticleSprite::Square;
    ps->transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

// The flag picks a whole variant: five small pink star sprites for hearts, or three larger yellow
// circles. It also changes the node's name, so code that looks the node up by name must expect
// both.
ParticleSystem* EffectBuilder::EmojiHappy(engine::Transform* parent, const engine::Vector3& at, bool hearts) {
    ParticleSystem* ps = OneShot(parent, hearts ? "EmojiHearts" : "EmojiSmile", at);
    ps->bursts = {{0.0f, hearts ? 5 : 3}};
    ps->shapeRadius = 0.4f;
    ps->shapeAngle = 40.0f;
    ps->startLifetime = {0.8f, 1.0f};
    ps->startSpeed = {1.2f, 2.2f};
    ps->startSize = hearts ? engine::FloatRange{0.35f, 0.5f} : engine::FloatRange{0.6f, 0.75f};
    ps->startColor = hearts ? engine::ColorRange{Hex(0xff5fa2), Hex(0xff8fc7)}
                            : engine::ColorRange{Hex(0xffd93b), Hex(0xffe873)};
    ps->drag = 1.2f;
    ps->sizeStart = 0.4f;
    ps->sizeEnd = 1.1f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = hearts ? engine::ParticleSprite::Star : engine::ParticleSprite::Circle;
    ps->transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

ParticleSystem* EffectBuilder::EmojiPuke(engine::Transform* parent, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "EmojiPuke", at);
    ps->bursts = {{0.0f, 14}};
    ps->shapeRadius = 0.2f;
    ps->shapeAngle = 30.0f;
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSpeed = {2.5f, 4.0f};
    ps->startSize = {0.2f, 0.4f};
    ps->startColor = {Hex(0x8fd14f), Hex(0xb5e35a)};
    ps->gravity = {0, -8.0f, 0};
    ps->colorEnd = {1, 1, 1, 0.3f};
    ps->sprite = engine::ParticleSprite::Circle;
    // Tilting by 70 instead of 90 degrees leaves part of the direction along the parent's +z, so
    // the stream arcs forward instead of going straight up.
    ps->transform().SetLocalEulerAngles({-70, 0, 0});
    return ps;
}

// Adds the system to host itself and leaves its transform alone, so the trail comes from wherever
// host is. At 28 particles a second living 1.2 to 1.6 seconds, about 34 to 45 are alive at once.
ParticleSystem* EffectBuilder::PasteTrailOn(engine::GameObject& host, unsigned color, unsigned accent) {
    ParticleSystem* ps = host.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->playOnAwake = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 28.0f;
    ps->shapeRadius = 0.12f;
    ps->shapeAngle = 20.0f;
    ps->startLifetime = {1.2f, 1.6f};
    ps->startSpeed = {0.0f, 0.3f};
    ps->startSize = {0.22f, 0.34f};
    ps->startColor = {Hex(color), Hex(accent)};
    ps->gravity = {0, -2.0f, 0};
    ps->sizeStart = 1.0f;
    ps->sizeEnd = 0.3f;
    ps->colorEnd = {1, 1, 1, 0};
    // Particles are simulated in world space, so those already emitted stay behind as the host
    // moves. In local space they would travel with it and leave no trail.
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->sprite = engine::ParticleSprite::Circle;
    return ps;
}

ParticleSystem* EffectBuilder::FeverSparks(engine::Transform* parent, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "FeverSparks", at);
    // Turns the one-shot defaults into a steady stream; there are no bursts, so the rate alone
    // feeds it.
    ps->loop = true;
    ps->rateOverTime = 30.0f;
    ps->shapeRadius = 0.7f;
    ps->shapeAngle = 180.0f;
    ps->startLifetime = {0.4f, 0.8f};
    ps->startSpeed = {0.5f, 1.5f};
    ps->startSize = {0.15f, 0.3f};
    ps->startColor = {Hex(0xff7ad9), Hex(0x7afff0)};
    ps->colorEnd = {1, 1, 1, 0};
    ps->rotationSpeed = 180.0f;
    ps->blend = engine::ParticleBlend::Additive;
    ps->sprite = engine::ParticleSprite::Star;
    return ps;
}

ParticleSystem* EffectBuilder::FeverTrail(engine::Transform* parent, const engine::Vector3& at) {
    engine::GameObject* object = ModelKit::Node("FeverTrailFx", parent, at);
    // Reuses the paste trail on a node of its own and then overrides rate, blend, sprite and size.
    // Lifetime, gravity, fade and world space are inherited, so tuning PasteTrailOn changes this
    // trail too.
    ParticleSystem* ps = PasteTrailOn(*object, 0xff9be8, 0x9bf6ff);
    ps->rateOverTime = 45.0f;
    ps->blend = engine::ParticleBlend::Additive;
    ps->sprite = engine::ParticleSprite::Star;
    ps->startSize = {0.25f, 0.45f};
    return ps;
}

// Repeats the one-shot settings because OneShot would create a new node. spread is the radius of
// the area the 140 pieces start from, 90 at once and 50 a quarter second later.
ParticleSystem* EffectBuilder::ConfettiOn(engine::GameObject& host, float spread) {
    ParticleSystem* ps = host.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 90}, {0.25f, 50}};
    ps->shapeRadius = spread;
    ps->shapeAngle = 45.0f;
    ps->startLifetime = {1.6f, 2.4f};
    ps->startSpeed = {6.0f, 11.0f};
    ps->startSize = {0.18f, 0.32f};
    ps->startRotation = {0.0f, 360.0f};
    ps->rotationSpeed = 240.0f;
    ps->startColor = {Hex(0xff6fb5), Hex(0x6fe0ff)};
    ps->gravity = {0, -9.0f, 0};
    ps->drag = 0.8f;
    ps->colorEnd = {1, 1, 0.6f, 0.0f};
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->sprite = engine::ParticleSprite::Square;
    // This overwrites the host's own rotation, and its children turn with it. Use a host that
    // serves only as the emitter.
    host.transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

ParticleSystem* EffectBuilder::SmellCloud(engine::Transform* parent, const engine::Vector3& at) {
    engine::GameObject* object = ModelKit::Node("SmellFx", parent, at);
    // Made without OneShot, so playOnAwake, duration and the other fields not set here keep
    // ParticleSystem's own defaults.
    ParticleSystem* ps = object->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 5.0f;
    ps->shapeRadius = 0.35f;
    ps->shapeAngle = 15.0f;
    ps->startLifetime = {1.4f, 2.0f};
    ps->startSpeed = {0.3f, 0.6f};
    ps->startSize = {0.35f, 0.55f};
    // The particles start at an alpha of 0.7 and grow to 1.6 times their size while they fade, so
    // the cloud thins out as it spreads.
    ps->startColor = {Hex(0x9ad94a, 0.7f), Hex(0xc3ea6a, 0.7f)};
    ps->sizeStart = 0.5f;
    ps->sizeEnd = 1.6f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = engine::ParticleSprite::SoftCircle;
    object->transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

ParticleSystem* EffectBuilder::WaterSplash(engine::Transform* parent, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "WaterHitFx", at);
    ps->loop = true;
    ps->rateOverTime = 40.0f;
    ps->shapeAngle = 60.0f;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {2.0f, 4.0f};
    ps->startSize = {0.12f, 0.25f};
    ps->startColor = {Hex(0xbdf1ff), Hex(0xffffff)};
    ps->gravity = {0, -9.0f, 0};
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = engine::ParticleSprite::Circle;
    // World space lets drops already in the air fall on their own path when the emitter moves. No
    // rotation is set, so the spray's direction follows the parent.
    ps->simulationSpace = engine::ParticleSpace::World;
    return ps;
}

ParticleSystem* EffectBuilder::Smoke(engine::Transform* parent, const engine::Vector3& at, unsigned tint) {
    ParticleSystem* ps = OneShot(parent, "SmokeFx", at);
    ps->bursts = {{0.0f, 24}};
    ps->shapeRadius = 0.2f;
    ps->shapeAngle = 25.0f;
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {2.0f, 5.0f};
    ps->startSize = {0.4f, 0.7f};
    ps->startColor = {Hex(0xffffff, 0.9f), Hex(tint, 0.9f)};
    // Strong drag stops the fast puffs soon after the start, while they grow from 0.5 to 2 times
    // their size: a quick jet that turns into a lingering cloud.
    ps->drag = 2.5f;
    ps->sizeStart = 0.5f;
    ps->sizeEnd = 2.0f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = engine::ParticleSprite::SoftCircle;
    return ps;
}

ParticleSystem* EffectBuilder::Vacuum(engine::Transform* parent, const engine::Vector3& at) {
    ParticleSystem* ps = OneShot(parent, "VacuumFx", at);
    ps->loop = true;
    // Overrides OneShot, so this effect runs as soon as its object is active, without a call to
    // play it.
    ps->playOnAwake = true;
    ps->rateOverTime = 12.0f;
    ps->shapeRadius = 0.9f;
    ps->shapeAngle = 180.0f;
    ps->startLifetime = {0.5f, 0.7f};
    // Negative speeds move the particles back toward the centre instead of away from it. At 1.2 to
    // 1.8 for 0.5 to 0.7 seconds they cover 0.6 to 1.26 units, which suits the start radius of
    // 0.9. They shrink on the way, as if sucked in.
    ps->startSpeed = {-1.8f, -1.2f};
    ps->startSize = {0.1f, 0.18f};
    ps->startColor = {Hex(0xffffff, 0.8f), Hex(0xc9f3ff, 0.8f)};
    ps->sizeStart = 1.0f;
    ps->sizeEnd = 0.2f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sprite = engine::ParticleSprite::Circle;
    return ps;
}

ParticleSystem* EffectBuilder::Poof(engine::Transform* parent, const engine::Vector3& at, unsigned tint) {
    ParticleSystem* ps = OneShot(parent, "PoofFx", at);
    ps->bursts = {{0.0f, 16}};
    ps->shapeRadius = 0.3f;
    ps->shapeAngle = 180.0f;
    ps->startLifetime = {0.4f, 0.7f};
    ps->startSpeed = {1.5f, 3.0f};
    ps->startSize = {0.2f, 0.35f};
    ps->startColor = {Hex(0xffffff), Hex(tint)};
    // High drag with a short life keeps the burst compact: the 16 stars jump outward and fade
    // almost where they stop.
    ps->drag = 3.0f;
    ps->colorEnd = {1, 1, 1, 0};
    ps->rotationSpeed = 120.0f;
    ps->sprite = engine::ParticleSprite::Star;
    return ps;
}

} // namespace game
