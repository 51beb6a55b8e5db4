// The cannon model: the barrel keeps its authored turn on top of the aim, and both effects stop.
#include "game/finisher/Cannon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

// Borrowed pointers into the built hierarchy, filled in while the recipe runs; this struct owns
// and frees nothing.
struct Built {
    game::Cannon* cannon = nullptr;
    engine::Transform* barrel = nullptr;
};

Built BuildCannon(const engine::Quaternion& barrelRotation) {
    Built built;
    // The builder captures the local result by reference, so the recipe has to be instantiated
    // before this function returns. It also sets the cannon's fields here, ahead of the first
    // frame, because Start reads the barrel.
    engine::Template recipe{"Cannon", [&](engine::GameObject& root) {
                                built.cannon = root.AddComponent<game::Cannon>();
                                auto* barrel = engine::GameObject::Create("Barrel", &root.transform());
                                // Height 1 equals the target's y in the aiming test, so the aim
                                // there is level: (5, 1, 0) - (0, 1, 0) = (5, 0, 0), which
                                // normalises to (1, 0, 0).
                                barrel->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                                barrel->transform().SetLocalRotation(barrelRotation);
                                built.barrel = &barrel->transform();
                                built.cannon->m_barrel = built.barrel;
                                auto* vacuum = engine::GameObject::Create("Vacuum", &root.transform());
                                built.cannon->m_vaccumParticle =
                                    vacuum->AddComponent<engine::ParticleSystem>();
                                auto* smoke = engine::GameObject::Create("Smoke", &root.transform());
                                built.cannon->m_smokeParticle = smoke->AddComponent<engine::ParticleSystem>();
                            }};
    engine::Instantiate(recipe);
    return built;
}

TEST(CannonTest, TheBarrelAimsAtThePointWithItsStartRotationOnTop) {
    engine::Runtime runtime;
    const engine::Quaternion start = engine::math::Euler({0.0f, 0.0f, 30.0f});
    Built built = BuildCannon(start);
    runtime.Frame(1.0f / 60.0f); // Start records the barrel's rotation
    EXPECT_EQ(built.cannon->startCannonRotation(), start);

    const engine::Vector3 target(5.0f, 1.0f, 0.0f);
    built.cannon->SetBarrelRotation(target);
    // Order matters: with the start rotation on the right, the 30 degree roll turns about the
    // barrel's own z axis and the look rotation comes after it.
    const engine::Quaternion expected = engine::math::LookRotation({1.0f, 0.0f, 0.0f}) * start;
    const engine::Quaternion actual = built.barrel->rotation();
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
    // The roll of the start rotation leaves the barrel's forward on the target.
    EXPECT_NEAR(glm::dot(built.barrel->forward(), engine::Vector3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
}

TEST(CannonTest, StopPSStopsBothEffects) {
    engine::Runtime runtime;
    // The w component comes first, so this is the identity rotation.
    Built built = BuildCannon(engine::Quaternion(1, 0, 0, 0));
    runtime.Frame(1.0f / 60.0f);
    // The vacuum must already be emitting after one frame, otherwise the check after StopPS would
    // pass without it stopping anything.
    ASSERT_TRUE(built.cannon->vaccumParticle()->isEmitting());
    built.cannon->StopPS();
    EXPECT_FALSE(built.cannon->vaccumParticle()->isEmitting());
    EXPECT_FALSE(built.cannon->smokeParticle()->isEmitting());
}

} // namespace
