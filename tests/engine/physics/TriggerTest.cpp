/*
 * Checks when trigger contacts are delivered, to whom and in which order. ContactLog components
 * write each contact they receive into a shared list of strings; a test places or changes objects,
 * runs a frame, then compares the list with what that frame should have delivered. Delivery
 * happens inside the frame, so a change shows up only after the next one. TriggerTest holds a
 * runtime and a list for the simpler tests, while the table-driven ones that need a fresh world
 * per row make a local pair. Reactions run from inside a callback cover changes made while
 * contacts are still being handed out.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Writes "Receiver<Other" for every trigger contact its object receives, and runs an optional reaction.
class ContactLog : public Behaviour {
public:
    // Not owned, and dereferenced on each contact, so it has to be set before the frame in which
    // the object can first be touched.
    std::vector<std::string>* log = nullptr;
    // Keeps the collider itself, since the names in the log cannot tell which collider of an
    // object was reported.
    std::vector<Collider*> others;
    std::function<void(Collider&)> onEnter;

    // The contact is written down before the reaction runs, so a reaction that disables or
    // destroys something cannot hide the contact that caused it.
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
        others.push_back(&other);
        if (onEnter)
            onEnter(other);
    }
};

class TriggerTest : public ::testing::Test {
protected:
    // The tests count one call as one fixed step, so contacts are expected after each call and not
    // after several.
    void Step() { runtime.Frame(1.0f / 60.0f); }

    // Adds another component at each call, so calling it again on one object makes that object log
    // its contacts twice.
    ContactLog* Watch(GameObject* go) {
        auto* log = go->AddComponent<ContactLog>();
        log->log = &contacts;
        return log;
    }
    // Size and trigger flag are set before any step has run, so the first step already sees the
    // finished collider. Being watched on both sides, a pair of such objects writes two lines per
    // contact.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        Watch(go);
        return go;
    }
    GameObject* Ball(const std::string& name, const Vector3& position, float radius, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        Watch(go);
        return go;
    }
    // Returns the gathered lines and leaves the list empty, so the next check sees only what
    // arrived since this one.
    std::vector<std::string> TakeContacts() { return std::exchange(contacts, {}); }

    Runtime runtime;
    std::vector<std::string> contacts;
};

using Contacts = std::vector<std::string>;

TEST_F(TriggerTest, EnterFiresOncePerOverlapAndAgainAfterSeparating) {
    GameObject* brush = Ball("Brush", {0, 0, 10}, 0.5f, true);
    Box("Pickup", {0, 0, 0}, {1, 1, 1}, false);

    // z of the brush each fixed step, and the contacts that step must deliver.
    struct Move {
        float z;
        Contacts expected;
    };
    // The brush is created first and its line is expected first; swapping the two creations would
    // touch this order.
    const Contacts enter = {"Brush<Pickup", "Pickup<Brush"};
    // The radius of 0.5 and the pickup's half depth of 0.5 overlap while z is between -1 and 1,
    // both ends included. Steps that stay inside expect nothing, because only the change from
    // apart to overlapping counts.
    const std::vector<Move> path = {
        {5.0f, {}},     // apart
        {1.0f, enter},  // touching counts as overlapping
        {0.5f, {}},     // still overlapping
        {0.0f, {}},     // deep inside
        {-0.9f, {}},    // still overlapping on the far side
        {-1.5f, {}},    // apart again
        {-0.5f, enter}, // back in
        {-0.5f, {}},    // standing still inside
        {-20.0f, {}},   // out in one jump
        {0.0f, enter},  // and in again in one jump
    };
    for (size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " at z " + std::to_string(path[i].z));
        brush->transform().SetPosition({0, 0, path[i].z});
        Step();
        // Emptying the list at each step pins a contact to the very step that delivers it, so one
        // arriving late fails here too.
        EXPECT_EQ(TakeContacts(), path[i].expected);
    }
}

TEST_F(TriggerTest, EachSideReceivesTheOtherCollider) {
    GameObject* head = Box("Head", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* brush = Ball("Brush", {0, 0, 5}, 0.5f, true);
    // A second component on the brush receives the contact too.
    ContactLog* second = Watch(brush);
    // The head's face is at z = 1, so the ball's centre lands on it and half of the ball is
    // inside.
    brush->transform().SetPosition({0, 0, 1});
    Step();

    auto* headLog = head->GetComponent<ContactLog>();
    auto* brushLog = brush->GetComponent<ContactLog>();
    ASSERT_EQ(headLog->others.size(), 1u);
    EXPECT_EQ(headLog->others[0], brush->GetComponent<Collider>());
    ASSERT_EQ(brushLog->others.size(), 1u);
    EXPECT_EQ(brushLog->others[0], head->GetComponent<Collider>());
    ASSERT_EQ(second->others.size(), 1u);
    EXPECT_EQ(second->others[0], head->GetComponent<Collider>());
}

TEST_F(TriggerTest, WhichOverlappingPairsFire) {
    struct Case {
        const char* name;
        bool aTrigger, bTrigger;
        bool ignoreLayers;
        bool fires;
    };
    // The last row repeats the two-trigger row with the layer pair ignored, so the ignored pair
    // alone accounts for the different result.
    const Case cases[] = {
        {"trigger and solid", true, false, false, true}, {"solid and trigger", false, true, false, true},
        {"two triggers", true, true, false, true},       {"two solids", false, false, false, false},
        {"ignored layer pair", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per row keeps objects of earlier rows from adding contacts. It must come
        // before the objects that local.Frame is meant to step.
        Runtime local;
        std::vector<std::string> log;
        auto make = [&](const char* name, bool trigger, int layer, float z) {
            GameObject* go = GameObject::Create(name);
            go->SetLayer(layer);
            go->transform().SetPosition({0, 0, z});
            go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
            go->AddComponent<ContactLog>()->log = &log;
            return go;
        };
        if (c.ignoreLayers)
            local.physics().IgnoreLayerCollision(3, 4);
        make("A", c.aTrigger, 3, 0.0f);
        GameObject* b = make("B", c.bTrigger, 4, 5.0f);
        // B moves before the first frame runs, so the world never steps with the pair apart. A
        // ends at z = 0.5 and B begins at 0, which is a clear overlap.
        b->transform().SetPosition({0, 0, 0.5f});
        local.Frame(1.0f / 60.0f);
        // A contact is logged by both sides or by neither, so one line is always a failure.
        EXPECT_EQ(log.size(), c.fires ? 2u : 0u);
    }
}

TEST_F(TriggerTest, CollidersOfOneObjectDoNotTriggerEachOther) {
    GameObject* brush = Ball("Brush", {0, 0, 0}, 0.5f, true);
    // A solid box around a trigger sphere would fire if the two sat on different objects; sharing
    // one object is what rules it out.
    brush->AddComponent<BoxCollider>();
    Step();
    Step();
    EXPECT_EQ(TakeContacts(), Contacts{});
}

TEST_F(TriggerTest, ObjectsCreatedOverlappingFireOnTheFirstStepOnly) {
    Box("Finish", {0, 0, 0}, {10, 1, 1}, true);
    // The bar spans x = 2.5 to 3.5, well inside the finish line's -5 to 5, so the pair overlaps
    // from the start without any movement.
    Box("Bar", {3, 0, 0}, {1, 1, 1}, false);
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Finish<Bar", "Bar<Finish"}));
    Step();
    Step();
    EXPECT_EQ(TakeContacts(), Contacts{});
}

TEST_F(TriggerTest, DormantCollidersTakeNoPart) {
    GameObject* brush = Ball("Brush", {0, 0, 10}, 0.5f, true);
    GameObject* disabled = Box("Disabled", {0, 0, 0}, {1, 1, 1}, false);
    disabled->GetComponent<Collider>()->SetEnabled(false);
    GameObject* inactive = Box("Inactive", {0, 0, 0}, {1, 1, 1}, false);
    inactive->SetActive(false);
    GameObject* destroyed = Box("Destroyed", {0, 0, 0}, {1, 1, 1}, false);
    Destroy(destroyed);
    // The frame runs with the brush still away, which lets the destruction take effect before the
    // brush arrives.
    Step();
    brush->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(TakeContacts(), Contacts{});

    // Brought back while overlapping: it enters.
    disabled->GetComponent<Collider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Brush<Disabled", "Disabled<Brush"}));
}

TEST_F(TriggerTest, DisablingAndEnablingAgainRestartsTheContact) {
    GameObject* brush = Ball("Brush", {0, 0, 0}, 0.5f, true);
    Box("Head", {0, 0, 0}, {1, 1, 1}, false);
    Step();
    EXPECT_EQ(TakeContacts().size(), 2u);
    brush->SetActive(false);
    // The step in between runs with the brush inactive, so the old contact is over before the
    // brush returns to the same place.
    Step();
    brush->SetActive(true);
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Brush<Head", "Head<Brush"}));
}

TEST_F(TriggerTest, ChangesThatMoveTheVolumeAreSeen) {
    // A unit box on a child object, its parent 5 units up the track from a trigger at the origin; each
    // change brings the box onto the trigger without touching the child's own transform.
    struct Case {
        const char* name;
        Vector3 childLocal;
        std::function<void(GameObject& parent, BoxCollider& box)> change;
    };
    const Case cases[] = {
        {"parent moves",
         {0, 0, 0},
         [](GameObject& parent, BoxCollider&) {
             parent.transform().SetPosition({0, 0, 0});
         }},
        {"parent scales",
         {0, 0, 0},
         [](GameObject& parent, BoxCollider&) {
             // Scaling z by 12 stretches the child's box to a half depth of 6 around z = 5, so it
             // spans -1 to 11 and covers the origin. The box that grows to 12 reaches the same
             // span.
             parent.transform().SetLocalScale({1, 1, 12});
         }},
        {"parent turns",
         {0, 5, 0},
         [](GameObject& parent, BoxCollider&) {
             // Turning by -90 degrees about x swings the child's offset from (0, 5, 0) to (0, 0,
             // -5), which brings it from the parent's z = 5 to the origin.
             parent.transform().SetEulerAngles({-90, 0, 0});
         }},
        {"box grows",
         {0, 0, 0},
         [](GameObject&, BoxCollider& box) {
             box.SetSize({1, 1, 12});
         }},
        {"center shifts",
         {0, 0, 0},
         [](GameObject&, BoxCollider& box) {
             box.SetCenter({0, 0, -5});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        std::vector<std::string> log;
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<SphereCollider>()->SetIsTrigger(true);
        target->AddComponent<ContactLog>()->log = &log;
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition({0, 0, 5});
        GameObject* child = GameObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition(c.childLocal);
        auto* box = child->AddComponent<BoxCollider>();
        local.Frame(1.0f / 60.0f);
        // Shows that the pair starts apart, so the contact checked below can only come from the
        // change.
        ASSERT_EQ(log, Contacts{});
        c.change(*parent, *box);
        local.Frame(1.0f / 60.0f);
        // The child carries no ContactLog, so just the target's line appears.
        EXPECT_EQ(log, Contacts{"Target<Child"});
    }
}

TEST_F(TriggerTest, RotatedBoxesOverlapOnlyWhereTheirVolumesDo) {
    // Two unit cubes turned 45 degrees about y, offset along the x = z diagonal: their bounds overlap, but
    // the faces turned toward each other stay apart (unturned, the cubes would touch at an edge).
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
    a->transform().SetEulerAngles({0, 45, 0});
    // The centres are 1.414 apart along the diagonal, and each turned cube reaches 0.5 that way,
    // which leaves a gap of about 0.41. Their bounds reach 0.707 on x and z, so a test of bounds
    // alone would report a contact.
    GameObject* b = Box("B", {1, 0, 1}, {1, 1, 1}, false);
    b->transform().SetEulerAngles({0, 45, 0});
    Step();
    EXPECT_EQ(TakeContacts(), Contacts{});
    // Now the centres are about 0.99 apart, just under the 1.0 at which the facing sides meet.
    b->transform().SetPosition({0.7f, 0, 0.7f});
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A"}));
}

TEST_F(TriggerTest, CallbacksMayDisableOrDestroyColliders) {
    // The brush lands on three pickups at once; the first contact's reaction decides what the rest see.
    struct Case {
        const char* name;
        std::function<void(GameObject& brush, GameObject& first, GameObject& second)> react;
        Contacts expected;
    };
    // Each delivery depends on both colliders still being enabled at that moment, not when the
    // step found the pair. With P1 disabled after "Brush<P1", its own line is dropped but P2 and
    // P3 go on; with the brush disabled, nothing further arrives for anyone.
    const Case cases[] = {
        {"brush collider disabled",
         [](GameObject& brush, GameObject&, GameObject&) {
             brush.GetComponent<Collider>()->SetEnabled(false);
         },
         {"Brush<P1"}},
        {"brush deactivated",
         [](GameObject& brush, GameObject&, GameObject&) { brush.SetActive(false); },
         {"Brush<P1"}},
        {"other side disabled first",
         [](GameObject&, GameObject& first, GameObject&) {
             first.GetComponent<Collider>()->SetEnabled(false);
         },
         {"Brush<P1", "Brush<P2", "P2<Brush", "Brush<P3", "P3<Brush"}},
        {"a later pickup disabled",
         [](GameObject&, GameObject&, GameObject& second) {
             second.GetComponent<Collider>()->SetEnabled(false);
         },
         {"Brush<P1", "P1<Brush", "Brush<P3", "P3<Brush"}},
        // The new collider takes the freed slot in the world; the contact queued for P2 must not reach it.
        {"a later pickup disabled, a collider created",
         [](GameObject&, GameObject&, GameObject& second) {
             second.GetComponent<Collider>()->SetEnabled(false);
             GameObject* newcomer = GameObject::Create("Newcomer");
             newcomer->transform().SetPosition({0, 0, 100});
             newcomer->AddComponent<BoxCollider>();
         },
         {"Brush<P1", "P1<Brush", "Brush<P3", "P3<Brush"}},
        // Destruction waits for the end of the frame, so the contacts of this step still arrive.
        {"pickup destroyed",
         [](GameObject&, GameObject& first, GameObject&) { Destroy(&first); },
         {"Brush<P1", "P1<Brush", "Brush<P2", "P2<Brush", "Brush<P3", "P3<Brush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        std::vector<std::string> log;
        auto make = [&](const char* name, float x, bool trigger) {
            GameObject* go = GameObject::Create(name);
            go->transform().SetPosition({x, 0, 0});
            go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
            go->AddComponent<ContactLog>()->log = &log;
            return go;
        };
        // The brush registers first, so its contacts come in pickup order with the brush served first.
        GameObject* brush = make("Brush", 0.0f, true);
        // Moved away before the first frame, so that frame takes in all four objects without a
        // contact and all three start together later.
        brush->transform().SetPosition({0, 0, 10});
        // Spans x = -2 to 2, which covers the pickups at -1, 0 and 1 in one landing.
        brush->GetComponent<BoxCollider>()->SetSize({4, 1, 1});
        ContactLog* brushLog = brush->GetComponent<ContactLog>();
        GameObject* p1 = make("P1", -1.0f, false);
        GameObject* p2 = make("P2", 0.0f, false);
        make("P3", 1.0f, false);
        local.Frame(1.0f / 60.0f);
        bool reacted = false;
        brushLog->onEnter = [&](Collider&) {
            // The reaction runs for the first contact only; repeating it would, for instance,
            // create a newcomer for each pickup.
            if (!reacted) {
                reacted = true;
                c.react(*brush, *p1, *p2);
            }
        };
        brush->transform().SetPosition({0, 0, 0});
        local.Frame(1.0f / 60.0f);
        EXPECT_EQ(log, c.expected);
        // Nothing more arrives while everything stays put.
        log.clear();
        local.Frame(1.0f / 60.0f);
        EXPECT_EQ(log, Contacts{});
    }
}

TEST_F(TriggerTest, ColliderDisabledInCallbackEntersAgainWhenEnabled) {
    GameObject* brush = Ball("Brush", {0, 0, 10}, 0.5f, true);
    GameObject* pickup = Box("Pickup", {0, 0, 0}, {1, 1, 1}, false);
    // The pickup turns its own collider off while handling the contact. Both lines are still
    // expected, because the brush was served before it.
    pickup->GetComponent<ContactLog>()->onEnter = [&](Collider&) {
        pickup->GetComponent<Collider>()->SetEnabled(false);
    };
    brush->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Brush<Pickup", "Pickup<Brush"}));
    // Cleared before enabling; otherwise the renewed contact would switch the collider off again
    // and the pair count below could not be 1.
    pickup->GetComponent<ContactLog>()->onEnter = nullptr;
    pickup->GetComponent<Collider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Brush<Pickup", "Pickup<Brush"}));
    // One pair, not two: the contact cut short earlier must not linger beside the new one.
    EXPECT_EQ(runtime.physics().overlappingPairCount(), 1u);
}

TEST_F(TriggerTest, TemplatesRegisterTheirCollidersWhenTheyWake) {
    Ball("Brush", {0, 0, 0}, 0.5f, true);
    // A lambda cannot capture a data member by name, so the address goes into a local that is
    // captured by value.
    std::vector<std::string>* log = &contacts;
    Template pickup{"Pickup", [log](GameObject& root) {
                        auto* sphere = root.AddComponent<SphereCollider>();
                        sphere->SetRadius(2.0f);
                        root.AddComponent<ContactLog>()->log = log;
                    }};
    // At z = -2.2 the radius of 2 reaches to -0.2, inside the brush's 0.5. Overlap is due on the
    // first step after the copy is made.
    Instantiate(pickup, Vector3(0, 0, -2.2f), Quaternion(1, 0, 0, 0));
    Step();
    EXPECT_EQ(TakeContacts(), (Contacts{"Brush<Pickup", "Pickup<Brush"}));
}

} // namespace
