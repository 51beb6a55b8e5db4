/*
 * Exact tests between oriented boxes and spheres: overlap, containment, bounds and ray entry. The
 * factories make sizes non-negative, and the tests rely on that and on box axes being
 * perpendicular and of unit length. The member functions pick a helper by kind, and a mixed pair
 * comes down to the distance from the sphere's center to the box.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Keeps the separating-axis test from finding false gaps along the near-zero cross products of almost
// parallel edges.
constexpr float kParallelEpsilon = 1e-6f;

// Two boxes are apart when their projections leave a gap along one of 15 axes: three face normals
// of each box and the nine cross products of their edges. r[i][j] is the cosine between axis i of
// a and axis j of b. The first gap found ends the test.
bool BoxOverlapsBox(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    // The faces of a.
    for (int i = 0; i < 3; ++i) {
        // Half the width of b along a's axis i. A cube with half extents 0.5 turned 45 degrees
        // about that box's z axis reaches 0.5 * 0.707 + 0.5 * 0.707 = 0.707 along x.
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
            return false;
    }
    // The faces of b.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + eb[j])
            return false;
    }
    // Edge against edge: the axes a[i] x b[j], written in a's frame.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // In a's frame the axis has -r[i2][j] along i1, r[i1][j] along i2 and nothing along i.
            // It is not normalized: both sides of the comparison grow with its length, so the
            // result holds.
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb)
                return false;
        }
    }
    return true;
}

// Squared distance from a point to the nearest point of a box (0 inside).
float SquaredDistanceToBox(const WorldShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float local = glm::dot(d, box.axes[i]);
        // Only the part beyond a face counts. With half extents of 1, a local point (3, 0.5, -2)
        // has excesses 2, none and 1, so the sum is 5.
        float excess = std::fabs(local) - box.halfExtents[i];
        if (excess > 0.0f)
            sum += excess * excess;
    }
    return sum;
}

// The ray is in the box while it is between all three pairs of faces, so it enters at the latest
// near crossing and leaves at the earliest far one. distance and normal are written only on a hit.
bool RaycastBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance,
                float& distance, Vector3& normal) {
    const Vector3 d = origin - box.center;
    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, box.axes[i]);
        const float v = glm::dot(direction, box.axes[i]);
        const float h = box.halfExtents[i];
        if (std::fabs(v) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (std::fabs(o) > h)
                return false;
            continue;
        }
        // From o = -5 with v = 1 and h = 1 the crossings are at 4 and 6. A negative v gives them
        // in reverse order, hence the swap.
        float tNear = (-h - o) / v;
        float tFar = (h - o) / v;
        // Going along +axis the ray enters through the -axis face, and the other way round.
        float sign = v > 0.0f ? -1.0f : 1.0f;
        if (tNear > tFar)
            std::swap(tNear, tFar);
        // On a tie, as when the ray meets an edge, the earlier axis keeps the normal.
        if (tNear > enter) {
            enter = tNear;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, tFar);
        if (enter > exit)
            return false;
    }
    // enter < 0: the origin is inside (or the box lies behind).
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance)
        return false;
    distance = enter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

// With a unit direction the crossings solve t * t + 2 * b * t + c = 0, and the smaller root is the
// entry. Five units from the center of a sphere of radius 1 and heading for it, b = -5 and c = 24,
// so t = 5 - 1 = 4.
bool RaycastSphere(const WorldShape& sphere, const Vector3& origin, const Vector3& direction,
                   float maxDistance, float& distance, Vector3& normal) {
    const Vector3 m = origin - sphere.center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    // Inside, or outside and heading away.
    if (c < 0.0f || (c > 0.0f && b > 0.0f))
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    const float t = std::max(-b - std::sqrt(discriminant), 0.0f);
    if (t > maxDistance)
        return false;
    distance = t;
    const Vector3 outward = origin + direction * t - sphere.center;
    const float length = glm::length(outward);
    // A sphere of radius 0 can be hit at its center, where no radial direction exists; the normal
    // then faces back along the ray.
    normal = length > 0.0f ? outward / length : -direction;
    return true;
}

} // namespace

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vector3(1, 0, 0);
    s.axes[1] = rotation * Vector3(0, 1, 0);
    s.axes[2] = rotation * Vector3(0, 0, 1);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Bounds WorldShape::bounds() const {
    Vector3 extent(radius);
    if (kind == Kind::Box) {
        // Each half extent adds the absolute part of its axis that lies along the world axis. With
        // half extents of 1 and a turn of 45 degrees about y, the box reaches about 1.414 along x
        // and z.
        extent = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                 glm::abs(axes[2]) * halfExtents.z;
    }
    return {center - extent, center + extent};
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
        const Vector3 d = other.center - center;
        const float reach = radius + other.radius;
        // Squares are compared to avoid a root: radii 1 and 2 with centers 3 apart give 9 <= 9,
        // which is touching.
        return glm::dot(d, d) <= reach * reach;
    }
    if (kind == Kind::Box && other.kind == Kind::Box)
        return BoxOverlapsBox(*this, other);
    const WorldShape& box = kind == Kind::Box ? *this : other;
    const WorldShape& sphere = kind == Kind::Box ? other : *this;
    return SquaredDistanceToBox(box, sphere.center) <= sphere.radius * sphere.radius;
}

bool WorldShape::Contains(const Vector3& point) const {
    if (kind == Kind::Sphere) {
        const Vector3 d = point - center;
        return glm::dot(d, d) <= radius * radius;
    }
    // Inside or on a face no excess is added, so the sum is exactly 0.
    return SquaredDistanceToBox(*this, point) <= 0.0f;
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    return kind == Kind::Box ? RaycastBox(*this, origin, direction, maxDistance, distance, normal)
                             : RaycastSphere(*this, origin, direction, maxDistance, distance, normal);
}

} // namespace engine
