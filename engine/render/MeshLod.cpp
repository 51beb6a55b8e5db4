#include "engine/render/MeshLod.h"

#include <algorithm>

namespace engine {

namespace {

// Screen radii where a coarser level may start; each halves the one before.
constexpr float kLevelPixels[] = {64.0f, 32.0f, 16.0f, 8.0f, 4.0f, 2.0f};

} // namespace

float MeshLod::PixelRadius(float radius, float distance, float pixelsPerUnit) {
    return radius * pixelsPerUnit / std::max(distance, 1e-4f);
}

int MeshLod::Select(const std::vector<MeshLodLevel>& levels, float pixelRadius) {
    int chosen = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (pixelRadius >= levels[i].belowPixels)
            break;
        chosen = static_cast<int>(i);
    }
    return chosen;
}

std::vector<MeshLodLevel>
MeshLod::Chain(const Mesh& full, const std::function<std::shared_ptr<Mesh>(float tolerance)>& coarse) {
    std::vector<MeshLodLevel> levels;
    const float radius = full.boundingRadius();
    if (radius <= 0.0f || full.triangleCount() == 0)
        return levels;
    size_t triangles = full.triangleCount();
    for (float pixels : kLevelPixels) {
        // Drawn at most `pixels` across its radius, `radius` shows as `pixels`: a tolerance of
        // kErrorPixels on screen is this much of the mesh.
        std::shared_ptr<Mesh> mesh = coarse(kErrorPixels * radius / pixels);
        if (!mesh || mesh->triangleCount() == 0 || mesh->triangleCount() * 5 > triangles * 4)
            continue;
        triangles = mesh->triangleCount();
        levels.push_back({pixels, std::move(mesh)});
    }
    levels.push_back({kHiddenBelowPixels, nullptr});
    return levels;
}

} // namespace engine
