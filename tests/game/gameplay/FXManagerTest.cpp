// The effects singleton: one instance, the fade's one-shot slot, the fade out's hide, the confetti under
// the main camera.
#include "game/gameplay/FXManager.h"

#include "RunUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/gameplay/ContentLibrary.h"

using namespace game;
using namespace game::testing;

namespace {

class FXManagerTest : public RunUiFixture {
protected:
    FXManagerTest() {
        // The duration is set before the manager is created, so the value is in place whether it
        // is read on waking or at each fade.
        app.config.game.fadeTransitionDuration = 0.5f;
        fx = engine::GameObject::Create("FXManager")->AddComponent<FXManager>();
    }
    ~FXManagerTest() override {
        // The slots are static and the tests fill them with lambdas that refer to their own
        // locals. Clearing them keeps a later fade from calling into a finished test. The shared
        // library is emptied for the same reason, as its entries would outlast the test.
        FXManager::onFadeInFinishedAction = nullptr;
        FXManager::onFadeOutFinishedAction = nullptr;
        ContentLibrary::Shared().Clear();
    }
    FXManager* fx = nullptr;
};

TEST_F(FXManagerTest, TheFirstInstanceStaysASecondDestroysItself) {
    EXPECT_EQ(FXManager::Instance, fx);
    // A handle turns false once its object is destroyed, where a plain pointer would dangle. The
    // frame that follows lets the destruction take place.
    engine::Handle<engine::GameObject> second = engine::GameObject::Create("Second");
    second->AddComponent<FXManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(FXManager::Instance, fx);
}

TEST_F(FXManagerTest, FadeInCallsItsSlotOnceAndClearsItFadeOutHidesTheImage) {
    EXPECT_FALSE(fx->m_fadeImg->gameObject().activeSelf());
    int fadeInCalls = 0, fadeOutCalls = 0;
    FXManager::onFadeInFinishedAction = [&] { ++fadeInCalls; };
    FXManager::onFadeOutFinishedAction = [&] { ++fadeOutCalls; };

    fx->FadeIn();
    // The image must be switched on at once, or the first part of the fade would not be seen.
    EXPECT_TRUE(fx->m_fadeImg->gameObject().activeSelf());
    Seconds(0.25f);
    EXPECT_EQ(fadeInCalls, 0);
    EXPECT_GT(fx->m_fadeImg->color().a, 0.2f);
    // At 0.6 s the 0.5 s fade is over: the slot has been called and the alpha rests on the end
    // colour.
    Seconds(0.35f);
    EXPECT_EQ(fadeInCalls, 1);
    EXPECT_FLOAT_EQ(fx->m_fadeImg->color().a, fx->m_fadeColors[1].a);
    EXPECT_FALSE(FXManager::onFadeInFinishedAction);

    // A second fade in finds the slot empty.
    fx->FadeIn();
    Seconds(0.6f);
    EXPECT_EQ(fadeInCalls, 1);

    fx->FadeOut();
    Seconds(0.6f);
    EXPECT_EQ(fadeOutCalls, 1);
    // A faded out image is switched off at the end instead of staying in place fully transparent.
    EXPECT_FALSE(fx->m_fadeImg->gameObject().activeSelf());
}

TEST_F(FXManagerTest, ConfettiIsBuiltUnderTheMainCamera) {
    ContentLibrary::Shared().Register("Confetti", [](engine::GameObject& root) { root.SetName("Confetti"); });
    auto* cameraObject = engine::GameObject::Create("MainCamera");
    // The effect takes its parent from the game manager's main camera, so this has to be set
    // before PlayConffeti.
    manager->m_mainCamera = cameraObject->AddComponent<engine::Camera>();
    fx->PlayConffeti();
    ASSERT_EQ(cameraObject->transform().childCount(), 1u);
    EXPECT_EQ(cameraObject->transform().GetChild(0)->gameObject().name(), "Confetti");
}

// A burst under the camera goes once it has played: wins do not pile confetti up under it.
TEST_F(FXManagerTest, PlayedConfettiIsDestroyedSoWinsDoNotPileItUp) {
    ContentLibrary::Shared().Register("Confetti", [](engine::GameObject& root) {
        root.SetName("Confetti");
        auto* burst = root.AddComponent<engine::ParticleSystem>();
        burst->loop = false;
        burst->duration = 1.0f;
        burst->startLifetime = {1.0f, 2.0f};
    });
    auto* cameraObject = engine::GameObject::Create("MainCamera");
    manager->m_mainCamera = cameraObject->AddComponent<engine::Camera>();
    // The burst emits for 1 s and its longest particle lives 2 s, so 3.5 s outlasts the last
    // particle and none is cut off.
    EXPECT_FLOAT_EQ(FXManager::PlayedSeconds(*engine::Instantiate(ContentLibrary::Shared().Get("Confetti"))),
                    3.5f);
    for (int win = 0; win < 5; ++win) {
        fx->PlayConffeti();
        Seconds(1.0f);
    }
    // Five seconds have passed. The bursts made at 0 s and 1 s ended at 3.5 s and 4.5 s, so about
    // three should be left; the limit of four leaves room for timing. The last, made at 4 s, ends
    // at 7.5 s, before the final check at 9 s.
    EXPECT_LE(cameraObject->transform().childCount(), 4u) << "the first bursts are gone";
    Seconds(4.0f);
    EXPECT_EQ(cameraObject->transform().childCount(), 0u);
}

} // namespace
