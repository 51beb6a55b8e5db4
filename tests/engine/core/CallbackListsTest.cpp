// The runtime calls each step callback only on the behaviours whose type overrides it, in the order they
// became live, and a behaviour can pause its Update without losing its place.
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Labelled : public Behaviour {
public:
    std::string label = "?";
};

class UpdateOnly : public Labelled {
public:
    void Update() override { g_calls.push_back(label + ".Update"); }
};

// Overrides come from a base class: the derived type still has them.
class LateFromBase : public UpdateOnly {
public:
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
};
class InheritsLate : public LateFromBase {};

// Private overrides are still called through the base.
class PrivateFixed : public Labelled {
private:
    void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
};

class NoCallbacks : public Labelled {
public:
    void Start() override { g_calls.push_back(label + ".Start"); }
};

static_assert(Behaviour::CallbacksOf<NoCallbacks>() == 0);
static_assert(Behaviour::CallbacksOf<UpdateOnly>() == Behaviour::kUpdate);
static_assert(Behaviour::CallbacksOf<InheritsLate>() == (Behaviour::kUpdate | Behaviour::kLateUpdate));
static_assert(Behaviour::CallbacksOf<PrivateFixed>() == Behaviour::kFixedUpdate);

class CallbackListsTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    template <typename T>
    T* Make(const std::string& label) {
        auto* b = GameObject::Create(label)->AddComponent<T>();
        b->label = label;
        return b;
    }
    void Step() { runtime.Frame(1.0f / 60.0f); }

    Runtime runtime;
};

TEST_F(CallbackListsTest, EachCallbackReachesItsOverridersInLiveOrder) {
    Make<InheritsLate>("A");
    Make<NoCallbacks>("N");
    Make<PrivateFixed>("F");
    UpdateOnly* b = Make<UpdateOnly>("B");
    Step();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"N.Start", "F.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate"}));

    // Re-enabled behaviours go to the end of each list they are in.
    Make<InheritsLate>("C");
    b->SetEnabled(false);
    b->SetEnabled(true);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"F.FixedUpdate", "A.Update", "C.Update", "B.Update",
                                                 "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(CallbackListsTest, PausedUpdateIsSkippedAndResumesInItsPlace) {
    InheritsLate* a = Make<InheritsLate>("A");
    Make<UpdateOnly>("B");
    a->SetUpdatePaused(true); // before its Start: it starts, but does not update
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Update", "A.LateUpdate"}));

    // Unpaused: it updates again, still before B.
    a->SetUpdatePaused(false);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Update", "B.Update", "A.LateUpdate"}));

    // The pause outlives a disable and enable.
    a->SetUpdatePaused(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Update", "A.LateUpdate"}));
}

} // namespace
