// The listening pattern of the game's events: handlers added on enable and removed on disable, so a
// replaced level never hears the next level's events.
#include "game/core/GameEvents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

// Stands in for an element of a level that raises a gem portion.
struct Element {
    static inline game::GameEvents::GemCollectAction GemCollectAction;
};

// Stands in for a level that counts the gem portions it hears.
class CountingLevel : public engine::Behaviour {
public:
    void OnEnable() override { Element::GemCollectAction.Add<&CountingLevel::OnGem>(this); }
    void OnDisable() override { Element::GemCollectAction.Remove<&CountingLevel::OnGem>(this); }
    void OnGem() { ++gems; }
    int gems = 0;
};

TEST(GameEventsTest, AReplacedLevelHearsNothingFromTheNextOne) {
    engine::Runtime runtime;
    auto* first = engine::GameObject::Create("Level")->AddComponent<CountingLevel>();
    Element::GemCollectAction.Raise();
    EXPECT_EQ(first->gems, 1);

    runtime.Destroy(&first->gameObject());
    runtime.Frame(0.016f);
    auto* second = engine::GameObject::Create("Level")->AddComponent<CountingLevel>();
    Element::GemCollectAction.Raise();
    EXPECT_EQ(second->gems, 1);
    EXPECT_EQ(Element::GemCollectAction.Count(), 1u) << "only the live level listens";

    // A handler added twice is called twice; removing it once leaves one call.
    Element::GemCollectAction.Add<&CountingLevel::OnGem>(second);
    Element::GemCollectAction.Raise();
    EXPECT_EQ(second->gems, 3);
    Element::GemCollectAction.Remove<&CountingLevel::OnGem>(second);
    Element::GemCollectAction.Raise();
    EXPECT_EQ(second->gems, 4);

    second->gameObject().SetActive(false);
    Element::GemCollectAction.Raise();
    EXPECT_EQ(second->gems, 4);
    EXPECT_TRUE(Element::GemCollectAction.Empty());
}

} // namespace
