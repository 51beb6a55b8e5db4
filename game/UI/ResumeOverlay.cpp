/*
 * Turns an application pause during a run into a wait that a fresh press ends. OnApplicationPause
 * starts the wait through Hold, Update stamps the first frame back and then polls for a press, and
 * Release ends the wait, called from Update or from OnDisable. m_waiting and m_returnedAt carry
 * the state between these calls. Game time is held only in Hold and let go only in Release, so the
 * two must stay paired.
 */
#include "game/UI/ResumeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"

namespace game {

namespace {

using engine::RectTransform;

// The keys that never continue a run: the back key, and the function keys (F12 takes a screenshot).
bool ContinuesTheRun(engine::Key key) {
    // The range test relies on the enum keeping F1 to F12 in one unbroken run; a key inserted
    // between them would stop continuing the run too.
    return key != engine::Key::Escape && key != engine::Key::Unknown &&
           !(key >= engine::Key::F1 && key <= engine::Key::F12);
}

} // namespace

ResumeOverlay* ResumeOverlay::Create(RectTransform& parent, std::function<bool()> runInProgress) {
    engine::Runtime::ConstructionScope scope;
    RectTransform* root = UIFactory::Stretch("ResumeOverlay", &parent);
    auto* overlay = root->gameObject().AddComponent<ResumeOverlay>();
    overlay->runInProgress = std::move(runInProgress);

    RectTransform* panel = UIFactory::Stretch("Panel", root);
    // Touches go through to the game: the press that continues also plays.
    panel->gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::Image* veil = UIFactory::Backdrop("Veil", panel, UIFactory::Ink(0.7f));
    veil->SetRaycastTarget(false);

    // A card over whatever the run shows: a pause sign above the words.
    engine::Image* card = UIFactory::Card("Card", panel, {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 600.0f},
                                          engine::Color::FromHex(UIFactory::kBlue));
    card->SetRaycastTarget(false);
    RectTransform* cardRect = &card->rectTransform();
    RectTransform* sign =
        UIFactory::Rect("PauseSign", cardRect, {0.5f, 0.5f}, {0.0f, 150.0f}, {200.0f, 200.0f});
    engine::Image* disc = UIFactory::Image("Disc", sign, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f},
                                           engine::Color::FromHex(UIFactory::kYellow));
    disc->SetCornerRadius(100.0f);
    disc->SetOutlineWidth(10.0f);
    disc->SetOutlineColor(UIFactory::Ink());
    disc->SetBottomEdge(14.0f);
    disc->SetRaycastTarget(false);
    // With a width of 38 and centres 60 apart, the two bars leave a gap of 22.
    for (float x : {-30.0f, 30.0f}) {
        engine::Image* bar = UIFactory::Image("Bar", sign, {0.5f, 0.5f}, {x, 4.0f}, {38.0f, 100.0f},
                                              engine::Color::FromHex(UIFactory::kInk));
        bar->SetCornerRadius(12.0f);
        bar->SetRaycastTarget(false);
    }

    engine::Text* label =
        UIFactory::Label("Text", cardRect, {0.5f, 0.5f}, {0.0f, -110.0f}, {820.0f, 300.0f},
                         "TAP TO\nCONTINUE", 130.0f, engine::Color::FromHex(UIFactory::kCream));
    label->SetLineSpacing(0.9f);
    label->SetOutlineWidth(14.0f);

    overlay->m_panel = &panel->gameObject();
    overlay->m_label = label;
    panel->gameObject().SetActive(false);
    return overlay;
}

void ResumeOverlay::Awake() {
    if (m_panel)
        m_panel->SetActive(false);
}

void ResumeOverlay::OnApplicationPause(bool paused) {
    if (!paused) {
        // Update stamps the first frame back.
        return;
    }
    // Cleared even when a wait is already on: a second trip to the background must get its own
    // stamp, and so its own guard time, on return.
    m_returnedAt = -1.0;
    engine::Runtime& runtime = engine::Runtime::Current();
    // m_waiting keeps a repeated pause from holding twice, and the test for an empty runInProgress
    // must come before the call, since calling an empty std::function throws.
    if (m_waiting || !runtime.pauseStopsGameTime() || !runInProgress || !runInProgress())
        return;
    Hold();
}

void ResumeOverlay::Update() {
    if (!m_waiting)
        return;
    engine::Runtime& runtime = engine::Runtime::Current();
    if (runtime.applicationPaused())
        return;
    // Real time is needed here: game time is held, so a guard measured in it would not run out.
    const double now = runtime.time().realtimeSinceStartup;
    // The frame that takes the stamp measures 0 seconds and so never accepts a press. With a stamp
    // at 12.0, a press at 12.1 is dropped and one at 12.3 continues the run. A dropped press is
    // not remembered.
    if (m_returnedAt < 0.0)
        m_returnedAt = now;
    if (now - m_returnedAt < kGuardSeconds || !Pressed())
        return;
    Release();
}

// Once disabled, Update no longer polls, so no press could end the wait.
void ResumeOverlay::OnDisable() {
    // Never leave game time held behind.
    if (m_waiting)
        Release();
}

void ResumeOverlay::Hold() {
    m_waiting = true;
    m_returnedAt = -1.0;
    engine::Runtime::Current().SetGameTimeHeld(true);
    if (m_panel)
        m_panel->SetActive(true);
    if (m_label) {
        engine::Transform& text = m_label->transform();
        // The last pulse may have been killed at any point of its swing; starting again from 1
        // keeps the new one between 1 and 1.08.
        text.SetLocalScale(engine::Vector3(1.0f));
        m_pulse.Kill();
        // Real time: game time stands still while this shows.
        m_pulse = engine::Tweens::Scale(text, 1.08f, 0.6f)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUpdate(true);
    }
}

void ResumeOverlay::Release() {
    m_waiting = false;
    m_returnedAt = -1.0;
    engine::Runtime::Current().SetGameTimeHeld(false);
    // The pulse loops without end, so it has to be killed here.
    m_pulse.Kill();
    if (m_panel)
        m_panel->SetActive(false);
}

// Looks for a press that begins in this frame, so a finger or key held since before the guard ran
// out does not count until it is lifted and pressed again.
bool ResumeOverlay::Pressed() {
    const engine::Input& input = engine::Runtime::Current().input();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began)
            return true;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (ContinuesTheRun(key) && input.GetKeyDown(key))
            return true;
    }
    return false;
}

} // namespace game
