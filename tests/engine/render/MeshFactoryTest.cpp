/*
 * Builds every shape in a table and puts each through one set of checks on its vertex streams,
 * indices, winding and bounds. The tests after that cover what meshes do once built: factory calls
 * with equal arguments share one read-only mesh, and a clone is the way to get a writable one.
 * Appending, recalculating normals and blend shapes are then tried on such clones or on meshes
 * filled by hand.
 */
#include "engine/render/MeshFactory.h"

#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    // Called inside the test body, so no mesh is built while the static table is being
    // initialized.
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size; // expected bounds size
    // Zero for shapes centered on the origin; the hemisphere spans y from 0 to 0.5, so its center
    // lies at 0.25.
    Vector3 center;
};

const ShapeCase kShapes[] = {
    {"box",
     [] {
         return MeshFactory::Box({2, 1, 0.5f});
     },
     {2, 1, 0.5f},
     {0, 0, 0}},
    {"rounded box",
     [] {
         return MeshFactory::RoundedBox({1.5f, 1, 2}, 0.3f, 3);
     },
     {1.5f, 1, 2},
     {0, 0, 0}},
    {"rounded box, radius clamped",
     [] {
         // A radius of 5 exceeds half of the unit sides, so it has to be cut down for the bounds
         // to stay at 1.
         return MeshFactory::RoundedBox({1, 1, 1}, 5.0f);
     },
     {1, 1, 1},
     {0, 0, 0}},
    {"sphere", [] { return MeshFactory::Sphere(0.75f); }, {1.5f, 1.5f, 1.5f}, {0, 0, 0}},
    {"hemisphere", [] { return MeshFactory::Hemisphere(0.5f); }, {1, 0.5f, 1}, {0, 0.25f, 0}},
    {"cylinder", [] { return MeshFactory::Cylinder(0.25f, 2.0f); }, {0.5f, 2, 0.5f}, {0, 0, 0}},
    {"capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f); }, {1, 3, 1}, {0, 0, 0}},
    {"capsule shorter than its caps", [] { return MeshFactory::Capsule(0.5f, 0.2f); }, {1, 1, 1}, {0, 0, 0}},
    {"cone", [] { return MeshFactory::Cone(0.5f, 1.5f); }, {1, 1.5f, 1}, {0, 0, 0}},
    {"torus", [] { return MeshFactory::Torus(1.0f, 0.25f); }, {2.5f, 0.5f, 2.5f}, {0, 0, 0}},
    {"plane",
     [] {
         // The two sizes run along x and z, which leaves the bounds with no height.
         return MeshFactory::Plane({4, 6}, 3);
     },
     {4, 0, 6},
     {0, 0, 0}},
    {"quad", [] { return MeshFactory::Quad(); }, {1, 1, 0}, {0, 0, 0}},
};

class MeshFactoryShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshFactoryShapes, StreamsIndicesNormalsWindingAndBoundsAgree) {
    const ShapeCase& shape = GetParam();
    std::shared_ptr<Mesh> mesh = shape.make();
    ASSERT_TRUE(mesh);
    const size_t n = mesh->vertexCount();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(mesh->normals().size(), n);
    EXPECT_EQ(mesh->uvs().size(), n);
    EXPECT_EQ(mesh->colors().size(), n);
    // Asserted rather than expected, because the winding loop below reads indices three at a time.
    ASSERT_EQ(mesh->indices().size() % 3, 0u);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->subMeshCount(), 1u);
    EXPECT_EQ(mesh->subMesh(0).indexCount, mesh->indices().size());
    // Must hold before the winding loop, which uses these indices to read positions and normals
    // unchecked.
    for (uint32_t index : mesh->indices())
        ASSERT_LT(index, n);

    for (const Vector3& normal : mesh->normals())
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);

    // Every triangle is counter-clockwise seen from the side its vertex normals point to.
    const auto& p = mesh->positions();
    const auto& nn = mesh->normals();
    const auto& idx = mesh->indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        // The cross product of two edges points to the side from which the triangle looks
        // counter-clockwise. Its length is twice the area, so zero means a degenerate triangle.
        Vector3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        // The sum is not normalized, since only the sign of the dot product matters.
        Vector3 normals = nn[idx[t]] + nn[idx[t + 1]] + nn[idx[t + 2]];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3 << " faces inward";
    }

    Vector3 size = mesh->boundsSize();
    Vector3 center = mesh->boundsCenter();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(size[axis], shape.size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(center[axis], shape.center[axis], 1e-4f) << "axis " << axis;
    }
    // The radius is measured from the bounds center, not the origin. For the hemisphere the rim is
    // farthest: sqrt(0.5² + 0.25²) is about 0.56.
    EXPECT_NEAR(
        mesh->boundingRadius(),
        [&] {
            float r = 0.0f;
            for (const Vector3& v : p)
                r = std::max(r, glm::length(v - center));
            return r;
        }(),
        1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshFactoryShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             std::string name = param.param.name;
                             // Test names may not hold spaces or commas, so "rounded box" becomes
                             // "rounded_box". The cast matters because isalnum is undefined for
                             // negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(MeshFactory, SameArgumentsShareOneReadOnlyMeshAndClonesAreWritable) {
    auto a = MeshFactory::Sphere(0.4f, 16, 8);
    auto b = MeshFactory::Sphere(0.4f, 16, 8);
    auto other = MeshFactory::Sphere(0.41f, 16, 8);
    // Equal arguments give the very same object, so a write through one holder would show up for
    // the others; that is why it is read-only.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_TRUE(a->isReadOnly());

    auto copy = a->Clone();
    EXPECT_FALSE(copy->isReadOnly());
    EXPECT_NE(copy->id(), a->id());
    // Writing to the clone must leave the shared mesh with its default colors.
    copy->SetAllColors(Color(1, 0, 0));
    EXPECT_EQ(a->colors()[0], Color());
    EXPECT_EQ(copy->colors()[0], Color(1, 0, 0));
}

TEST(Mesh, AppendMovesVerticesAndKeepsOtherSubmeshRangesIntact) {
    Mesh mesh("parts");
    auto box = MeshFactory::Box();
    mesh.Append(*box);
    mesh.Append(*box, glm::translate(Matrix4(1.0f), Vector3(3, 0, 0)), Color(0, 1, 0));
    EXPECT_EQ(mesh.vertexCount(), 2 * box->vertexCount());
    EXPECT_EQ(mesh.triangleCount(), 2 * box->triangleCount());
    // The box reaches 0.5 along x, and moving the second one by 3 puts the maximum at 3.5.
    EXPECT_NEAR(mesh.boundsMax().x, 3.5f, 1e-5f);
    EXPECT_EQ(mesh.colors().back(), Color(0, 1, 0));
    EXPECT_EQ(mesh.colors().front(), Color());
    for (uint32_t index : mesh.indices())
        EXPECT_LT(index, mesh.vertexCount());

    // A second submesh placed before the last one must shift when the last grows.
    Mesh split("split");
    split.SetPositions(box->positions());
    std::vector<uint32_t> indices = box->indices();
    uint32_t half = static_cast<uint32_t>(indices.size() / 2);
    // The last submesh owns the first half of the indices and submesh 0 the second half. With 36
    // indices, half is 18: appending 36 more grows submesh 1 to 54 and moves the start of submesh
    // 0 from 18 to 54, with its contents unchanged.
    split.SetIndices(indices, {SubMesh{half, half}, SubMesh{0, half}});
    split.Append(*box);
    EXPECT_EQ(split.subMesh(1).indexCount, half + box->indices().size());
    EXPECT_EQ(split.subMesh(0).indexStart, half + box->indices().size());
    EXPECT_TRUE(std::equal(split.indices().begin() + split.subMesh(0).indexStart,
                           split.indices().begin() + split.subMesh(0).indexStart + half,
                           indices.begin() + half));
}

TEST(Mesh, RecalculateNormalsPointOutOfAClosedShape) {
    auto mesh = MeshFactory::Sphere(1.0f)->Clone();
    // Cleared first, so the check below cannot pass on the normals the factory made.
    mesh->SetNormals({});
    mesh->RecalculateNormals();
    // Pole vertices of the uv sphere belong to no triangle; check the ones that do.
    for (uint32_t i : mesh->indices())
        ASSERT_GT(glm::dot(mesh->normals()[i], glm::normalize(mesh->positions()[i])), 0.9f);
}

TEST(Mesh, BlendShapesAddWeightedDeltasAndRejectWrongSizes) {
    auto mesh = MeshFactory::Box()->Clone();
    size_t n = mesh->vertexCount();
    int up = mesh->AddBlendShape("Up", std::vector<Vector3>(n, Vector3(0, 1, 0)));
    int wide = mesh->AddBlendShape("Wide", std::vector<Vector3>(n, Vector3(2, 0, 0)));
    // One delta too few: the shape is refused with -1 and the count below stays at 2.
    EXPECT_EQ(mesh->AddBlendShape("Broken", std::vector<Vector3>(n - 1)), -1);
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Wide"), wide);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Nope"), -1);

    std::vector<Vector3> positions, normals;
    // Weights are percentages in the order the shapes were added: half of Up gives 0.5 along y and
    // all of Wide gives 2 along x. The results go to the two vectors and the mesh keeps its base
    // positions. These shapes move whole vertices without normal deltas, so the normals come out
    // unchanged.
    mesh->ApplyBlendShapes({50.0f, 100.0f}, positions, normals);
    ASSERT_EQ(positions.size(), n);
    EXPECT_EQ(positions[0], mesh->positions()[0] + Vector3(2, 0.5f, 0));
    EXPECT_EQ(normals, mesh->normals());
    (void)up;
}

} // namespace
