/*
 * Hands out materials from one cache, so parts that ask for the same kind, colour and settings
 * share one object. Each factory starts its key with a number of its own, creates and sets up the
 * material on a miss, and returns the slot. Because the result is shared, altering it alters every
 * part that uses it.
 */
#include "game/content/ContentMaterials.h"

#include <map>
#include <tuple>

namespace game {

namespace {

using Key = std::tuple<int, unsigned, unsigned, int, int>;

// The local static is created on first use, so it is ready whenever the first material is
// requested.
std::map<Key, std::shared_ptr<engine::Material>>& Palette() {
    static std::map<Key, std::shared_ptr<engine::Material>> palette;
    return palette;
}

// Turns a setting into an exact integer key, rounded to thousandths: 0.55 becomes 550. Settings
// that round alike share the material made for the first. The rounding suits values from zero up,
// since the cast cuts toward zero.
int Quantize(float value) {
    return static_cast<int>(value * 1000.0f + 0.5f);
}

} // namespace

std::shared_ptr<engine::Material> ContentMaterials::Toon(unsigned hex, float rim) {
    // operator[] inserts an empty pointer for a new key, and the reference lets the code below
    // fill that entry in place.
    auto& slot = Palette()[Key{0, hex, 0u, Quantize(rim), 0}];
    if (!slot) {
        slot = engine::Material::Create(engine::ShaderKind::ToonLit, engine::Color::FromHex(hex), "Toon");
        slot->SetFloat("_RimStrength", rim);
    }
    return slot;
}

std::shared_ptr<engine::Material> ContentMaterials::ToonShaded(unsigned hex, unsigned shadowHex, float rim) {
    auto& slot = Palette()[Key{1, hex, shadowHex, Quantize(rim), 0}];
    if (!slot) {
        slot =
            engine::Material::Create(engine::ShaderKind::ToonLit, engine::Color::FromHex(hex), "ToonShaded");
        slot->SetColor("_ShadowColor", engine::Color::FromHex(shadowHex));
        slot->SetFloat("_RimStrength", rim);
    }
    return slot;
}

std::shared_ptr<engine::Material> ContentMaterials::Glossy(unsigned hex, float rim) {
    auto& slot = Palette()[Key{2, hex, 0u, Quantize(rim), 0}];
    if (!slot) {
        slot = engine::Material::Create(engine::ShaderKind::ToonLit, engine::Color::FromHex(hex), "Glossy");
        slot->SetFloat("_RimStrength", rim);
        slot->SetFloat("_Specular", 0.7f);
        slot->SetFloat("_Glossiness", 0.75f);
    }
    return slot;
}

std::shared_ptr<engine::Material> ContentMaterials::Transparent(unsigned hex, float opacity, bool lit) {
    // Opacity and lighting are both in the key because both are written into the material.
    auto& slot = Palette()[Key{3, hex, 0u, Quantize(opacity), lit ? 1 : 0}];
    if (!slot) {
        slot = engine::Material::Create(engine::ShaderKind::Transparent, engine::Color::FromHex(hex),
                                        "Transparent");
        slot->SetFloat("_Opacity", opacity);
        slot->SetFloat("_Lit", lit ? 1.0f : 0.0f);
        slot->SetFloat("_RimStrength", 0.7f);
    }
    return slot;
}

std::shared_ptr<engine::Material> ContentMaterials::Unlit(unsigned hex) {
    auto& slot = Palette()[Key{4, hex, 0u, 0, 0}];
    if (!slot)
        slot = engine::Material::Create(engine::ShaderKind::Unlit, engine::Color::FromHex(hex), "Unlit");
    return slot;
}

void ContentMaterials::Clear() {
    // Drops only the cache's own references: materials still held elsewhere live on, and later
    // requests create new ones.
    Palette().clear();
}

} // namespace game
