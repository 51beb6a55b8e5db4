// The run's input: press / release edges of InputManager by game state and finger count, and the slide
// area's pointer counting and per-frame delta.
#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/gameplay/GameManager.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;

namespace {

// Steps a real Runtime with synthetic pointer and key events and checks what the input manager and
// the slide area report. The fixture sets up the screen, event system, game state, area and
// manager, and gathers raised input types in one list. Most tests feed an event, step a frame and
// only then read the result, so each expectation describes a finished frame. The tests on the
// pointer counter call the area's handlers directly and need no frame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kScreenHeight = 960.0f;

class InputFixture : public ::testing::Test {
protected:
    // The canvas override and the runtime's screen size must agree at 540 x 960, as the expected
    // positions and deltas are worked out from pixels on that one screen.
    InputFixture() {
        engine::Canvas::SetScreenSizeOverride({540.0f, kScreenHeight});
        runtime.input().SetScreenSize(540, static_cast<int>(kScreenHeight));
        engine::EventSystem::Create();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::Canvas* canvas = engine::Canvas::Create("Input", 0);
        area = SlideArea::Create("SlideArea", &canvas->transform());
        input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->m_slideArea = area;
        // The event is static and the callable captures this, so the token is kept for the
        // destructor to unregister it.
        token = InputManager::OnPlayerInput.AddCallable([this](EInputType t) { received.push_back(t); });
        // One frame passes before a test feeds anything, so the first press meets objects that
        // have already been stepped once.
        runtime.Frame(kFrame);
    }
    // Undoes the two static settings, which would otherwise carry over into the next test. The
    // body runs before the members are destroyed, so the callable is gone while received still
    // exists.
    ~InputFixture() override {
        InputManager::OnPlayerInput.RemoveCallable(token);
        engine::Canvas::ClearScreenSizeOverride();
    }

    void Feed(engine::PointerEventType type, int finger, engine::Vector2 at) {
        runtime.input().FeedPointer(type, finger, at);
    }
    void Frame() { runtime.Frame(kFrame); }

    engine::Runtime runtime;
    GameManager* gameManager = nullptr;
    SlideArea* area = nullptr;
    InputManager* input = nullptr;
    std::vector<EInputType> received;
    uint64_t token = 0;
};

using Down = engine::PointerEventType;

TEST_F(InputFixture, OneFingerInTheRunGivesOnePressAndOneRelease) {
    gameManager->SetGameState(GameState::InGame);
    Feed(Down::Down, 0, {200, 300});
    Frame();
    EXPECT_EQ(received, std::vector<EInputType>{EInputType::TouchBegin});
    Feed(Down::Move, 0, {220, 300});
    Frame();
    // No new event precedes this second frame, so a finger held still is covered as well as a
    // moving one.
    Frame();
    EXPECT_EQ(received.size(), 1u) << "a held or moving finger raises nothing";
    Feed(Down::Up, 0, {220, 300});
    Frame();
    EXPECT_EQ(received, (std::vector<EInputType>{EInputType::TouchBegin, EInputType::TouchEnd}));
}

TEST_F(InputFixture, TouchesOutsideTheRunRaiseNothing) {
    // The list is not cleared between states, so a stray event from one state would also fail the
    // checks of the states after it.
    for (GameState state : {GameState::InMenu, GameState::Finisher, GameState::EndGame}) {
        gameManager->SetGameState(state);
        Feed(Down::Down, 0, {200, 300});
        Frame();
        Feed(Down::Up, 0, {200, 300});
        Frame();
        // The extra frame gives an edge that is raised late a chance to show up.
        Frame();
        EXPECT_TRUE(received.empty()) << GameStateName(state);
    }
}

// Only the first press and the last release count. Finger 0 down raises TouchBegin, finger 1 down
// and finger 0 up add nothing, and finger 1 up raises TouchEnd, so the two edges come from
// different fingers.
TEST_F(InputFixture, ASecondFingerSuppressesBothEdges) {
    gameManager->SetGameState(GameState::InGame);
    Feed(Down::Down, 0, {200, 300});
    Frame();
    ASSERT_EQ(received.size(), 1u);
    Feed(Down::Down, 1, {300, 300});
    Frame();
    Feed(Down::Up, 0, {200, 300});
    Frame();
    EXPECT_EQ(received.size(), 1u) << "a release while another finger is down is not reported";
    Frame();
    Feed(Down::Up, 1, {300, 300});
    Frame();
    // Finger 1 ends alone on the screen: that one is a single-touch end.
    EXPECT_EQ(received, (std::vector<EInputType>{EInputType::TouchBegin, EInputType::TouchEnd}));
}

TEST_F(InputFixture, ASecondInputManagerRemovesItself) {
    InputManager* second = engine::GameObject::Create("InputManager2")->AddComponent<InputManager>();
    Frame();
    EXPECT_EQ(InputManager::singleton, input);
    (void)second;
}

TEST_F(InputFixture, TheStaticAccessorsReadTheSlideArea) {
    // A factor other than 1 tells the scaled moveDelta apart from the area's raw delta.
    input->m_sensitivity = 2.0f;
    Feed(Down::Down, 0, {200, 300});
    Frame();
    EXPECT_TRUE(InputManager::isTouching());
    // No drag has happened yet: a press alone is enough for isMoving to be true.
    EXPECT_TRUE(InputManager::isMoving());
    EXPECT_FLOAT_EQ(InputManager::touchPosRatio().x, area->touchPosRatio.x);
    Feed(Down::Move, 0, {248, 300});
    Frame();
    EXPECT_FLOAT_EQ(InputManager::moveDelta().x, area->delta.x * 2.0f);
    EXPECT_GT(InputManager::moveDelta().x, 0.0f);
}

// --- slide area ---

float WorldUnits(float pixels) {
    // The orthographic size is half the visible height, so the full 960 pixels span twice that
    // size. A drag of 30 pixels is 0.0625 times the size.
    return pixels / kScreenHeight * 2.0f * SlideArea::kDefaultOrthographicSize;
}

TEST_F(InputFixture, APressCountsAndPlacesTheTouch) {
    int downs = 0;
    area->onPointerDownAction = [&] { ++downs; };
    Feed(Down::Down, 0, {270, 480});
    Frame();
    EXPECT_EQ(area->TouchCount(), 1);
    EXPECT_TRUE(area->isMoving());
    EXPECT_EQ(downs, 1);
    // The area is full-screen with a centred pivot: the screen centre is its local origin.
    EXPECT_NEAR(area->touchPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(area->touchPosition.y, 0.0f, 1e-3f);
    Feed(Down::Up, 0, {270, 480});
    Frame();
    EXPECT_EQ(area->TouchCount(), 0);
    EXPECT_EQ(area->touchPosition, engine::Vector2(0.0f));
}

TEST_F(InputFixture, TwoDragsInOneFrameKeepTheLaterDeltaForExactlyOneFrame) {
    int slides = 0;
    area->onHorizontalSlideAction = [&] { ++slides; };
    Feed(Down::Down, 0, {100, 300});
    Frame();
    Feed(Down::Move, 0, {120, 300});
    Feed(Down::Move, 0, {150, 300});
    Frame();
    // The moves run 100 to 120 to 150, steps of 20 and 30 pixels. The second step replaces the
    // first, so the delta is 30 pixels and not their sum of 50, while the slide action has fired
    // for both.
    EXPECT_NEAR(area->delta.x, WorldUnits(30.0f), 1e-5f);
    EXPECT_EQ(area->delta.y, 0.0f);
    EXPECT_TRUE(area->moved());
    EXPECT_EQ(slides, 2);
    Frame();
    EXPECT_EQ(area->delta, engine::Vector2(0.0f)) << "a drag's movement is published once";
    EXPECT_FALSE(area->moved());
}

TEST_F(InputFixture, AVerticalDragPublishesNothingWhenHorizontalOnly) {
    struct Case {
        bool horizontalOnly;
        float expectedY;
        int expectedSlides;
    };
    // The 40-pixel drag is purely vertical, so the horizontal action stays silent in both cases;
    // only the published y depends on the flag.
    for (const Case c : {Case{true, 0.0f, 0}, Case{false, WorldUnits(40.0f), 0}}) {
        area->horizontalOnly = c.horizontalOnly;
        int slides = 0;
        area->onHorizontalSlideAction = [&] { ++slides; };
        Feed(Down::Down, 0, {100, 300});
        Frame();
        Feed(Down::Move, 0, {100, 340});
        Frame();
        EXPECT_EQ(area->delta.x, 0.0f);
        EXPECT_NEAR(area->delta.y, c.expectedY, 1e-5f) << c.horizontalOnly;
        EXPECT_EQ(slides, c.expectedSlides);
        Feed(Down::Up, 0, {100, 340});
        Frame();
    }
}

TEST_F(InputFixture, ReleasingMorePointersThanWerePressedStaysAtZero) {
    engine::PointerEventData data;
    area->OnPointerDown(data);
    area->OnPointerUp(data);
    area->OnPointerUp(data);
    EXPECT_EQ(area->TouchCount(), 0);
    // The count must go from 0 to 1 here. Had the surplus release left it at -1, this press would
    // only bring it back to 0.
    area->OnPointerDown(data);
    EXPECT_EQ(area->TouchCount(), 1);
}

TEST_F(InputFixture, DisablingTheAreaForgetsItsPointers) {
    engine::PointerEventData data;
    // Two presses with no release stand for fingers still down when the area goes off; they must
    // not stay counted after it comes back on.
    area->OnPointerDown(data);
    area->OnPointerDown(data);
    area->SetEnabled(false);
    area->SetEnabled(true);
    EXPECT_EQ(area->TouchCount(), 0);
}

TEST_F(InputFixture, KeyboardAxesDriveTheDeltaWithFrameTime) {
    runtime.input().FeedKey(engine::Key::Right, true);
    runtime.input().FeedKey(engine::Key::Up, true);
    Frame();
    EXPECT_NEAR(area->delta.x, kFrame * 2.0f, 1e-6f);
    EXPECT_EQ(area->delta.y, 0.0f) << "horizontalOnly drops the vertical axis";
    area->horizontalOnly = false;
    // The keys are fed once and stay held, so the second frame moves again by 2/60, about 0.033,
    // now on the vertical axis too.
    Frame();
    EXPECT_NEAR(area->delta.y, kFrame * 2.0f, 1e-6f);
}

} // namespace
