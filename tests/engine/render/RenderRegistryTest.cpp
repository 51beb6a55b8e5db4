/*
 * Checks that the render registry lists a component just while it is live: enabled, on an active
 * object and not destroyed. One child object carries six kinds of component, and the test switches
 * its parent, then the renderer alone, and looks each up again. A crowd of renderers with every
 * second one destroyed then tests removal from the middle of a list.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares addresses, so it finds this very component and not merely one of the same type.
template <typename T>
bool Listed(LiveList<T>& list, T* item) {
    return std::find(list.items().begin(), list.items().end(), item) != list.items().end();
}

TEST(RenderRegistry, ComponentsAreListedExactlyWhileLive) {
    Runtime runtime;
    RenderRegistry& registry = RenderRegistry::Get();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Thing", &parent->transform());
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* camera = go->AddComponent<Camera>();
    auto* light = go->AddComponent<Light>();
    auto* particles = go->AddComponent<ParticleSystem>();
    auto* shadow = go->AddComponent<BlobShadow>();
    auto* vcam = go->AddComponent<VirtualCamera>();
    auto all = [&](bool expected) {
        EXPECT_EQ(Listed(registry.meshRenderers(), renderer), expected);
        EXPECT_EQ(Listed(registry.cameras(), camera), expected);
        EXPECT_EQ(Listed(registry.lights(), light), expected);
        EXPECT_EQ(Listed(registry.particleSystems(), particles), expected);
        EXPECT_EQ(Listed(registry.blobShadows(), shadow), expected);
        EXPECT_EQ(Listed(registry.virtualCameras(), vcam), expected);
    };
    all(true);
    // The components sit on the child, so this shows that deactivating a parent reaches down the
    // hierarchy.
    parent->SetActive(false);
    all(false);
    parent->SetActive(true);
    all(true);
    renderer->SetEnabled(false);
    EXPECT_FALSE(Listed(registry.meshRenderers(), renderer));
    renderer->SetEnabled(true);

    // Many renderers come and go; the survivors stay listed exactly once.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 50; ++i) {
        crowd.push_back(GameObject::Create("Crowd"));
        crowd.back()->AddComponent<MeshRenderer>();
    }
    for (int i = 0; i < 50; i += 2)
        Destroy(crowd[static_cast<size_t>(i)]);
    // Destruction takes effect within a frame, so the sizes are read after one: 25 of the crowd
    // plus the first renderer make 26.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(registry.meshRenderers().size(), 26u);
    EXPECT_TRUE(Listed(registry.meshRenderers(), renderer));

    // Takes the child and its components along, leaving the 25 crowd renderers, which have no
    // parent.
    Destroy(parent);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(registry.cameras().size(), 0u);
    EXPECT_EQ(registry.virtualCameras().size(), 0u);
    EXPECT_EQ(registry.meshRenderers().size(), 25u);
}

} // namespace
