#include "game/core/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Manager : public game::Singleton<Manager> {};

TEST(SingletonTest, TheFirstInstanceTakesTheSlotAndALaterOneDestroysItsObject) {
    engine::Runtime runtime;
    engine::GameObject* firstObject = engine::GameObject::Create("First");
    Manager* first = firstObject->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, first);

    engine::GameObject* secondObject = engine::GameObject::Create("Second");
    secondObject->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, first);
    EXPECT_TRUE(secondObject->IsDestroying()) << "the whole object of the copy goes";
    runtime.Frame(0.016f);
    EXPECT_EQ(Manager::instance, first);
    EXPECT_NE(firstObject->scene(), &runtime.sceneManager().persistentScene()) << "not kept across loads";

    runtime.Destroy(firstObject);
    runtime.Frame(0.016f);
    EXPECT_EQ(Manager::instance, nullptr);
    Manager* next = engine::GameObject::Create("Next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, next);
}

} // namespace
