// A material: which shader draws a surface and the named values it reads.
//
// Shaders:
//   ToonLit      soft two-tone lighting (wrap diffuse, banded ramp), rim light, a small highlight.
//                "_Color" (white), "_ShadowColor" (lavender tint of the unlit side), "_RimColor" (white),
//                "_RimStrength" (0.45), "_RimPower" (2.5), "_Specular" (0.2), "_Glossiness" (0.6),
//                "_Clean" (1: 0 shows "_DirtColor" instead of the colour), "_DirtColor", "_MainTex",
//                "_Cull" (1 = back faces hidden, 0 = double sided), "_Emission" (0..1, toward unlit)
//   Unlit        "_Color" x vertex colour x "_MainTex".
//   Transparent  ToonLit's values plus "_Opacity" (1) and "_Lit" (1; 0 draws it unlit), alpha blended,
//                sorted back to front.
//   Sky          the camera background: a vertical gradient from "_SkyColor1" (top) through "_SkyColor2"
//                to "_SkyColor3" (bottom), "_SkyMiddle" (0.5) is where colour 2 sits.
// Every shader also reads "_Opacity" into the colour's alpha. Missing values read as the shader's
// default (0 / white for names it does not know).
//
// Sharing: materials are shared through std::shared_ptr. MeshRenderer::sharedMaterial() is the shared
// one; MeshRenderer::material() clones it for that renderer on first access. Renderers whose materials
// differ only in "_Color", "_Opacity" and "_Clean" still batch together (those travel per instance).
//
// Render queue: Sky 1000, opaque 2000, transparent 3000 unless set; 2500 and above is drawn blended
// after the opaque pass, sorted back to front.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

enum class ShaderKind { ToonLit, Unlit, Transparent, Sky };

std::string_view ShaderKindName(ShaderKind kind);

class Material {
public:
    static constexpr int kQueueSky = 1000;
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparentFrom = 2500;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(ShaderKind kind = ShaderKind::ToonLit, std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material();

    static std::shared_ptr<Material> Create(ShaderKind kind, const Color& color = Color(),
                                            std::string name = "Material");
    // A writable copy with the same shader, queue and values.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    ShaderKind shaderKind() const { return m_kind; }
    void SetShaderKind(ShaderKind kind);

    int renderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue);
    bool IsTransparent() const { return renderQueue() >= kQueueTransparentFrom; }

    // --- named values ---
    // Property names map to small ids once; the id overloads skip the lookup in hot code.
    static int PropertyToId(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const;

    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToId(name), value); }
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    // Set on this material, or a value the shader declares.
    bool HasProperty(std::string_view name) const;

    // "_Color" shortcuts.
    Color color() const { return GetColor(kColorId); }
    void SetColor(const Color& value) { SetColor(kColorId, value); }

    // Moves on every change.
    uint64_t version() const { return m_version; }
    uint64_t id() const { return m_id; }

    // --- renderer side ---
    // "_Color" with its alpha multiplied by "_Opacity", and "_Clean": the per-instance values.
    Vector4 instanceColor() const { return m_instanceColor; }
    float instanceClean() const { return m_instanceClean; }
    // Equal for materials that draw alike apart from the per-instance values.
    uint64_t batchHash() const;
    bool SameBatchState(const Material& other) const;

    struct Property {
        int id = 0;
        bool isTexture = false;
        Vector4 value{0.0f}; // floats in x
        std::shared_ptr<Texture2D> texture;
    };
    const std::vector<Property>& properties() const { return m_properties; }

    // Ids fixed at start-up for the values every renderer reads.
    static constexpr int kColorId = 0;
    static constexpr int kOpacityId = 1;
    static constexpr int kCleanId = 2;

private:
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& FindOrAdd(int id);
    void Changed();

    std::string m_name;
    ShaderKind m_kind;
    int m_queue = -1;
    std::vector<Property> m_properties; // sorted by id
    uint64_t m_version = 1;
    uint64_t m_id;
    Vector4 m_instanceColor{1.0f};
    float m_instanceClean = 1.0f;
    mutable uint64_t m_batchHash = 0;
    mutable uint64_t m_batchHashVersion = 0;
};

} // namespace engine
