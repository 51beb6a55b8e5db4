// Triangles of one graphic (or of a whole draw list): vertices plus an index list, three per triangle.
#pragma once

#include "engine/ui/UiVertex.h"

#include <cstdint>
#include <vector>

namespace engine {

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t Add(const UiVertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(uint32_t lowerLeft, uint32_t upperLeft, uint32_t upperRight, uint32_t lowerRight) {
        AddTriangle(lowerLeft, upperLeft, upperRight);
        AddTriangle(upperRight, lowerRight, lowerLeft);
    }
    size_t triangleCount() const { return indices.size() / 3; }
    // Total area of the triangles (positions), for measuring coverage.
    float Area() const;
};

} // namespace engine
