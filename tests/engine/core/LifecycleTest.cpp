/*
 * Checks the order in which the runtime calls a behaviour's callbacks, from Awake to OnDestroy,
 * and when objects really come alive and go away. Components write labelled entries to the shared
 * g_calls, and the tests compare that log before and after activation, destruction and whole
 * frames. Frames of 1/60 s are used throughout, and each gives one fixed step followed by one
 * update. Tests clear the log after the set-up they are not interested in.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string label = "?";
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Runtime runtime;
};

// The labels are set after AddComponent returns, yet Awake must already log them. That works only
// because waking waits until the recipe has finished.
Template MakeParentChild() {
    return {"Parent", [](GameObject& root) {
                root.AddComponent<Recorder>()->label = "P";
                // The child is given its parent on creation, so it wakes, is disabled and is
                // destroyed along with the root.
                GameObject* child = GameObject::Create("Child", &root.transform());
                child->AddComponent<Recorder>()->label = "C";
            }};
}

TEST_F(LifecycleTest, InstantiateWakesAfterRecipeSetFields) {
    Instantiate(MakeParentChild());
    // Each object gets Awake and OnEnable as a pair, parent first; it is not every Awake followed
    // by every OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstFixedUpdate) {
    Instantiate(MakeParentChild());
    g_calls.clear();
    runtime.Frame(1.0f / 60.0f);
    // The second frame shows that Start does not come again: its entries hold only the fixed steps
    // and updates.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate",
                                                 "P.Update", "C.Update", "P.FixedUpdate", "C.FixedUpdate",
                                                 "P.Update", "C.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    GameObject* go = Instantiate(Template{"Off", [](GameObject& root) {
                                              // Switched off before the component is added, so
                                              // nothing wakes when the recipe ends and the log
                                              // stays empty.
                                              root.SetActive(false);
                                              root.AddComponent<Recorder>()->label = "X";
                                          }});
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X.Awake", "X.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesAgain) {
    GameObject* root = Instantiate(MakeParentChild());
    g_calls.clear();
    root->SetActive(false);
    root->SetActive(true);
    // Awake is missing here because it belongs to the first activation only; later ones bring just
    // OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    GameObject* root = Instantiate(MakeParentChild());
    // A handle and not a pointer, since the test asks about the child after it has been destroyed.
    Handle<GameObject> child(&root->transform().GetChild(0)->gameObject());
    // This frame gets Start out of the way, so that the log below begins with P.FixedUpdate.
    runtime.Frame(1.0f / 60.0f);
    g_calls.clear();
    Destroy(root);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(child);
    runtime.Frame(1.0f / 60.0f);
    // The object lives through the frame, then is torn down at its end.
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    // The parent is disabled and destroyed completely before the child's turn, unlike a
    // deactivation, which disables both in a row.
    EXPECT_EQ(tail, (std::vector<std::string>{"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(g_calls.front(), "P.FixedUpdate");
    EXPECT_FALSE(child);
    EXPECT_EQ(runtime.objectCount(), 0u);
}

// Makes a new object from inside its own Awake, the case where waking and starting could get mixed
// up.
class Spawner : public Behaviour {
public:
    void Awake() override {
        // Objects made while another object wakes must still wake before any Start runs.
        Instantiate(Template{"Late", [](GameObject& root) { root.AddComponent<Recorder>()->label = "L"; }});
    }
    void Start() override { g_calls.push_back("S.Start"); }
};

TEST_F(LifecycleTest, EveryObjectMadeInAFrameWakesBeforeAnyStart) {
    Instantiate(Template{"Spawner", [](GameObject& root) { root.AddComponent<Spawner>(); }});
    runtime.Frame(1.0f / 60.0f);
    // A call that never came gets the position one past the end, so a missing call on the left of
    // a comparison fails it.
    auto position = [&](const std::string& call) {
        return std::find(g_calls.begin(), g_calls.end(), call) - g_calls.begin();
    };
    EXPECT_LT(position("L.Awake"), position("S.Start"));
    EXPECT_LT(position("L.OnEnable"), position("S.Start"));
    EXPECT_LT(position("S.Start"), position("L.Update"));
}

TEST_F(LifecycleTest, DestroyingAComponentOrWithADelay) {
    GameObject* go = Instantiate(MakeParentChild());
    Recorder* parent = go->GetComponent<Recorder>();
    runtime.Frame(1.0f / 60.0f);
    g_calls.clear();
    // Given a component, Destroy removes that alone, at the end of the frame; the object and its
    // child live on.
    Destroy(parent);
    runtime.Frame(1.0f / 60.0f);
    std::vector<std::string> tail(g_calls.end() - 2, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"P.OnDisable", "P.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

    Handle<GameObject> handle(go);
    // 0.1 s is six frames of 1/60 s. After five (0.083 s) the object must still be there and after
    // seven (0.117 s) it must be gone; the sixth is not checked, as rounding could decide it
    // either way.
    Destroy(go, 0.1f);
    for (int i = 0; i < 5; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(handle);
    for (int i = 0; i < 2; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(handle);
}

class PauseListener : public Behaviour {
public:
    // Kept per component and not in g_calls, so the live and the dormant listener can be checked
    // separately.
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponentsOnly) {
    PauseListener* live = GameObject::Create("Live")->AddComponent<PauseListener>();
    PauseListener* dormant = GameObject::Create("Dormant")->AddComponent<PauseListener>();
    // Only the component is disabled, its object stays active, and that is enough to keep these
    // messages from it.
    dormant->SetEnabled(false);
    // No frame runs in this test: the messages arrive during these calls themselves.
    runtime.ApplicationPause(true);
    runtime.ApplicationPause(false);
    runtime.ApplicationQuit();
    EXPECT_EQ(live->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(dormant->seen.empty());
}

} // namespace
