/*
 * Runs a float and a color tween on one of two renderers that share a material, steps the runtime
 * past their end, and checks that the end values land in the tweened renderer's own clone while
 * the shared material keeps its start values.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MaterialTweensTest, AnimatesTheRenderersOwnInstanceOnly) {
    Runtime runtime;
    auto shared = Material::Create(ShaderKind::ToonLit, Color(1, 1, 1, 1));
    shared->SetFloat("_Clean", 0.0f);
    auto make = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>(MeshFactory::Sphere(0.5f));
        return go->AddComponent<MeshRenderer>(shared);
    };
    MeshRenderer* tweened = make("Tweened");
    MeshRenderer* other = make("Other");

    MaterialTweens::Float(*tweened, "_Clean", 1.0f, 0.2f);
    MaterialTweens::ToColor(*tweened, "_Color", Color(0, 1, 0, 1), 0.2f);
    // Twenty frames of 1/60 s make about 0.33 s, well past the 0.2 s tweens, so the end values
    // must be reached.
    for (int i = 0; i < 20; ++i)
        runtime.Frame(1.0f / 60.0f);

    EXPECT_FLOAT_EQ(tweened->material()->GetFloat("_Clean"), 1.0f);
    EXPECT_EQ(tweened->material()->GetColor("_Color"), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(other->sharedMaterial()->GetFloat("_Clean"), 0.0f);
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 1, 1, 1));
}

} // namespace
