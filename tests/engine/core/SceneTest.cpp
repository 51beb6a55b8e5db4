/*
 * Checks what changes at once and what waits for the end of a frame when scenes load, components
 * are destroyed and transforms get a new parent. Each test builds its own Runtime before creating
 * objects, and Runtime::Frame is the step after which loads and destructions show.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    // Static, so the count outlives a test and must be set to zero before it is used.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

TEST(SceneTest, LoadReplacesSceneObjectsButKeepsSurvivorsAndCompletesLater) {
    Runtime runtime;
    Counter::destroyed = 0;
    runtime.sceneManager().Register(0, "First", [] { GameObject::Create("A")->AddComponent<Counter>(); });
    runtime.sceneManager().Register(1, "Second", [] { GameObject::Create("B")->AddComponent<Counter>(); });
    runtime.sceneManager().LoadScene(0);
    // The first scene has to finish loading here, so that its object exists when the second load
    // replaces it.
    runtime.Frame(1.0f / 60.0f);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Counter>();
    runtime.DontDestroyOnLoad(keeper);
    Handle<GameObject> keeperHandle(keeper);

    auto operation = runtime.sceneManager().LoadScene(1);
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(operation->isDone);
    // Only the counter on A may go. Losing the keeper as well would make this 2.
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_TRUE(keeperHandle);
    auto roots = runtime.sceneManager().activeScene().GetRootGameObjects();
    // The surviving keeper is not listed among the active scene's roots, which leaves B alone.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "B");
    EXPECT_EQ(runtime.sceneManager().activeScene().buildIndex(), 1);
}

TEST(SceneTest, UnknownSceneIndexIsRefused) {
    Runtime runtime;
    EXPECT_EQ(runtime.sceneManager().LoadScene(9), nullptr);
}

TEST(SceneTest, HandlesGoNullOnlyAfterDestructionAtEndOfFrame) {
    Runtime runtime;
    GameObject* go = GameObject::Create("X");
    Counter* c = go->AddComponent<Counter>();
    Handle<Counter> component(c);
    Handle<GameObject> object(go);
    // Destruction is deferred: the handle still holds until the frame has run, and the owning
    // object outlives its component.
    Destroy(c);
    EXPECT_TRUE(component);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
}

TEST(SceneTest, ReparentingKeepsWorldPose) {
    Runtime runtime;
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    child->transform().SetPosition({12, 4, 0});
    child->transform().SetParent(&parent->transform());
    // The world offset (2, 4) is divided by the parent scale of 2, giving (1, 2). When the parent
    // moves to the origin, the local x of 1 scales back to a world x of 2.
    EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().y, 2.0f, 1e-5f);
    parent->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5f);
    EXPECT_EQ(parent->transform().Find("C"), &child->transform());
}

} // namespace
