/*
 * Sends pointer events straight to the event system and checks which object is hit, which buttons
 * click and who receives a drag. Positions passed to the router are screen pixels, while layouts
 * are in canvas units, two to a pixel, so an offset of 75 pixels means 150 units. Most steps take
 * effect inside the call; frames are run where a test depends on per-frame input state or on
 * delayed destruction. The later tests check the listing of visible buttons, nested canvases, and
 * that the search by name agrees with the full listing.
 */
#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

using namespace engine;
using engine::testing::UiTest;

namespace {

// Records drags; also a raycast target so it can be hit.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Keeps the order of the calls, so a test can see a missing begin or a drag that arrives after
    // the end.
    std::vector<std::string> calls;
    // Sum of the deltas, independent of how many moves the distance was split into.
    Vector2 total{0.0f};
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        calls.push_back("drag");
        total += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

class EventSystemTest : public UiTest {
protected:
    // Creates the event system and an empty canvas before each test; tests that need a second
    // canvas add their own.
    EventSystemTest() {
        events = EventSystem::Create();
        canvas = MakeCanvas();
    }

    // A 200 x 100 button centred at (x, y) canvas units from the centre; counts its clicks.
    Button* MakeButton(const std::string& name, Vector2 position, RectTransform* parent = nullptr) {
        // The image is what the raycast hits and the button on the same object is what reacts.
        // Without a parent the button goes directly under the canvas root.
        Image* image = MakeImage(name, parent ? parent : &Root(canvas), {0.5f, 0.5f}, position, {200, 100});
        auto* button = image->gameObject().AddComponent<Button>();
        // Copies the name into the callback, because the parameter is a reference that may be gone
        // by the time of the click.
        button->onClick.AddCallable([this, name] { clicks.push_back(name); });
        return button;
    }

    // Calls the router directly, so the result can be checked on the next line without running a
    // frame. Fingers have separate ids, and 0 is the one used when none is given.
    void Down(Vector2 p, int finger = 0) { events->RoutePointer({PointerEventType::Down, finger, p}); }
    void Move(Vector2 p, int finger = 0) { events->RoutePointer({PointerEventType::Move, finger, p}); }
    void Up(Vector2 p, int finger = 0) { events->RoutePointer({PointerEventType::Up, finger, p}); }
    void Tap(Vector2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
    // Screen centre at 540 x 960 (canvas scale 0.5).
    const Vector2 centre{270, 480};
};

TEST_F(EventSystemTest, InstallsItselfAsThePointerRouter) {
    EXPECT_EQ(runtime.input().pointerRouter(), events);
    events->SetEnabled(false);
    // Disabling must also remove the registration, otherwise input would keep going to a system
    // that is switched off.
    EXPECT_EQ(runtime.input().pointerRouter(), nullptr);
}

TEST_F(EventSystemTest, TopmostTargetWinsAndPassThroughRulesHold) {
    Image* below = MakeImage("Below", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 400});
    Image* above = MakeImage("Above", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {200, 200});
    EXPECT_EQ(EventSystem::Raycast(centre), &above->gameObject());
    // 80 pixels are 160 units: beyond the small image, which reaches 100 from the centre, but
    // within the large one, which reaches 200.
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(80, 0)), &below->gameObject()); // outside the small one
    EXPECT_EQ(EventSystem::Raycast({5, 5}), nullptr);

    // From here each block switches off one thing that makes the upper image a target and expects
    // the lower one to be hit. Each is switched back on before the next, so that one rule at a
    // time is under test.
    auto* group = above->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast(centre), &below->gameObject());
    group->SetBlocksRaycasts(true);

    above->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast(centre), &below->gameObject());
    above->SetRaycastTarget(true);

    above->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(centre), &below->gameObject());
    above->gameObject().SetActive(true);

    above->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast(centre), &below->gameObject());
}

TEST_F(EventSystemTest, ChildrenOfAGroupThatPassesThroughDoNotBlock) {
    Image* back = MakeImage("Back", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* overlay = RectTransform::Create("Overlay", &Root(canvas));
    overlay->StretchToParent();
    overlay->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // Created last and larger than the image behind it, so it would win the raycast if the group
    // above it did not let the pointer through.
    Image* veil = MakeImage("Veil", overlay, {0.5f, 0.5f}, {0, 0}, {600, 600});
    EXPECT_EQ(EventSystem::Raycast(centre), &back->gameObject());
    // A nested group that ignores its parents blocks again.
    auto* own = veil->gameObject().AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(EventSystem::Raycast(centre), &veil->gameObject());
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
    Canvas* popup = MakeCanvas(10, "Popup");
    Image* onPopup = MakeImage("OnPopup", &Root(popup), {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Made after the popup's image, so creation order alone would put it on top. The sorting order
    // has to outweigh that, and lowering it to -1 must reverse the result.
    MakeImage("OnMain", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {200, 200});
    EXPECT_EQ(EventSystem::Raycast(centre), &onPopup->gameObject());
    popup->SetSortingOrder(-1);
    EXPECT_EQ(EventSystem::Raycast(centre)->name(), "OnMain");
}

TEST_F(EventSystemTest, MaskStopsHitsOutsideItsRect) {
    Image* back = MakeImage("Back", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {800, 800});
    RectTransform* viewport = MakeRect("Viewport", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<RectMask>();
    // Reaches 300 units to each side, while the viewport ends at 100. The second raycast, at 150,
    // falls between the two and has to go through to the image behind.
    Image* item = MakeImage("Item", viewport, {0.5f, 0.5f}, {0, 0}, {600, 100});
    EXPECT_EQ(EventSystem::Raycast(centre), &item->gameObject());
    // 150 canvas units right of centre: on the item, outside the viewport.
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(75, 0)), &back->gameObject());
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOverTheSameButton) {
    MakeButton("Left", {-250, 0});
    MakeButton("Right", {250, 0});
    // 125 pixels are 250 units, the centres of the two buttons.
    const Vector2 left = centre + Vector2(-125, 0), right = centre + Vector2(125, 0);

    Tap(left);
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    // Three pairs that must not click: pressed on one button and released on the other, released
    // on empty space, and pressed on empty space. The list still holds the single click from the
    // first tap.
    Down(left);
    Up(right);
    Down(right);
    Up({5, 5});
    Down({5, 5});
    Up(right);
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    // Sliding off and back on before the release still clicks.
    Down(right);
    Move({5, 5});
    Move(right);
    Up(right);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));
}

TEST_F(EventSystemTest, ClickOnAChildBubblesToTheButton) {
    Button* button = MakeButton("Play", {0, 0});
    RectTransform* rt = &RectTransform::Of(button->gameObject());
    // The icon lies on top and takes the hit, but has no click handler of its own, so the click
    // has to travel up to its parent.
    MakeImage("Icon", rt, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, UninteractableButtonsDoNotClick) {
    Button* button = MakeButton("Play", {0, 0});
    button->SetInteractable(false);
    Tap(centre);
    button->SetInteractable(true);
    // The second way to block a click: the button's own flag is on again, but a group on the
    // canvas root turns off everything below it. IsInteractable() must take both into account.
    auto* group = Root(canvas).gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(centre);
    // Checked after both blocked taps, so one click from either of them would show up here.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->IsInteractable());
    group->SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, PressedStateFollowsThePointerAndTints) {
    Button* button = MakeButton("Play", {0, 0});
    auto* image = button->GetComponent<Image>();
    Down(centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->colors().pressed);
    // No move is sent before the release, so letting go elsewhere has to clear the pressed state
    // by itself.
    Up({5, 5});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->tint(), button->colors().normal);
    button->SetInteractable(false);
    // The tint changes inside the setter, without a frame or a pointer event.
    EXPECT_EQ(image->tint(), button->colors().disabled);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndTakesThePressFromAChildButton) {
    Image* list = MakeImage("List", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {800, 800});
    auto* drag = list->gameObject().AddComponent<DragRecorder>();
    // The button is a child of the list and lies on top of it, so it gets the press first. The
    // drag handler is on the parent and takes over once the pointer has travelled far enough.
    MakeButton("Item", {0, 0}, &RectTransform::Of(list->gameObject()));

    Down(centre);
    Move(centre + Vector2(0, 4)); // under the 10 px threshold
    EXPECT_TRUE(drag->calls.empty());
    // This move crosses the threshold and causes both begin and the first drag.
    Move(centre + Vector2(0, 30));
    Move(centre + Vector2(0, 50));
    Up(centre + Vector2(0, 50));
    EXPECT_EQ(drag->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The deltas are 26 and 20. The 4 pixels moved below the threshold are not made up for when
    // the drag starts, so the sum is 46 and not 50.
    EXPECT_EQ(drag->total, Vector2(0, 46));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, PointerOverUiLastsUntilTheFrameAfterRelease) {
    MakeImage("Panel", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {200, 200});
    runtime.Frame(1.0f / 60.0f);
    // A second finger on empty space shows that the state is kept for each finger and not for the
    // pointer as a whole.
    Down({5, 5}, 1);
    EXPECT_FALSE(runtime.input().IsPointerOverUi(1));
    Up({5, 5}, 1);
    Down(centre);
    EXPECT_TRUE(runtime.input().IsPointerOverUi(0));
    Up(centre);
    // The release alone does not clear the state. It lasts through the next frame, so code that
    // handles the release there can still tell that it belonged to the UI, and the frame after
    // that clears it.
    EXPECT_TRUE(runtime.input().IsPointerOverUi(0));
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(runtime.input().IsPointerOverUi(0));
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(runtime.input().IsPointerOverUi(0));
}

TEST_F(EventSystemTest, ShownButtonsListNamesLabelsClickabilityAndCentres) {
    Button* play = MakeButton("MainPanel_startButton", {0, 200});
    auto* label = RectTransform::Create("Label", &RectTransform::Of(play->gameObject()))
                      ->gameObject()
                      .AddComponent<Text>();
    label->SetText("PLAY");
    label->SetRaycastTarget(false);
    Button* shop = MakeButton("MainPanel_shopBtn", {0, -200});
    shop->SetInteractable(false);
    Button* covered = MakeButton("Covered", {300, 0});
    // Drawn after the button and larger than it, so the pointer cannot reach the button. It is
    // still listed, since it counts as shown, but not as clickable.
    MakeImage("Cover", &Root(canvas), {0.5f, 0.5f}, {300, 0}, {300, 300});
    // This button and the next two are not shown at all: faded to nothing, 3000 units from the
    // centre, and inactive. They must be missing from the list, not merely unclickable.
    Button* faded = MakeButton("Faded", {-300, 0});
    faded->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    MakeButton("OffScreen", {3000, 0});
    Button* hidden = MakeButton("Hidden", {0, 500});
    hidden->gameObject().SetActive(false);

    std::vector<EventSystem::ShownButton> shown = EventSystem::FindShownButtons();
    // Entries are read by index below, so the size has to be right first. They come in draw order.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].name, "MainPanel_startButton");
    EXPECT_EQ(shown[0].text, "PLAY");
    EXPECT_TRUE(shown[0].clickable);
    EXPECT_NEAR(shown[0].screenCenter.x, 270.0f, 1e-3f);
    // 200 units above the centre are 100 pixels, so 480 + 100 = 580.
    EXPECT_NEAR(shown[0].screenCenter.y, 580.0f, 1e-3f);
    EXPECT_EQ(shown[1].name, "MainPanel_shopBtn");
    EXPECT_FALSE(shown[1].clickable);
    EXPECT_EQ(shown[2].button, covered);
    EXPECT_FALSE(shown[2].clickable);
    EXPECT_EQ(EventSystem::FindShownButton("MainPanel_startButton"), play);
    EXPECT_EQ(EventSystem::FindShownButton("Hidden"), nullptr);

    // Clicking through the router at the listed centre is what automation does.
    Tap(shown[0].screenCenter);
    EXPECT_EQ(clicks, std::vector<std::string>{"MainPanel_startButton"});
}

} // namespace

namespace {

TEST_F(EventSystemTest, NestedCanvasWithItsOwnOrderDrawsAndHitsInThatPlace) {
    // A panel canvas at order 0 whose popup child sorts at 20, above a separate HUD canvas at 10.
    RectTransform* panel = RectTransform::Create("Panel", &Root(canvas));
    panel->StretchToParent();
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* popupRoot = RectTransform::Create("PopupRoot", panel);
    popupRoot->StretchToParent();
    Canvas* nested = popupRoot->gameObject().AddComponent<Canvas>();
    // Gives the nested canvas a place of its own among all canvases; its order of 20 is then
    // compared with the HUD's 10 and not just within its parent.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(20);
    Image* dialog = MakeImage("Dialog", popupRoot, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Canvas* hud = MakeCanvas(10, "Hud");
    MakeImage("HudBar", &Root(hud), {0.5f, 0.5f}, {0, 0}, {1080, 200});

    EXPECT_EQ(EventSystem::Raycast(centre), &dialog->gameObject());
    std::vector<Canvas*> order = Canvas::SortedCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], canvas);
    EXPECT_EQ(order[1], hud);
    EXPECT_EQ(order[2], nested);
    // The scale is inherited from the outer canvas. Sorting separately must not change the size of
    // the popup.
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);

    // Drawn last, and still faded by the group above it.
    UiDrawList list;
    list.Build(order);
    ASSERT_FALSE(list.vertices().empty());
    // The last vertex belongs to the dialog. Half of 255 rounds to 128, so the panel's fade
    // reaches it even though it is drawn apart from the panel.
    EXPECT_EQ(list.vertices().back().color[3], 128);

    // Now below the HUD, whose bar also crosses the centre and therefore takes the hit.
    nested->SetSortingOrder(5);
    EXPECT_EQ(EventSystem::Raycast(centre)->name(), "HudBar");
}

} // namespace

// The lookup by name through the index of enabled buttons gives what the full listing gives, over the
// cases where a button is not listed or not clickable, a button in a separate canvas, duplicates in
// draw order, and a button disabled or destroyed after it was listed.
TEST_F(EventSystemTest, ShownButtonsByNameMatchTheFullListing) {
    MakeButton("Plain", {0, 300});
    MakeButton("Inert", {0, 150})->SetInteractable(false);
    MakeButton("Covered", {300, 0});
    MakeImage("Cover", &Root(canvas), {0.5f, 0.5f}, {300, 0}, {300, 300});
    MakeButton("Faded", {-300, 0})->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    MakeButton("OffScreen", {3000, 0});
    MakeButton("Hidden", {0, 500})->gameObject().SetActive(false);
    RectTransform* window = MakeRect("Window", &Root(canvas), {0.5f, 0.5f}, {0, -300}, {100, 100});
    // The mask leaves a window of 100 x 100 units. The first button below lies 400 to the side and
    // is cut off completely; the second is centred in it and partly visible.
    window->gameObject().AddComponent<RectMask>();
    MakeButton("MaskedOut", {400, 0}, window);
    MakeButton("MaskedIn", {0, 0}, window);
    // Drawn over the first canvas: its twin below is covered.
    Canvas* top = MakeCanvas(5, "Top");
    MakeButton("Twin", {0, -500});
    // Same name and same place as the one before, but on the higher canvas. A search by name has
    // to return both in draw order, with the lower one marked as covered.
    MakeButton("Twin", {0, -500}, &Root(top));
    MakeButton("Lonely", {-200, 400}, &Root(top));
    RectTransform* nested = MakeRect("Nested", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 400});
    nested->gameObject().AddComponent<Canvas>()->SetOverrideSorting(true);
    MakeButton("InNested", {0, 0}, nested);
    Button* gone = MakeButton("Gone", {200, 200});
    Button* off = MakeButton("Off", {-200, 200});

    // Compares the two lookups for each name and returns the size of the full listing, so that the
    // caller can tell how many buttons disappeared between two calls. "Nobody" stands for a name
    // that no button has.
    auto check = [](const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<EventSystem::ShownButton> all = EventSystem::FindShownButtons();
        for (const char* name : {"Plain", "Inert", "Covered", "Faded", "OffScreen", "Hidden", "MaskedOut",
                                 "MaskedIn", "Twin", "Lonely", "InNested", "Gone", "Off", "Nobody"}) {
            SCOPED_TRACE(name);
            // Filtering the full listing keeps its order, so duplicates are compared in draw order
            // as well.
            std::vector<const EventSystem::ShownButton*> expected;
            for (const EventSystem::ShownButton& shown : all)
                if (shown.name == name)
                    expected.push_back(&shown);
            const std::vector<EventSystem::ShownButton> named = EventSystem::FindShownButtonsNamed(name);
            EXPECT_EQ(named.size(), expected.size());
            // Bounded by both sizes: if they differ, the check above reports it and the loop does
            // not read past the shorter list.
            for (size_t i = 0; i < named.size() && i < expected.size(); ++i) {
                EXPECT_EQ(named[i].button, expected[i]->button);
                EXPECT_EQ(named[i].clickable, expected[i]->clickable);
                EXPECT_EQ(named[i].screenCenter, expected[i]->screenCenter);
            }
        }
        return all.size();
    };
    const size_t before = check("as built");
    // Two empty results would agree as well, so this makes sure that there is something to
    // compare.
    EXPECT_GE(before, 8u) << "the fixture lists too little to compare";
    Destroy(&gone->gameObject());
    // Destruction is carried out by the frame, whereas disabling the other button takes effect at
    // once. The order covers both ways in which a button can leave the index.
    runtime.Frame(1.0f / 60.0f);
    off->SetEnabled(false);
    EXPECT_EQ(check("one destroyed, one disabled"), before - 2);
    EXPECT_TRUE(EventSystem::FindShownButtonsNamed("Gone").empty());
    EXPECT_TRUE(EventSystem::FindShownButtonsNamed("Off").empty());
}
