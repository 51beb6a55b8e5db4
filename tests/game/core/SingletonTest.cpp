/*
 * Runs one typed test over two small managers that differ in their singleton scope. Each Awake
 * calls the base first and returns if the instance is a duplicate, so a rejected copy never
 * reaches its set-up code. The test creates a first instance, a rival, then a successor once the
 * first is destroyed, and watches the static slot and the set-up counter throughout.
 */
#include "game/core/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

// One manager per scope; each counts the set-ups its own Awake ran past the duplicate check.
class Manager : public game::Singleton<Manager> {
public:
    static constexpr bool kKeptAcrossLoads = false;
    static inline int setUps = 0;
    void Awake() override {
        Singleton::Awake();
        if (IsDuplicate())
            return;
        ++setUps;
    }
};

class AppManager : public game::Singleton<AppManager, game::SingletonScope::Application> {
public:
    static constexpr bool kKeptAcrossLoads = true;
    static inline int setUps = 0;
    void Awake() override {
        Singleton::Awake();
        if (IsDuplicate())
            return;
        ++setUps;
    }
};

template <typename T>
class SingletonTest : public ::testing::Test {
protected:
    // The counters are static and outlive a test's runtime, so each test starts them from zero.
    SingletonTest() { T::setUps = 0; }
    engine::Runtime runtime;
};

using Scopes = ::testing::Types<Manager, AppManager>;
TYPED_TEST_SUITE(SingletonTest, Scopes);

TYPED_TEST(SingletonTest, TheFirstInstanceTakesTheSlotAndALaterOneDestroysItsObject) {
    using T = TypeParam;
    engine::Runtime& rt = this->runtime;
    engine::GameObject* firstObject = engine::GameObject::Create("First");
    T* first = firstObject->AddComponent<T>();
    EXPECT_EQ(T::instance, first);

    engine::GameObject* secondObject = engine::GameObject::Create("Second");
    secondObject->AddComponent<T>();
    EXPECT_EQ(T::instance, first);
    EXPECT_TRUE(secondObject->IsDestroying()) << "the whole object of the copy goes";
    EXPECT_EQ(T::setUps, 1) << "the copy stops at the duplicate check";
    rt.Frame(0.016f);
    EXPECT_EQ(T::instance, first) << "the copy's destruction leaves the slot alone";
    // The flag is compared with the scene test, so both placements are checked: persistent when
    // true, elsewhere when false.
    EXPECT_EQ(firstObject->scene() == &rt.sceneManager().persistentScene(), T::kKeptAcrossLoads);

    rt.Destroy(firstObject);
    rt.Frame(0.016f);
    EXPECT_EQ(T::instance, nullptr);
    T* next = engine::GameObject::Create("Next")->AddComponent<T>();
    EXPECT_EQ(T::instance, next);
    // The first and the next instance make two; the copy added nothing.
    EXPECT_EQ(T::setUps, 2);
    rt.DestroyAllImmediate();
    EXPECT_EQ(T::instance, nullptr);
}

} // namespace
