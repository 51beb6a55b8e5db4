// Procedural meshes: box, rounded box, sphere, hemisphere, cylinder, capsule, cone, torus and plane, with
// unit normals, uvs and white vertex colours. Sizes are in world units and shapes are centred on the
// origin (the hemisphere sits on it) with their axis along +y; the plane lies in xz facing +y.
//
// The same arguments return the same shared, read-only mesh, so every object built from one primitive
// batches into a single instanced draw. Clone() the result to edit it (blend shapes, vertex colours).
// Segment counts are clamped to sensible minimums.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshLod.h"

#include <memory>
#include <vector>

namespace engine {

class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // `segments` steps per rounded edge.
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 4);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // The upper half of a sphere with its flat side on y = 0.
    static std::shared_ptr<Mesh> Hemisphere(float radius = 0.5f, int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // `height` is the full length, tip to tip (at least 2 * radius); `rings` per half sphere.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int rings = 8);
    // Base of `radius` at y = -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Ring around the y axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                                       int sides = 12);
    // Width along x, depth along z, `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(1.0f), int subdivisions = 1);

    // A full-screen-facing unit quad in xy (-0.5..0.5), facing +z; used for billboards and previews.
    static std::shared_ptr<Mesh> Quad();

    // The same primitive as `mesh` (one this factory made) with as few segments as keep its surface
    // within `tolerance` of the original's: each arc is cut into the fewest steps whose chord lies within
    // it. Returns `mesh`'s own shared copy when no segment can go, null for a mesh made elsewhere.
    static std::shared_ptr<Mesh> Coarser(const Mesh& mesh, float tolerance);
    // Levels of detail for a mesh this factory made (MeshLod::Chain over Coarser), kept with the cache;
    // empty for any other mesh.
    static const std::vector<MeshLodLevel>& LodChain(const Mesh& mesh);

    // Drops the cache (meshes still in use stay alive with their users).
    static void ClearCache();
    static size_t cacheSize();
};

} // namespace engine
