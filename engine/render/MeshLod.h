// Level of detail: coarser stand-ins for a mesh, chosen by how large the mesh shows on screen.
//
// A level is used while the radius of the mesh's bounding sphere on screen is below `belowPixels`;
// levels run from the largest threshold to the smallest, and the full mesh is drawn above the first.
// A level without a mesh draws nothing (a part smaller than a pixel). Chain() makes the levels of a mesh
// from a function that rebuilds it within a tolerance, so that every level keeps its silhouette within
// kErrorPixels of the full mesh wherever it is used.
#pragma once

#include "engine/render/Mesh.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct MeshLodLevel {
    float belowPixels = 0.0f;
    std::shared_ptr<Mesh> mesh; // null: not drawn
};

class MeshLod {
public:
    // Largest distance, in pixels, between a level's surface and the full mesh's where it is used.
    static constexpr float kErrorPixels = 1.5f;
    // Below this screen radius a chained mesh is not drawn.
    static constexpr float kHiddenBelowPixels = 0.5f;

    // Screen radius in pixels of a sphere of `radius` at `distance` from the eye; `pixelsPerUnit` is the
    // size in pixels of one world unit at distance 1 (half the view height over tan(half the field of
    // view)).
    static float PixelRadius(float radius, float distance, float pixelsPerUnit);
    // The level to draw at `pixelRadius`: an index into `levels`, or -1 for the full mesh.
    static int Select(const std::vector<MeshLodLevel>& levels, float pixelRadius);

    // The levels of `full`. `coarse(tolerance)` builds the mesh again with its surface within `tolerance`
    // (mesh units) of the full one (null: it cannot). A level is kept only when it saves at least a fifth
    // of the triangles of the one above; the chain ends with the hidden level.
    static std::vector<MeshLodLevel>
    Chain(const Mesh& full, const std::function<std::shared_ptr<Mesh>(float tolerance)>& coarse);
};

} // namespace engine
