/*
 * These tests cover a text field that is edited through taps and typed input, and a panel that
 * slides and fades in and out. The field's fixture wires up an event system, a box, a label and a
 * hint, and records each change and each finished edit in order. Input is handed straight to the
 * field and time advances only through runtime frames, so the results do not depend on a keyboard
 * or a clock.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"

#include <cctype>
#include <vector>

using namespace engine;
using engine::testing::UiTest;

namespace {

class TextInputFieldTest : public UiTest {
protected:
    TextInputFieldTest() {
        events = EventSystem::Create();
        canvas = MakeCanvas();
        Image* box = MakeImage("NameField", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {600, 120});
        RectTransform& boxRect = RectTransform::Of(box->gameObject());
        label = RectTransform::Create("Text", &boxRect)->gameObject().AddComponent<Text>();
        label->rectTransform().StretchToParent(20, 0, 20, 0);
        label->SetRaycastTarget(false);
        hint = RectTransform::Create("Placeholder", &boxRect)->gameObject().AddComponent<Text>();
        hint->SetText("YOUR NAME");
        hint->SetRaycastTarget(false);
        field = box->gameObject().AddComponent<TextInputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        // Registered before any handler a test adds, so `changes` records a new value before such
        // a handler can rewrite it.
        field->onValueChanged.AddCallable([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddCallable([this](const std::string& t) { ends.push_back(t); });
    }

    // Handlers below point into this fixture; the objects must go (ending any edit) before it does.
    ~TextInputFieldTest() override { runtime.DestroyAllImmediate(); }

    // Press and release at the same point with the same pointer, in screen pixels, routed through
    // the event system as a real touch would be.
    void Tap(Vector2 p) {
        events->RoutePointer({PointerEventType::Down, 0, p});
        events->RoutePointer({PointerEventType::Up, 0, p});
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    TextInputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(TextInputFieldTest, TypingEditsAndEnterEndsTheEdit) {
    EXPECT_TRUE(hint->gameObject().activeSelf());
    // The centre of the 540 by 960 screen, where the box sits.
    Tap({270, 480});
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->gameObject().activeSelf());
    field->ProcessInput("Zo", false, false);
    field->ProcessInput("é\n", false, false); // the line break is not typed
    EXPECT_EQ(field->text(), "Zoé");
    EXPECT_EQ(label->text(), "Zoé");
    field->ProcessInput("", true, false); // removes the two-byte é whole
    EXPECT_EQ(field->text(), "Zo");
    field->ProcessInput("", false, true);
    EXPECT_FALSE(field->isFocused());
    // Each edit is announced once with the whole text, including the removal; pressing enter adds
    // no change and reports only the end.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo", "Zoé", "Zo"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
    // Typing while not focused does nothing.
    field->ProcessInput("x", false, false);
    EXPECT_EQ(field->text(), "Zo");
}

TEST_F(TextInputFieldTest, PressingElsewhereEndsTheEdit) {
    Tap({270, 480});
    field->ProcessInput("AB", false, false);
    // Close to the screen's corner, outside the box.
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"AB"});
    // A press on the field itself keeps it focused.
    Tap({270, 480});
    // Off the centre by 30 and 10 pixels, which is still on the box.
    Tap({300, 490});
    EXPECT_TRUE(field->isFocused());
}

TEST_F(TextInputFieldTest, CharacterLimitAndHandlersThatRewriteTheText) {
    field->SetCharacterLimit(5);
    // The settings screen upper-cases every change as it is typed.
    field->onValueChanged.AddCallable([this](const std::string& t) {
        std::string upper = t;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Setting the text from inside the change handler announces it again. The nested call then
        // sets "BRUSH" over "BRUSH", and the chain ends only because setting an unchanged text
        // announces nothing.
        field->SetText(upper);
    });
    field->ActivateInputField();
    // The limit cuts the six letters to "brush" before the handler makes them upper case.
    field->ProcessInput("brushy", false, false);
    EXPECT_EQ(field->text(), "BRUSH");
    EXPECT_EQ(changes.back(), "BRUSH");
}

TEST_F(TextInputFieldTest, FocusChangesAreAnnounced) {
    std::vector<bool> focus;
    // The event belongs to the class, not to this field, and the handler refers to a local
    // variable, so it must be removed before the test returns.
    uint64_t token = TextInputField::OnFocusChanged.AddCallable([&](bool on) { focus.push_back(on); });
    field->ActivateInputField();
    field->DeactivateInputField();
    TextInputField::OnFocusChanged.RemoveCallable(token);
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, MoveFadeElementSlidesAndFadesOverTime) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", &Root(canvas), {0.5f, 0.5f}, {0, 100}, {500, 500});
    auto* mover = panel->gameObject().AddComponent<MoveFadeElement>();
    // The offset is added to the shown position: from y = 100 the panel hides at y = -900.
    mover->SetHiddenOffset({0, -1000});
    auto* group = panel->GetComponent<CanvasGroup>();
    runtime.Frame(0.0f);

    mover->Hide(0.5f);
    EXPECT_FALSE(mover->isShown());
    EXPECT_TRUE(mover->isAnimating());
    // Fetched again because the first lookup came before the mover had run and may have found no
    // group.
    ASSERT_NE(group = panel->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FALSE(group->blocksRaycasts());
    // Half of the duration gives 1 - (1 - 0.5)² = 0.75, so the panel has moved 750 of its 1000
    // units and a quarter of the alpha remains. Raycasts were already blocked off when hiding
    // began.
    runtime.Frame(0.25f);
    // Quadratic ease-out: three quarters of the way at half time.
    EXPECT_NEAR(panel->anchoredPosition().y, 100.0f - 750.0f, 1e-2f);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
    runtime.Frame(0.25f);
    EXPECT_NEAR(panel->anchoredPosition().y, -900.0f, 1e-3f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(mover->isAnimating());

    // A duration of zero takes effect at once, without another frame.
    mover->Show(0.0f);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
}

TEST_F(UiTest, MoveFadeElementReversesFromWhereItIs) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {500, 500});
    auto* mover = panel->gameObject().AddComponent<MoveFadeElement>();
    mover->SetHiddenOffset({800, 0});
    mover->SetUseFade(false);
    runtime.Frame(0.0f);
    // Frames of a quarter second (the runtime clamps longer frames).
    auto run = [&](int quarters) {
        for (int i = 0; i < quarters; ++i)
            runtime.Frame(0.25f);
    };
    mover->Hide(1.0f);
    run(2);
    // Showing again must start from this point and not from the full offset of 800.
    float midway = panel->anchoredPosition().x;
    EXPECT_NEAR(midway, 600.0f, 1e-2f);
    mover->Show(1.0f);
    run(2);
    // The way back uses the same easing over the remaining distance: after half the time a quarter
    // of 600 is left, so 150.
    EXPECT_NEAR(panel->anchoredPosition().x, midway * 0.25f, 1e-2f);
    run(2);
    EXPECT_EQ(panel->anchoredPosition().x, 0.0f);
}

} // namespace
