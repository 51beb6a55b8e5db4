/*
 * Compares the physics world's trigger reports, raycasts and sphere queries with answers found by
 * testing every collider directly. A seeded random track is changed, stepped by one frame and then
 * checked, for 150 frames per seed. The order matters: the checks read collider volumes after the
 * step, so the world and the brute-force side see the same poses. The pairs that overlapped at the
 * last check are remembered, because an enter event is due only when an overlap is new.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using Contact = std::pair<Collider*, Collider*>; // (receiving collider, other collider)

class ContactRecorder : public Behaviour {
public:
    // Points at the track's shared list and must be set before the first frame, since the callback
    // uses it without a null check.
    std::vector<Contact>* contacts = nullptr;
    // Each object made here carries one collider, so the lookup by base type can only find the
    // receiving one.
    void OnTriggerEnter(Collider& other) override { contacts->push_back({GetComponent<Collider>(), &other}); }
};

// A randomised track: colliders of both shapes scattered along z, some under moving parents, a few long
// enough to count as long volumes, on three layers of which one pair ignores the other. Each frame
// moves, turns, rescales and toggles some of them, and every result of the world is checked against a
// brute-force answer computed from the colliders' own volumes.
class RandomTrack {
public:
    // Random draws come in a fixed sequence from one generator, so adding or removing a draw
    // changes the whole track that a seed produces.
    explicit RandomTrack(uint32_t seed) : m_rng(seed) {
        m_runtime.physics().IgnoreLayerCollision(1, 2);
        for (int i = 0; i < 6; ++i) {
            GameObject* parent = GameObject::Create("Parent" + std::to_string(i));
            parent->transform().SetPosition({0, 0, Uniform(-400, 0)});
            m_parents.push_back(parent);
        }
        for (int i = 0; i < 160; ++i)
            m_colliders.push_back(MakeCollider(i));
    }

    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            Mutate();
            // Cleared before the step, so the list holds only the reports of this frame.
            m_contacts.clear();
            m_runtime.Frame(1.0f / 60.0f);
            CheckContacts();
            CheckQueries();
            // Stops at the first bad frame, as later ones would mostly repeat the same mismatch.
            // It also ends the run after an ASSERT in a check, which by itself only leaves that
            // check.
            if (::testing::Test::HasFailure())
                return;
        }
    }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    Vector3 Position() { return {Uniform(-3, 3), Uniform(-1, 1), Uniform(-400, 0)}; }

    Collider* MakeCollider(int index) {
        // About one collider in five hangs under a parent, placed by a small local offset so that
        // it travels with the parent.
        const bool child = Chance(0.2f);
        GameObject* go = GameObject::Create(
            "C" + std::to_string(index),
            child ? &m_parents[static_cast<size_t>(index) % m_parents.size()]->transform() : nullptr);
        go->SetLayer(static_cast<int>(m_rng() % 3));
        if (child)
            go->transform().SetLocalPosition({Uniform(-2, 2), Uniform(-1, 1), Uniform(-6, 6)});
        else
            go->transform().SetPosition(Position());
        go->transform().SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
        Collider* collider;
        if (Chance(0.5f)) {
            auto* box = go->AddComponent<BoxCollider>();
            // About one box in twenty is 70 to 300 long, against at most 4 for the rest, so sizes
            // that differ widely meet in the same world.
            const float length = Chance(0.05f) ? Uniform(70, 300) : Uniform(0.2f, 4);
            box->SetSize({Uniform(0.2f, 3), Uniform(0.2f, 3), length});
            collider = box;
        } else {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetRadius(Uniform(0.1f, 2));
            collider = sphere;
        }
        collider->SetCenter({Uniform(-0.5f, 0.5f), 0, Uniform(-0.5f, 0.5f)});
        collider->SetIsTrigger(Chance(0.4f));
        go->AddComponent<ContactRecorder>()->contacts = &m_contacts;
        return collider;
    }

    void Mutate() {
        // Moving a parent shifts its children without a call on their own transforms, so the world
        // has to notice inherited movement too.
        for (GameObject* parent : m_parents)
            if (Chance(0.5f))
                parent->transform().Translate({0, 0, Uniform(-3, 1)}, Space::World);
        for (Collider* c : m_colliders) {
            Transform& t = c->transform();
            // One draw picks at most one change per collider: 8% shift, 2% jump, 3% turn, 1%
            // rescale, 2% switch on or off, 1% swap the trigger flag. The other 83% stay as they
            // are, which tests that resting overlaps are not reported again.
            const float roll = Uniform(0, 1);
            if (roll < 0.08f)
                t.Translate({Uniform(-0.7f, 0.7f), Uniform(-0.3f, 0.3f), Uniform(-1.5f, 1.5f)}, Space::World);
            else if (roll < 0.10f)
                t.SetPosition(Position()); // a jump along the track
            else if (roll < 0.13f)
                t.Rotate({Uniform(-30, 30), Uniform(-30, 30), 0});
            else if (roll < 0.14f)
                t.SetLocalScale(Vector3(Uniform(0.5f, 2)) * Vector3(1, 1, Chance(0.3f) ? 40.0f : 1.0f));
            else if (roll < 0.16f)
                c->SetEnabled(!c->enabled());
            else if (roll < 0.17f)
                c->SetIsTrigger(!c->isTrigger());
        }
    }

    // One trigger of the two is enough. The ignored layer pair is tested in both orders, since
    // either collider may be on layer 1, and must match the pair set in the constructor.
    bool Triggers(Collider* a, Collider* b) const {
        const int la = a->gameObject().layer();
        const int lb = b->gameObject().layer();
        return (a->isTrigger() || b->isTrigger()) && !((la == 1 && lb == 2) || (la == 2 && lb == 1)) &&
               a->worldShape().Overlaps(b->worldShape());
    }

    // Every pair that overlaps now and did not at the previous check must have reported, both ways, once.
    void CheckContacts() {
        std::set<std::pair<Collider*, Collider*>> overlapping;
        std::vector<Contact> expected;
        for (size_t i = 0; i < m_colliders.size(); ++i) {
            Collider* a = m_colliders[i];
            // A disabled collider drops out of the overlap set, so switching it on again inside
            // another volume counts as a new enter.
            if (!a->isActiveAndEnabled())
                continue;
            for (size_t j = i + 1; j < m_colliders.size(); ++j) {
                Collider* b = m_colliders[j];
                if (!b->isActiveAndEnabled() || !Triggers(a, b))
                    continue;
                // The inner loop starts at i + 1, so a pair is always stored in list order and is
                // found under the same key in the next frame.
                overlapping.insert({a, b});
                if (!m_overlapping.count({a, b})) {
                    expected.push_back({a, b});
                    expected.push_back({b, a});
                }
            }
        }
        // Replaced only after the loop, which still needs the previous frame's pairs to tell new
        // overlaps from old ones.
        m_overlapping = std::move(overlapping);
        std::vector<Contact> got = m_contacts;
        // The order of reports is not part of the check, so both lists are sorted. Duplicates
        // survive sorting, so a contact reported twice still fails.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(m_runtime.physics().overlappingPairCount(), m_overlapping.size());
    }

    void CheckQueries() {
        for (int i = 0; i < 12; ++i) {
            Vector3 origin = Position() + Vector3(0, Uniform(0, 4), 0);
            // Every third ray points straight down; the others take a random direction of unit
            // length.
            Vector3 direction = i % 3 == 0
                                    ? Vector3(0, -1, 0)
                                    : glm::normalize(Vector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
            // Every fourth query leaves out layer 1, so the mask is tested along with the full
            // set.
            const uint32_t mask =
                i % 4 == 0 ? LayerMask::FromLayer(0) | LayerMask::FromLayer(2) : LayerMask::kEverything;
            const float maxDistance = i % 2 == 0 ? INFINITY : Uniform(1, 60);

            // Brute force nearest hit.
            float bestDistance = INFINITY;
            bool any = false;
            for (Collider* c : m_colliders) {
                RaycastHit h;
                if (c->isActiveAndEnabled() && (mask & (1u << c->gameObject().layer())) &&
                    c->Raycast(origin, direction, h, maxDistance) && h.distance < bestDistance) {
                    bestDistance = h.distance;
                    any = true;
                }
            }
            RaycastHit hit;
            const bool found = Physics::Raycast(origin, direction, hit, maxDistance, mask);
            // Fatal, because the distances mean nothing when the two sides disagree on whether
            // there was a hit.
            ASSERT_EQ(found, any) << "ray " << i;
            if (found) {
                // Only the distance is compared: two colliders may be hit equally far away, and
                // then either is a valid answer.
                EXPECT_NEAR(hit.distance, bestDistance, 1e-3f) << "ray " << i;
            }

            // Brute force sphere overlap.
            const float radius = Uniform(0.5f, 8);
            const WorldShape probe = WorldShape::Sphere(origin, radius);
            std::vector<Collider*> expected;
            for (Collider* c : m_colliders)
                if (c->isActiveAndEnabled() && (mask & (1u << c->gameObject().layer())) &&
                    probe.Overlaps(c->worldShape()))
                    expected.push_back(c);
            std::vector<Collider*> got = Physics::OverlapSphere(origin, radius, mask);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << "sphere " << i;
        }
    }

    Runtime m_runtime;
    std::mt19937 m_rng;
    // Raw pointers that are not freed here. They stay valid during a run because the track
    // disables objects but never destroys them.
    std::vector<GameObject*> m_parents;
    std::vector<Collider*> m_colliders;
    std::vector<Contact> m_contacts;
    std::set<std::pair<Collider*, Collider*>> m_overlapping;
};

class BroadPhaseTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BroadPhaseTest, MatchesBruteForceOnARandomTrack) {
    RandomTrack track(GetParam());
    track.RunFrames(150);
}

// Fixed seeds make a failure repeatable: the seed is the test parameter, and the trace adds the
// frame number.
INSTANTIATE_TEST_SUITE_P(Seeds, BroadPhaseTest, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

} // namespace
