#include "engine/render/MeshLod.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MeshLod, TheLevelDrawnFollowsTheScreenRadius) {
    auto a = MeshFactory::Sphere(1.0f, 12, 8);
    auto b = MeshFactory::Sphere(1.0f, 6, 4);
    const std::vector<MeshLodLevel> levels = {{64.0f, a}, {16.0f, b}, {0.5f, nullptr}};
    const struct {
        float pixels;
        int level;
    } cases[] = {{500.0f, -1}, {64.0f, -1}, {63.9f, 0}, {16.0f, 0},
                 {15.9f, 1},   {1.0f, 1},   {0.49f, 2}, {0.0f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(MeshLod::Select(levels, c.pixels), c.level) << c.pixels << " px";
    EXPECT_EQ(MeshLod::Select({}, 0.0f), -1) << "no levels: always the full mesh";

    // One unit at ten units away, 640 pixels per unit at distance 1: 64 pixels.
    EXPECT_FLOAT_EQ(MeshLod::PixelRadius(1.0f, 10.0f, 640.0f), 64.0f);
    EXPECT_FLOAT_EQ(MeshLod::PixelRadius(2.0f, 10.0f, 640.0f), 128.0f);
}

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
};

const PrimitiveCase kPrimitives[] = {
    {"sphere", [] { return MeshFactory::Sphere(0.8f, 40, 28); }},
    {"hemisphere", [] { return MeshFactory::Hemisphere(1.2f, 32, 12); }},
    {"cylinder", [] { return MeshFactory::Cylinder(1.55f, 0.06f, 36); }},
    {"capsule", [] { return MeshFactory::Capsule(0.17f, 0.9f, 16, 6); }},
    {"cone", [] { return MeshFactory::Cone(0.8f, 1.5f, 24); }},
    {"torus", [] { return MeshFactory::Torus(1.0f, 0.07f, 36, 8); }},
    {"rounded box",
     [] {
         return MeshFactory::RoundedBox({1.0f, 0.6f, 0.3f}, 0.1f, 4);
     }},
};

class MeshLodChains : public ::testing::TestWithParam<PrimitiveCase> {};

// Each level is coarser than the one above, keeps the full mesh's bounds within its tolerance, has no
// triangle without area or index out of range, and the chain ends with the hidden level.
TEST_P(MeshLodChains, LevelsGetCoarserAndStayWithinTheirTolerance) {
    const std::shared_ptr<Mesh> full = GetParam().make();
    const std::vector<MeshLodLevel>& levels = MeshFactory::LodChain(*full);
    ASSERT_GE(levels.size(), 2u) << "at least one coarser level and the hidden one";
    EXPECT_EQ(levels.back().mesh, nullptr);
    EXPECT_FLOAT_EQ(levels.back().belowPixels, MeshLod::kHiddenBelowPixels);

    float above = 1e9f;
    size_t triangles = full->triangleCount();
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const MeshLodLevel& level = levels[i];
        ASSERT_NE(level.mesh, nullptr);
        EXPECT_LT(level.belowPixels, above);
        above = level.belowPixels;
        EXPECT_LE(level.mesh->triangleCount() * 5, triangles * 4) << "saves at least a fifth";
        triangles = level.mesh->triangleCount();

        const Mesh& mesh = *level.mesh;
        ASSERT_EQ(mesh.subMeshCount(), full->subMeshCount());
        const auto& p = mesh.positions();
        for (size_t t = 0; t < mesh.indices().size(); t += 3) {
            const uint32_t a = mesh.indices()[t], b = mesh.indices()[t + 1], c = mesh.indices()[t + 2];
            ASSERT_LT(std::max({a, b, c}), mesh.vertexCount());
            // No sliver: the sine of the angle at a is well away from zero.
            ASSERT_GT(glm::length(glm::cross(p[b] - p[a], p[c] - p[a])),
                      1e-4f * glm::length(p[b] - p[a]) * glm::length(p[c] - p[a]))
                << "triangle " << t / 3;
        }
        const float tolerance = MeshLod::kErrorPixels * full->boundingRadius() / level.belowPixels;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(mesh.boundsMin()[axis], full->boundsMin()[axis] - 1e-4f) << "axis " << axis;
            EXPECT_LE(mesh.boundsMax()[axis], full->boundsMax()[axis] + 1e-4f) << "axis " << axis;
            EXPECT_LE(full->boundsSize()[axis] - mesh.boundsSize()[axis], 2.0f * tolerance + 1e-4f)
                << "axis " << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshLodChains, ::testing::ValuesIn(kPrimitives),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The flat faces of a coarser sphere stay within the tolerance of the true surface (or of the full mesh's
// own faces, when those are already coarser): every triangle's plane lies at least radius - tolerance from
// the centre.
TEST(MeshFactoryCoarser, ASphereKeepsItsFacesWithinTheTolerance) {
    const float radius = 2.0f;
    auto nearestFace = [&](const Mesh& mesh) {
        const auto& p = mesh.positions();
        float nearest = radius;
        for (size_t t = 0; t < mesh.indices().size(); t += 3) {
            const Vector3 a = p[mesh.indices()[t]], b = p[mesh.indices()[t + 1]],
                          c = p[mesh.indices()[t + 2]];
            nearest = std::min(nearest, glm::dot(glm::normalize(glm::cross(b - a, c - a)), a));
        }
        return nearest;
    };
    auto full = MeshFactory::Sphere(radius, 48, 32);
    const float own = nearestFace(*full);
    for (float tolerance : {0.001f, 0.01f, 0.05f, 0.2f, 0.6f}) {
        SCOPED_TRACE(tolerance);
        auto coarse = MeshFactory::Coarser(*full, tolerance);
        ASSERT_NE(coarse, nullptr);
        EXPECT_LE(coarse->triangleCount(), full->triangleCount());
        EXPECT_GE(nearestFace(*coarse), std::min(own, radius - tolerance) - 1e-4f);
    }
    EXPECT_EQ(MeshFactory::Coarser(*full, 0.0f), full) << "no tolerance: the mesh itself";
}

TEST(MeshFactoryCoarser, OnlyFactoryMeshesGoCoarserAndEveryShapeHasAFloor) {
    auto sphere = MeshFactory::Sphere(0.5f, 24, 16);
    EXPECT_EQ(MeshFactory::Coarser(*sphere->Clone(), 0.1f), nullptr) << "an edited copy has no recipe";
    EXPECT_TRUE(MeshFactory::LodChain(*sphere->Clone()).empty());
    EXPECT_TRUE(MeshFactory::LodChain(*MeshFactory::Box()).empty()) << "nothing to take away";

    // A tolerance larger than the shape: the fewest segments, never an empty mesh.
    auto tiny = MeshFactory::Coarser(*sphere, 10.0f);
    ASSERT_NE(tiny, nullptr);
    EXPECT_GT(tiny->triangleCount(), 0u);
    EXPECT_LT(tiny->triangleCount(), 20u);
    // A rounded box whose rounding is within the tolerance becomes a plain box of the same size.
    auto rounded = MeshFactory::RoundedBox({1.0f, 2.0f, 3.0f}, 0.2f, 4);
    auto plain = MeshFactory::Coarser(*rounded, 0.1f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->triangleCount(), 12u);
    EXPECT_EQ(plain->boundsSize(), rounded->boundsSize());
}

class MeshRendererLodTest : public ::testing::Test {
protected:
    Runtime runtime;
    std::shared_ptr<Material> material = Material::Create(ShaderKind::ToonLit);
};

// With 640 pixels per unit at distance 1, a unit sphere shows 64 px at 10 units, 16 px at 40, 0.5 px at
// 1280: the renderer's level follows its distance from the camera.
TEST_F(MeshRendererLodTest, TheDistanceFromTheCameraPicksTheMeshDrawn) {
    auto full = MeshFactory::Sphere(1.0f, 40, 28);
    auto mid = MeshFactory::Sphere(1.0f, 16, 10);
    auto far = MeshFactory::Sphere(1.0f, 6, 4);
    GameObject* object = GameObject::Create("Ball");
    object->AddComponent<MeshFilter>(full);
    auto* renderer = object->AddComponent<MeshRenderer>(material);
    renderer->SetLodLevels({{64.0f, mid}, {16.0f, far}, {0.5f, nullptr}});
    object->transform().SetPosition({0, 0, -5});

    const struct {
        float distance;
        int level;
        const Mesh* drawn;
    } cases[] = {{2.0f, -1, full.get()}, {9.9f, -1, full.get()}, {10.5f, 0, mid.get()},
                 {39.0f, 0, mid.get()},  {41.0f, 1, far.get()},  {1000.0f, 1, far.get()},
                 {1300.0f, 2, nullptr},  {3.0f, -1, full.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        renderer->SelectLod({0, 0, -5.0f + c.distance}, 640.0f);
        EXPECT_EQ(renderer->lodLevel(), c.level);
        EXPECT_EQ(renderer->renderMesh(), c.drawn);
    }

    // The sphere is measured on the full mesh and follows the transform: scaled up 4x, it shows 64 px at
    // 40 units, the full mesh at 39 and the first level at 41.
    object->transform().SetLocalScale(Vector3(4.0f));
    renderer->SelectLod({0, 0, 34.0f}, 640.0f);
    EXPECT_EQ(renderer->lodLevel(), -1);
    renderer->SelectLod({0, 0, 36.0f}, 640.0f);
    EXPECT_EQ(renderer->lodLevel(), 0);

    // Another mesh set on the filter: the levels were made for the old one and no longer apply.
    auto other = MeshFactory::Sphere(1.0f, 30, 20);
    object->GetComponent<MeshFilter>()->SetSharedMesh(other);
    renderer->SelectLod({0, 0, 1000.0f}, 640.0f);
    EXPECT_EQ(renderer->lodLevel(), -1);
    EXPECT_EQ(renderer->renderMesh(), other.get());
}

// A face's coarser level carries the same blend shapes, so it smiles like the full one.
TEST_F(MeshRendererLodTest, ACoarserLevelMorphsWithTheSameWeights) {
    auto withUp = [](const std::shared_ptr<Mesh>& shape) {
        auto mesh = shape->Clone();
        mesh->AddBlendShape("Up", std::vector<Vector3>(mesh->vertexCount(), Vector3(0, 1, 0)));
        return std::shared_ptr<Mesh>(std::move(mesh));
    };
    auto full = withUp(MeshFactory::Sphere(1.0f, 40, 28));
    auto coarse = withUp(MeshFactory::Sphere(1.0f, 8, 6));
    auto* face = GameObject::Create("Face")->AddComponent<SkinnedMeshRenderer>(full, material);
    face->SetLodLevels({{64.0f, coarse}});
    face->SetBlendShapeWeight(0, 50.0f);

    face->SelectLod({0, 0, 100.0f}, 640.0f);
    ASSERT_EQ(face->lodLevel(), 0);
    const Mesh* drawn = face->renderMesh();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->vertexCount(), coarse->vertexCount());
    EXPECT_EQ(drawn->positions()[3], coarse->positions()[3] + Vector3(0, 0.5f, 0));

    face->SelectLod({0, 0, 2.0f}, 640.0f);
    drawn = face->renderMesh();
    ASSERT_EQ(drawn->vertexCount(), full->vertexCount());
    EXPECT_EQ(drawn->positions()[3], full->positions()[3] + Vector3(0, 0.5f, 0));
}

} // namespace
