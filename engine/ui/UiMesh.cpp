/*
 * Measures a mesh by summing its triangles, so overlapping ones count twice.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine {

float UiMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position;
        Vector2 b = vertices[indices[i + 1]].position;
        Vector2 c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges; abs counts either winding as positive.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace engine
