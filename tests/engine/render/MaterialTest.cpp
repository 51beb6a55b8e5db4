/*
 * Checks materials on their own first, then through the renderers that hold them. A material
 * answers from its set values, then from its shader's defaults, and a few values count as
 * per-instance and stay out of the batch state. Renderers start on a common material and swap in a
 * private clone once material() or materials() is called. The last tests follow what a renderer
 * hands on for drawing: the morphed mesh and the cached instance transform, both refreshed on
 * request.
 */
#include "engine/render/Material.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Material, ValuesReadBackAndMissingOnesFallToTheShaderDefaults) {
    Material m(ShaderKind::ToonLit);
    EXPECT_EQ(m.color(), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Clean"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Opacity"), 1.0f);
    // A property the shader declares counts as present before it is set; an unknown one is absent
    // and reads as 0.
    EXPECT_TRUE(m.HasProperty("_ShadowColor"));
    EXPECT_FALSE(m.HasProperty("_SkyColor1"));
    EXPECT_FALSE(m.HasProperty("_Unknown"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);

    m.SetFloat("_Clean", 0.25f);
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.8f));
    // The shader has no such property, yet the value is kept and can be read by name or by id.
    m.SetFloat("_Custom", 7.0f);
    m.SetFloat("_Opacity", 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Clean"), 0.25f);
    EXPECT_EQ(m.color(), Color(0.1f, 0.2f, 0.3f, 0.8f));
    EXPECT_TRUE(m.HasProperty("_Custom"));
    EXPECT_FLOAT_EQ(m.GetFloat(Material::PropertyToId("_Custom")), 7.0f);
    EXPECT_FLOAT_EQ(m.instanceClean(), 0.25f);
    // The instance alpha is the color's alpha times _Opacity: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(m.instanceColor().w, 0.4f);

    auto texture = std::make_shared<Texture2D>();
    m.SetTexture("_MainTex", texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
    EXPECT_EQ(m.GetTexture("_Color"), nullptr);

    Material sky(ShaderKind::Sky);
    EXPECT_TRUE(sky.HasProperty("_SkyColor3"));
    EXPECT_NE(sky.GetColor("_SkyColor1"), sky.GetColor("_SkyColor3"));
}

TEST(Material, RenderQueueFollowsTheShaderUntilSet) {
    Material m(ShaderKind::ToonLit);
    EXPECT_EQ(m.renderQueue(), Material::kQueueOpaque);
    EXPECT_FALSE(m.IsTransparent());
    m.SetShaderKind(ShaderKind::Transparent);
    EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent);
    EXPECT_TRUE(m.IsTransparent());
    // A set queue wins over the shader, and IsTransparent goes by the resulting queue, so 2100
    // reads as opaque under a Transparent shader.
    m.SetRenderQueue(2100);
    EXPECT_FALSE(m.IsTransparent());
    // -1 removes the override, so the shader's queue applies again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent);
}

TEST(Material, BatchStateIgnoresPerInstanceValuesOnly) {
    auto a = Material::Create(ShaderKind::ToonLit, Color(1, 0, 0));
    auto b = a->Clone();
    // These three differ per instance, so materials that differ in nothing else can still be drawn
    // in one batch.
    b->SetColor(Color(0, 0, 1));
    b->SetFloat("_Clean", 0.3f);
    b->SetFloat("_Opacity", 0.9f);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(a->batchHash(), b->batchHash());
    EXPECT_TRUE(a->SameBatchState(*b));

    // Rim strength, shader and texture are not per-instance, so a change to one of them splits the
    // batch. The clones c and d come from a, which isolates the shader and the texture.
    b->SetFloat("_RimStrength", 0.9f);
    EXPECT_FALSE(a->SameBatchState(*b));
    auto c = a->Clone();
    c->SetShaderKind(ShaderKind::Unlit);
    EXPECT_FALSE(a->SameBatchState(*c));
    auto d = a->Clone();
    d->SetTexture("_MainTex", std::make_shared<Texture2D>());
    EXPECT_FALSE(a->SameBatchState(*d));
}

class MeshRendererTest : public ::testing::Test {
protected:
    // Declared first, so it exists before the material and outlives it.
    Runtime runtime;
    std::shared_ptr<Material> shared = Material::Create(ShaderKind::ToonLit, Color(1, 0, 0), "Shared");

    MeshRenderer* MakeRenderer(std::shared_ptr<Mesh> mesh) {
        GameObject* go = GameObject::Create("Model");
        go->AddComponent<MeshFilter>(std::move(mesh));
        return go->AddComponent<MeshRenderer>(shared);
    }
};

TEST_F(MeshRendererTest, MaterialClonesOnceForItsRendererAndLeavesTheSharedOneAlone) {
    MeshRenderer* a = MakeRenderer(MeshFactory::Box());
    MeshRenderer* b = MakeRenderer(MeshFactory::Box());
    EXPECT_EQ(a->sharedMaterial(), shared);

    // The first call puts a clone in the renderer's slot and later calls return that same clone.
    // From then on sharedMaterial() also gives the clone, while b still holds the common material.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial().get(), own);
    own->SetColor(Color(0, 1, 0));
    EXPECT_EQ(shared->color(), Color(1, 0, 0));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Setting a shared material again drops the renderer's own copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), own);
}

TEST_F(MeshRendererTest, MaterialsClonesEverySlot) {
    MeshRenderer* r = MakeRenderer(MeshFactory::Box());
    auto second = Material::Create(ShaderKind::Unlit);
    r->SetSharedMaterials({shared, second});
    const auto& own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(own[1]->shaderKind(), ShaderKind::Unlit);
}

TEST_F(MeshRendererTest, BlendShapeWeightsMorphTheDrawnMeshOnlyWhileNonZero) {
    // Works on a clone because factory meshes are shared and read-only. Each shape needs one delta
    // per vertex, hence n.
    auto mesh = MeshFactory::Box()->Clone();
    size_t n = mesh->vertexCount();
    mesh->AddBlendShape("Happy", std::vector<Vector3>(n, Vector3(0, 1, 0)));
    mesh->AddBlendShape("Sad", std::vector<Vector3>(n, Vector3(0, -1, 0)));
    GameObject* go = GameObject::Create("Face");
    auto* face = go->AddComponent<SkinnedMeshRenderer>(mesh, shared);

    EXPECT_EQ(face->GetBlendShapeIndex("Sad"), 1);
    EXPECT_EQ(face->GetBlendShapeIndex("Angry"), -1);
    EXPECT_EQ(face->renderMesh(), mesh.get());

    // Weights are percentages with a ceiling of 100, so 150 is stored as 100.
    face->SetBlendShapeWeight(0, 150.0f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 100.0f);
    face->SetBlendShapeWeight(1, 25.0f);
    const Mesh* morphed = face->renderMesh();
    ASSERT_NE(morphed, mesh.get());
    // Full Happy adds 1 and a quarter of Sad takes off 0.25, which leaves 0.75 along y.
    EXPECT_EQ(morphed->positions()[0], mesh->positions()[0] + Vector3(0, 0.75f, 0));
    EXPECT_EQ(morphed->indices(), mesh->indices());
    uint64_t version = morphed->version();
    EXPECT_EQ(face->renderMesh()->version(), version) << "unchanged weights must not rebuild";

    face->SetBlendShapeWeight(7, 50.0f); // no such shape: logged, ignored
    // With both weights back at zero the source mesh itself is drawn, not a morphed copy equal to
    // it.
    face->SetBlendShapeWeight(0, 0.0f);
    face->SetBlendShapeWeight(1, 0.0f);
    EXPECT_EQ(face->renderMesh(), mesh.get());
}

TEST_F(MeshRendererTest, InstanceCacheFollowsTransformChangesAndNonUniformScale) {
    MeshRenderer* r = MakeRenderer(MeshFactory::Sphere(0.5f));
    r->transform().SetPosition({1, 2, 3});
    // The largest axis scale sets the radius: 0.5 * 2 = 1, although y and z are unscaled.
    r->transform().SetLocalScale({2, 1, 1});
    const auto& cache = r->UpdateInstanceCache();
    EXPECT_EQ(cache.center, Vector3(1, 2, 3));
    EXPECT_NEAR(cache.radius, 1.0f, 1e-5f);
    // Normal matrix = inverse transpose: x normals shrink by the x scale.
    EXPECT_NEAR(cache.normalRows[0].x, 0.5f, 1e-6f);

    GameObject* parent = GameObject::Create("Parent");
    r->transform().SetParent(&parent->transform(), false);
    // Only the parent moves here, yet the child's cache must notice: 10 + 1 = 11.
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(r->UpdateInstanceCache().center.x, 11.0f, 1e-5f);
}

} // namespace
