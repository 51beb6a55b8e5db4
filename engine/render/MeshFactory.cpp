#include "engine/render/MeshFactory.h"

#include "engine/core/HeadlessShortcuts.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>

namespace engine {

namespace {

constexpr float kTwoPi = math::kPi * 2.0f;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Collects vertices and triangles, then hands out a finished mesh.
class Builder {
public:
    uint32_t Add(const Vertex& v) {
        m_positions.push_back(v.position);
        m_normals.push_back(glm::normalize(v.normal));
        m_uvs.push_back(v.uv);
        return static_cast<uint32_t>(m_positions.size() - 1);
    }

    // Drops triangles without area (poles, apexes, collapsed rounded-box rows), measured against the
    // edges so that a pole's sliver left by rounding goes too.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // Triangles are only drawn (and combined into meshes that are drawn): a run that draws nothing
        // keeps none.
        if (HeadlessShortcuts::enabled())
            return;
        const Vector3 ab = m_positions[b] - m_positions[a], ac = m_positions[c] - m_positions[a];
        const Vector3 cross = glm::cross(ab, ac);
        if (glm::dot(cross, cross) <= 1e-10f * glm::dot(ab, ab) * glm::dot(ac, ac) + 1e-30f)
            return;
        m_indices.insert(m_indices.end(), {a, b, c});
    }

    // A (rows+1) x (cols+1) vertex grid. Point (i, j) comes from `at`; the surface faces the side that
    // d/dj x d/di points to, so callers choose their parameters to match.
    void Grid(int rows, int cols, const std::function<Vertex(int i, int j)>& at) {
        uint32_t base = static_cast<uint32_t>(m_positions.size());
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= cols; ++j)
                Add(at(i, j));
        auto index = [&](int i, int j) { return base + static_cast<uint32_t>(i * (cols + 1) + j); };
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                uint32_t a = index(i, j), b = index(i, j + 1), c = index(i + 1, j + 1), d = index(i + 1, j);
                Triangle(a, b, c);
                Triangle(a, c, d);
            }
        }
    }

    // A flat disc at height y facing +y (up) or -y.
    void Disc(float radius, float y, bool up, int segments) {
        Vector3 normal(0, up ? 1.0f : -1.0f, 0);
        uint32_t center = Add({{0, y, 0}, normal, {0.5f, 0.5f}});
        uint32_t first = static_cast<uint32_t>(m_positions.size());
        for (int j = 0; j <= segments; ++j) {
            float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(phi), s = std::sin(phi);
            Add({{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        }
        for (int j = 0; j < segments; ++j) {
            uint32_t p0 = first + static_cast<uint32_t>(j), p1 = p0 + 1;
            if (up)
                Triangle(center, p1, p0);
            else
                Triangle(center, p0, p1);
        }
    }

    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        size_t count = m_positions.size();
        // Cached meshes live for the whole run: no spare capacity from the building.
        m_positions.shrink_to_fit();
        m_indices.shrink_to_fit();
        mesh->SetPositions(std::move(m_positions));
        // The other streams are only drawn: a run that draws nothing keeps none (nor any triangle).
        if (!HeadlessShortcuts::enabled()) {
            mesh->SetNormals(std::move(m_normals));
            mesh->SetUvs(std::move(m_uvs));
            mesh->SetColors(std::vector<Color>(count, Color()));
        }
        mesh->SetIndices(std::move(m_indices));
        mesh->SetReadOnly(true);
        return mesh;
    }

private:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    std::vector<uint32_t> m_indices;
};

// Face frames of a box: normal, u and v with u x v = normal, so (-u,-v) (+u,-v) (+u,+v) is counter-clockwise.
struct Face {
    Vector3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

float Along(const Vector3& axis, const Vector3& half) {
    return glm::dot(glm::abs(axis), half);
}

std::map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

// How to build a cached primitive again within a tolerance, by mesh id.
using Recipe = std::function<std::shared_ptr<Mesh>(float tolerance)>;

std::map<uint64_t, Recipe>& Recipes() {
    static std::map<uint64_t, Recipe> recipes;
    return recipes;
}

std::map<uint64_t, std::vector<MeshLodLevel>>& LodChains() {
    static std::map<uint64_t, std::vector<MeshLodLevel>> chains;
    return chains;
}

std::shared_ptr<Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& build,
                             Recipe recipe = {}) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    auto mesh = build();
    cache.emplace(key, mesh);
    if (recipe)
        Recipes().emplace(mesh->id(), std::move(recipe));
    return mesh;
}

// The fewest steps along an arc of `angle` radians on a circle of `radius` whose chords stay within
// `tolerance` of it, between `minimum` and `steps` (the count as built). A surface curved both ways
// (sphere, torus, rounded corner) errs by the sum of its two directions, so it gives each half.
int StepsWithin(float radius, float angle, float tolerance, int steps, int minimum) {
    if (steps <= minimum || radius <= 0.0f)
        return steps;
    if (tolerance >= radius)
        return minimum;
    // A chord over an angle a lies radius * (1 - cos(a / 2)) from the arc.
    const float step = 2.0f * std::acos(1.0f - tolerance / radius);
    const int needed = static_cast<int>(std::ceil(angle / std::max(step, 1e-4f)));
    return std::clamp(needed, minimum, steps);
}

// Sphere point for polar angle theta (0 at +y) and azimuth phi; with this orientation d/dphi x d/dtheta
// points outward, as Builder::Grid expects with i = theta and j = phi.
Vector3 SpherePoint(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

} // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const Vector3& size) {
    return Cached(fmt::format("box {} {} {}", size.x, size.y, size.z), [&] {
        Builder b;
        Vector3 half = size * 0.5f;
        for (const Face& f : kFaces) {
            Vector3 c = f.n * Along(f.n, half);
            Vector3 u = f.u * Along(f.u, half), v = f.v * Along(f.v, half);
            uint32_t i0 = b.Add({c - u - v, f.n, {0, 0}});
            uint32_t i1 = b.Add({c + u - v, f.n, {1, 0}});
            uint32_t i2 = b.Add({c + u + v, f.n, {1, 1}});
            uint32_t i3 = b.Add({c - u + v, f.n, {0, 1}});
            b.Triangle(i0, i1, i2);
            b.Triangle(i0, i2, i3);
        }
        return b.Finish("Box");
    });
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(const Vector3& size, float radius, int segments) {
    Vector3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    return Cached(
        fmt::format("roundedbox {} {} {} {} {}", size.x, size.y, size.z, radius, segments),
        [&] {
            Builder b;
            Vector3 inner = half - Vector3(radius);
            // Grid coordinates along one face axis: the rounded zone gets steps even in angle (each face
            // carries 45 degrees of every edge it meets), the flat middle one step.
            auto coordinates = [&](float innerHalf) {
                std::vector<float> out;
                for (int k = segments; k >= 1; --k)
                    out.push_back(-innerHalf - radius * std::tan(math::kPi * 0.25f * static_cast<float>(k) /
                                                                 static_cast<float>(segments)));
                out.push_back(-innerHalf);
                out.push_back(innerHalf);
                for (int k = 1; k <= segments; ++k)
                    out.push_back(innerHalf + radius * std::tan(math::kPi * 0.25f * static_cast<float>(k) /
                                                                static_cast<float>(segments)));
                return out;
            };
            for (const Face& f : kFaces) {
                float hu = Along(f.u, half), hv = Along(f.v, half), hn = Along(f.n, half);
                std::vector<float> us = coordinates(Along(f.u, inner));
                std::vector<float> vs = coordinates(Along(f.v, inner));
                int count = static_cast<int>(us.size()) - 1;
                // Columns walk +u and rows +v, so d/dj x d/di = u x v = the face normal.
                b.Grid(count, count, [&](int i, int j) {
                    float a = us[static_cast<size_t>(j)];
                    float bv = vs[static_cast<size_t>(i)];
                    Vector3 q = f.n * hn + f.u * a + f.v * bv;
                    Vector3 c = glm::clamp(q, -inner, inner);
                    Vector3 d = q - c;
                    Vertex vert;
                    if (glm::dot(d, d) < 1e-12f) {
                        vert.normal = f.n;
                        vert.position = q;
                    } else {
                        vert.normal = glm::normalize(d);
                        vert.position = c + vert.normal * radius;
                    }
                    vert.uv = {0.5f + 0.5f * a / hu, 0.5f + 0.5f * bv / hv};
                    return vert;
                });
            }
            return b.Finish("RoundedBox");
        },
        [=](float tolerance) {
            // A plain box's corner edge stands (sqrt(2) - 1) * radius off the rounded one.
            if (tolerance >= radius * (std::sqrt(2.0f) - 1.0f))
                return Box(size);
            return RoundedBox(size, radius,
                              StepsWithin(radius, math::kPi * 0.5f, tolerance * 0.5f, segments, 1));
        });
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    return Cached(
        fmt::format("sphere {} {} {}", radius, segments, rings),
        [&] {
            Builder b;
            b.Grid(rings, segments, [&](int i, int j) {
                float theta = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
                float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                Vector3 n = SpherePoint(theta, phi);
                return Vertex{n * radius,
                              n,
                              {static_cast<float>(j) / static_cast<float>(segments),
                               1.0f - static_cast<float>(i) / static_cast<float>(rings)}};
            });
            return b.Finish("Sphere");
        },
        [=](float tolerance) {
            return Sphere(radius, StepsWithin(radius, kTwoPi, tolerance * 0.5f, segments, 4),
                          StepsWithin(radius, math::kPi, tolerance * 0.5f, rings, 2));
        });
}

std::shared_ptr<Mesh> MeshFactory::Hemisphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    return Cached(
        fmt::format("hemisphere {} {} {}", radius, segments, rings),
        [&] {
            Builder b;
            b.Grid(rings, segments, [&](int i, int j) {
                float theta = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(rings);
                float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                Vector3 n = SpherePoint(theta, phi);
                return Vertex{n * radius,
                              n,
                              {static_cast<float>(j) / static_cast<float>(segments),
                               1.0f - static_cast<float>(i) / static_cast<float>(rings)}};
            });
            b.Disc(radius, 0.0f, false, segments);
            return b.Finish("Hemisphere");
        },
        [=](float tolerance) {
            return Hemisphere(radius, StepsWithin(radius, kTwoPi, tolerance * 0.5f, segments, 4),
                              StepsWithin(radius, math::kPi * 0.5f, tolerance * 0.5f, rings, 1));
        });
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(
        fmt::format("cylinder {} {} {}", radius, height, segments),
        [&] {
            Builder b;
            float h = height * 0.5f;
            b.Grid(1, segments, [&](int i, int j) {
                float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                Vector3 n(std::cos(phi), 0, std::sin(phi));
                return Vertex{{n.x * radius, i == 0 ? h : -h, n.z * radius},
                              n,
                              {static_cast<float>(j) / static_cast<float>(segments), i == 0 ? 1.0f : 0.0f}};
            });
            b.Disc(radius, h, true, segments);
            b.Disc(radius, -h, false, segments);
            return b.Finish("Cylinder");
        },
        [=](float tolerance) {
            return Cylinder(radius, height, StepsWithin(radius, kTwoPi, tolerance, segments, 4));
        });
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    height = std::max(height, 2.0f * radius);
    return Cached(
        fmt::format("capsule {} {} {} {}", radius, height, segments, rings),
        [&] {
            Builder b;
            float offset = height * 0.5f - radius;
            // Rows 0..rings are the top half sphere raised by `offset`, rows rings+1..2*rings+1 the bottom
            // half lowered by it; the step between the two equators is the straight middle.
            int rows = 2 * rings + 1;
            b.Grid(rows, segments, [&](int i, int j) {
                bool top = i <= rings;
                int k = top ? i : i - 1;
                float theta = math::kPi * static_cast<float>(k) / static_cast<float>(2 * rings);
                float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                Vector3 n = SpherePoint(theta, phi);
                Vector3 p = n * radius + Vector3(0, top ? offset : -offset, 0);
                return Vertex{
                    p, n, {static_cast<float>(j) / static_cast<float>(segments), 0.5f + p.y / height}};
            });
            return b.Finish("Capsule");
        },
        [=](float tolerance) {
            return Capsule(radius, height, StepsWithin(radius, kTwoPi, tolerance * 0.5f, segments, 4),
                           StepsWithin(radius, math::kPi * 0.5f, tolerance * 0.5f, rings, 1));
        });
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(
        fmt::format("cone {} {} {}", radius, height, segments),
        [&] {
            Builder b;
            float h = height * 0.5f;
            // The side's normal leans up by the slope; apex vertices take the normal of their face's middle.
            auto sideNormal = [&](float phi) {
                return Vector3(height * std::cos(phi), radius, height * std::sin(phi));
            };
            b.Grid(1, segments, [&](int i, int j) {
                float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                float u = static_cast<float>(j) / static_cast<float>(segments);
                if (i == 0)
                    return Vertex{
                        {0, h, 0}, sideNormal(phi + math::kPi / static_cast<float>(segments)), {u, 1}};
                return Vertex{{radius * std::cos(phi), -h, radius * std::sin(phi)}, sideNormal(phi), {u, 0}};
            });
            b.Disc(radius, -h, false, segments);
            return b.Finish("Cone");
        },
        [=](float tolerance) {
            return Cone(radius, height, StepsWithin(radius, kTwoPi, tolerance, segments, 4));
        });
}

std::shared_ptr<Mesh> MeshFactory::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    return Cached(
        fmt::format("torus {} {} {} {}", majorRadius, minorRadius, segments, sides),
        [&] {
            Builder b;
            // Rows go around the tube against its angle so the surface faces out.
            b.Grid(sides, segments, [&](int i, int j) {
                float v = -kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
                float u = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
                Vector3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
                Vector3 center(majorRadius * std::cos(u), 0, majorRadius * std::sin(u));
                return Vertex{center + n * minorRadius,
                              n,
                              {static_cast<float>(j) / static_cast<float>(segments),
                               static_cast<float>(i) / static_cast<float>(sides)}};
            });
            return b.Finish("Torus");
        },
        [=](float tolerance) {
            return Torus(majorRadius, minorRadius,
                         StepsWithin(majorRadius + minorRadius, kTwoPi, tolerance * 0.5f, segments, 4),
                         StepsWithin(minorRadius, kTwoPi, tolerance * 0.5f, sides, 3));
        });
}

std::shared_ptr<Mesh> MeshFactory::Plane(const Vector2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    return Cached(fmt::format("plane {} {} {}", size.x, size.y, subdivisions), [&] {
        Builder b;
        float n = static_cast<float>(subdivisions);
        b.Grid(subdivisions, subdivisions, [&](int i, int j) {
            float u = static_cast<float>(j) / n, t = static_cast<float>(i) / n;
            return Vertex{{(u - 0.5f) * size.x, 0, (0.5f - t) * size.y}, {0, 1, 0}, {u, t}};
        });
        return b.Finish("Plane");
    });
}

std::shared_ptr<Mesh> MeshFactory::Quad() {
    return Cached("quad", [] {
        Builder b;
        uint32_t i0 = b.Add({{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 0}});
        uint32_t i1 = b.Add({{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 0}});
        uint32_t i2 = b.Add({{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 1}});
        uint32_t i3 = b.Add({{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 1}});
        b.Triangle(i0, i1, i2);
        b.Triangle(i0, i2, i3);
        return b.Finish("Quad");
    });
}

std::shared_ptr<Mesh> MeshFactory::Coarser(const Mesh& mesh, float tolerance) {
    auto it = Recipes().find(mesh.id());
    if (it == Recipes().end())
        return nullptr;
    // Copied: building a new primitive adds to the recipes.
    const Recipe recipe = it->second;
    return recipe(std::max(tolerance, 0.0f));
}

const std::vector<MeshLodLevel>& MeshFactory::LodChain(const Mesh& mesh) {
    static const std::vector<MeshLodLevel> kNone;
    auto& chains = LodChains();
    if (auto it = chains.find(mesh.id()); it != chains.end())
        return it->second;
    if (!Recipes().count(mesh.id()))
        return kNone;
    std::vector<MeshLodLevel> chain =
        MeshLod::Chain(mesh, [&](float tolerance) { return Coarser(mesh, tolerance); });
    return chains.emplace(mesh.id(), std::move(chain)).first->second;
}

void MeshFactory::ClearCache() {
    LodChains().clear();
    Recipes().clear();
    Cache().clear();
}

size_t MeshFactory::cacheSize() {
    return Cache().size();
}

} // namespace engine
