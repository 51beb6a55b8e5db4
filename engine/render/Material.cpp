/*
 * Stores the values set on a material as a list sorted by property id, and falls back to the
 * shader's declared defaults for the rest. Names become ids through one process-wide table. The
 * value setters edit the list and then call Changed, which moves the version and refreshes the
 * cached per-instance values. batchHash compares that version with the one it last hashed, and
 * SameBatchState uses the hash to reject quickly before it walks both lists.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

std::atomic<uint64_t> g_nextMaterialId{1};

// An id is the name's index in `names`, given out in order of first use. Beyond the three fixed
// ones, ids depend on call order and can differ between runs.
struct PropertyTable {
    std::vector<std::string> names;
    std::unordered_map<std::string, int> ids;

    PropertyTable() {
        // The first three must match Material::kColorId, kOpacityId and kCleanId.
        for (const char* name : {"_Color", "_Opacity", "_Clean"})
            Intern(name);
    }
    int Intern(std::string_view name) {
        auto it = ids.find(std::string(name));
        if (it != ids.end())
            return it->second;
        int id = static_cast<int>(names.size());
        names.emplace_back(name);
        ids.emplace(names.back(), id);
        return id;
    }
};

// Built on first use, so PropertyToId also works from static initialisers in other source files.
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

// One bit per ShaderKind, so a table row can name several shaders: kMeshes is 1 | 2 | 4 = 7 and
// kLit is 1 | 4 = 5.
enum KindMask : unsigned {
    kToon = 1u << static_cast<unsigned>(ShaderKind::ToonLit),
    kUnlit = 1u << static_cast<unsigned>(ShaderKind::Unlit),
    kTransparent = 1u << static_cast<unsigned>(ShaderKind::Transparent),
    kSky = 1u << static_cast<unsigned>(ShaderKind::Sky),
    kMeshes = kToon | kUnlit | kTransparent,
    kLit = kToon | kTransparent,
};

struct Declared {
    const char* name;
    unsigned kinds;
    Vector4 value;
    bool isTexture = false;
};

// The values each shader declares, with their defaults: soft pastel shading out of the box.
const std::vector<Declared>& DeclaredProperties() {
    static const std::vector<Declared> table = {
        {"_Color", kMeshes, {1, 1, 1, 1}},
        {"_Opacity", kMeshes | kSky, {1, 0, 0, 0}},
        {"_Clean", kMeshes, {1, 0, 0, 0}},
        {"_MainTex", kMeshes, {0, 0, 0, 0}, true},
        {"_ShadowColor", kLit, {0.72f, 0.68f, 0.90f, 1}},
        {"_RimColor", kLit, {1, 1, 1, 1}},
        {"_RimStrength", kLit, {0.45f, 0, 0, 0}},
        {"_RimPower", kLit, {2.5f, 0, 0, 0}},
        {"_Specular", kLit, {0.2f, 0, 0, 0}},
        {"_Glossiness", kLit, {0.6f, 0, 0, 0}},
        {"_DirtColor", kLit, {0.66f, 0.55f, 0.30f, 1}},
        {"_Emission", kLit, {0, 0, 0, 0}},
        {"_Cull", kMeshes, {1, 0, 0, 0}},
        {"_Lit", kTransparent, {1, 0, 0, 0}},
        {"_SkyColor1", kSky, {0.47f, 0.74f, 1.0f, 1}},
        {"_SkyColor2", kSky, {0.78f, 0.90f, 1.0f, 1}},
        {"_SkyColor3", kSky, {1.0f, 0.88f, 0.94f, 1}},
        {"_SkyMiddle", kSky, {0.5f, 0, 0, 0}},
    };
    return table;
}

// Returns the default row for this shader, or null when the shader does not declare the property.
// `ids` runs parallel to the table by index. For "_Lit" on ToonLit the id matches, but the row's
// mask is 4 and the shader's bit is 1, so the result is null.
const Declared* FindDeclared(ShaderKind kind, int id) {
    // Ids of declared names, resolved once.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (const Declared& d : DeclaredProperties())
            out.push_back(Material::PropertyToId(d.name));
        return out;
    }();
    const auto& table = DeclaredProperties();
    unsigned bit = 1u << static_cast<unsigned>(kind);
    for (size_t i = 0; i < table.size(); ++i)
        if (ids[i] == id && (table[i].kinds & bit))
            return &table[i];
    return nullptr;
}

// The shifted copies of h make the result depend on the order of calls. Since the property list is
// sorted by id, materials given the same values in a different order still hash alike.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t FloatBits(float f) {
    uint32_t bits;
    static_assert(sizeof(bits) == sizeof(f));
    // Copying the bytes reads the float's bits without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

bool IsPerInstance(int id) {
    return id == Material::kColorId || id == Material::kOpacityId || id == Material::kCleanId;
}

} // namespace

std::string_view ShaderKindName(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::ToonLit:
        return "ToonLit";
    case ShaderKind::Unlit:
        return "Unlit";
    case ShaderKind::Transparent:
        return "Transparent";
    case ShaderKind::Sky:
        return "Sky";
    }
    return "Unknown";
}

// Changed is not needed here: the member defaults, white and 1, already match the mesh shaders'
// declared "_Color", "_Opacity" and "_Clean".
Material::Material(ShaderKind kind, std::string name)
    : m_name(std::move(name)), m_kind(kind), m_id(g_nextMaterialId++) {}

// The copy gets its own id, and its version and cached hash start afresh. Textures are shared with
// the source, since only the pointers are copied.
Material::Material(const Material& other)
    : m_name(other.m_name), m_kind(other.m_kind), m_queue(other.m_queue), m_properties(other.m_properties),
      m_id(g_nextMaterialId++), m_instanceColor(other.m_instanceColor),
      m_instanceClean(other.m_instanceClean) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(ShaderKind kind, const Color& color, std::string name) {
    auto material = std::make_shared<Material>(kind, std::move(name));
    // Sky does not declare "_Color", so the colour argument is dropped for it.
    if (kind != ShaderKind::Sky)
        material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

// Values already set stay in the list, even those the new shader does not declare. Changed must
// run because the defaults, the default queue and the hash all depend on the kind.
void Material::SetShaderKind(ShaderKind kind) {
    m_kind = kind;
    Changed();
}

int Material::renderQueue() const {
    if (m_queue >= 0)
        return m_queue;
    switch (m_kind) {
    case ShaderKind::Sky:
        return kQueueSky;
    case ShaderKind::Transparent:
        return kQueueTransparent;
    default:
        return kQueueOpaque;
    }
}

void Material::SetRenderQueue(int queue) {
    // Every negative value is stored as -1, while 0 counts as an explicit queue.
    m_queue = queue < 0 ? -1 : queue;
    Changed();
}

int Material::PropertyToId(std::string_view name) {
    return Table().Intern(name);
}

Material::Property* Material::Find(int id) {
    auto it = std::lower_bound(m_properties.begin(), m_properties.end(), id,
                               [](const Property& p, int key) { return p.id < key; });
    return it != m_properties.end() && it->id == id ? &*it : nullptr;
}

const Material::Property* Material::Find(int id) const {
    return const_cast<Material*>(this)->Find(id);
}

// Inserting at the lower bound keeps the list sorted, which Find's binary search and
// SameBatchState's walk rely on. An insertion can move the elements, so use the returned reference
// before adding another property.
Material::Property& Material::FindOrAdd(int id) {
    auto it = std::lower_bound(m_properties.begin(), m_properties.end(), id,
                               [](const Property& p, int key) { return p.id < key; });
    if (it != m_properties.end() && it->id == id)
        return *it;
    Property p;
    p.id = id;
    return *m_properties.insert(it, std::move(p));
}

// Must follow each edit that affects drawing, or batchHash would go on returning the old hash. The
// opacity is folded into alpha here: a colour alpha of 0.5 with "_Opacity" 0.5 gives 0.25.
void Material::Changed() {
    ++m_version;
    Color c = GetColor(kColorId);
    m_instanceColor = {c.r, c.g, c.b, c.a * GetFloat(kOpacityId)};
    m_instanceClean = GetFloat(kCleanId);
}

void Material::SetFloat(int id, float value) {
    Property& p = FindOrAdd(id);
    p.isTexture = false;
    // The unused components are zeroed because the hash and the comparison read all four.
    p.value = {value, 0, 0, 0};
    Changed();
}

float Material::GetFloat(int id) const {
    if (const Property* p = Find(id))
        return p->value.x;
    if (const Declared* d = FindDeclared(m_kind, id))
        return d->value.x;
    return 0.0f;
}

void Material::SetColor(int id, const Color& value) {
    Property& p = FindOrAdd(id);
    p.isTexture = false;
    p.value = value.ToVector();
    Changed();
}

Color Material::GetColor(int id) const {
    if (const Property* p = Find(id))
        return Color::FromVector(p->value);
    if (const Declared* d = FindDeclared(m_kind, id))
        return Color::FromVector(d->value);
    return Color();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Property& p = FindOrAdd(PropertyToId(name));
    p.isTexture = true;
    p.texture = std::move(texture);
    Changed();
}

// Null when the property is unset or was last set as a number or colour.
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(PropertyToId(name));
    return p && p->isTexture ? p->texture : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    // Asking about a new name gives it an id but no value, so the answer is still false.
    int id = PropertyToId(name);
    return Find(id) != nullptr || FindDeclared(m_kind, id) != nullptr;
}

uint64_t Material::batchHash() const {
    // The hashed version starts at 0 and m_version at 1, so the first call computes the hash.
    if (m_batchHashVersion == m_version)
        return m_batchHash;
    uint64_t h = Mix(0, static_cast<uint64_t>(m_kind) + 1);
    h = Mix(h, static_cast<uint64_t>(renderQueue()));
    for (const Property& p : m_properties) {
        // Left out so that materials differing only in these values share a hash and can be drawn
        // in one batch.
        if (IsPerInstance(p.id))
            continue;
        h = Mix(h, static_cast<uint64_t>(p.id));
        if (p.isTexture) {
            h = Mix(h, reinterpret_cast<uintptr_t>(p.texture.get()));
        } else {
            for (int i = 0; i < 4; ++i)
                h = Mix(h, FloatBits(p.value[i]));
        }
    }
    m_batchHash = h;
    m_batchHashVersion = m_version;
    return h;
}

// Different hashes prove a difference, but equal ones may be a collision, so the lists are then
// compared in full. Only values that were set count: "_RimPower" set to its default 2.5 does not
// match a material that leaves it unset.
bool Material::SameBatchState(const Material& other) const {
    if (this == &other)
        return true;
    if (m_kind != other.m_kind || renderQueue() != other.renderQueue() || batchHash() != other.batchHash())
        return false;
    auto a = m_properties.begin(), b = other.m_properties.begin();
    auto skip = [](auto& it, auto end) {
        while (it != end && IsPerInstance(it->id))
            ++it;
    };
    // Per-instance entries may be present in one list and absent from the other, so each side
    // skips its own before the pair is compared.
    for (;;) {
        skip(a, m_properties.end());
        skip(b, other.m_properties.end());
        // When one list ends first, the other still holds a value its partner lacks, so the
        // materials differ.
        if (a == m_properties.end() || b == other.m_properties.end())
            return a == m_properties.end() && b == other.m_properties.end();
        if (a->id != b->id || a->isTexture != b->isTexture || a->texture != b->texture ||
            a->value != b->value)
            return false;
        ++a;
        ++b;
    }
}

} // namespace engine
