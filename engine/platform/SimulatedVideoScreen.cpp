/*
 * Builds the video page out of UI objects and runs its countdown. Create puts a canvas, page,
 * labels and close button under one root object and adds this behaviour to that root. Update then
 * counts down each frame, and both the timeout and the close button finish in End. End destroys
 * the root, which takes the whole page with it, and hands the result to the callback.
 */
#include "engine/platform/SimulatedVideoScreen.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

const Color kPage = Color::FromHex(0x14102a);
const Color kInk = Color::FromHex(0x2a1f4a);

Text* Label(RectTransform* parent, const std::string& name, const std::string& value, float size,
            const Vector2& anchor, const Vector2& position, const Vector2& box) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, position, box);
    Text* text = rt->gameObject().AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor({1, 1, 1, 1});
    text->SetOutlineColor(kInk);
    // The outline grows with the text: size 400 gets 24, size 50 gets 3.
    text->SetOutlineWidth(size * 0.06f);
    // Labels don't take touches, so a tap on the "X" reaches the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

SimulatedVideoScreen* SimulatedVideoScreen::Create(float seconds, RewardedVideos::EndCallback onEnd) {
    Runtime::ConstructionScope scope;
    Canvas* canvas = Canvas::Create("SimulatedVideoScreen", kSortingOrder);
    GameObject& root = canvas->gameObject();
    Runtime::Current().DontDestroyOnLoad(&root);
    if (!EventSystem::current())
        root.AddComponent<EventSystem>();

    RectTransform* page = RectTransform::Create("Page", &canvas->rectTransform());
    page->StretchToParent();
    page->gameObject().AddComponent<Image>()->SetColor(kPage);

    Label(page, "Title", "AD", 400, {0.5f, 0.5f}, {0, 250}, {1000, 500});
    Text* countdown = Label(page, "Countdown", "", 90, {0.5f, 0.5f}, {0, -150}, {1000, 140});
    Label(page, "Note", "REWARD AT THE END OF THE VIDEO", 50, {0.5f, 0.5f}, {0, -300}, {1000, 90});

    RectTransform* closeRect = RectTransform::Create(kCloseButtonName, page);
    closeRect->Place({1.0f, 1.0f}, {-130, -150}, {170, 170});
    Image* face = closeRect->gameObject().AddComponent<Image>();
    face->SetColor(Color::FromHex(0xff6b8b));
    // Half of the 170 side, which rounds the square into a circle.
    face->SetCornerRadius(85);
    face->SetOutlineWidth(6);
    face->SetOutlineColor(kInk);
    Button* close = closeRect->gameObject().AddComponent<Button>();
    Label(closeRect, "Label", "X", 90, {0.5f, 0.5f}, {0, 0}, {170, 170});

    SimulatedVideoScreen* screen = root.AddComponent<SimulatedVideoScreen>();
    screen->m_onEnd = std::move(onEnd);
    screen->m_secondsLeft = seconds;
    screen->m_countdown = countdown;
    close->onClick.Add<&SimulatedVideoScreen::Close>(screen);
    // Fills the label at once, since it was created empty and would stay so until the first
    // Update.
    screen->ShowCountdown();
    return screen;
}

void SimulatedVideoScreen::Update() {
    if (m_ended)
        return;
    m_secondsLeft -= Time::UnscaledDeltaTime();
    if (m_secondsLeft <= 0.0f) {
        // A long frame can overshoot, so the time left is set to zero before the callback can read
        // it.
        m_secondsLeft = 0.0f;
        End(RewardedVideoResult::Rewarded);
        return;
    }
    ShowCountdown();
}

void SimulatedVideoScreen::End(RewardedVideoResult result) {
    if (m_ended)
        return;
    // Set before the callback runs, so a nested End or a later Update returns early and the result
    // is reported only once.
    m_ended = true;
    // Moved to a local, so the call doesn't depend on the member, which Detach may clear.
    RewardedVideos::EndCallback onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    Runtime::Current().Destroy(&gameObject());
    if (onEnd)
        onEnd(result);
}

void SimulatedVideoScreen::ShowCountdown() {
    // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1. Update ends the video at zero
    // without drawing a 0.
    if (m_countdown)
        m_countdown->SetText("REWARD IN " + std::to_string(static_cast<int>(std::ceil(m_secondsLeft))));
}

} // namespace engine
