/*
 * Builds a hidden card and, when the platform reports a screenshot, runs it through one tween
 * sequence: slide down and fade in, wait, fade out, deactivate. Create wires up the fields, Awake
 * notes the card's resting height and subscribes Show, and Show restarts the sequence from its
 * beginning. The toast's own object is left active; just the card is switched on and off.
 */
#include "game/UI/ScreenshotToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"

#include <cstdlib>

namespace game {

namespace {

using engine::RectTransform;

// Below the run screen's top band, clear of the level counter.
constexpr float kRestY = -330.0f;
constexpr float kSlide = 60.0f;
constexpr float kInSeconds = 0.25f;
constexpr float kOutSeconds = 0.4f;

} // namespace

ScreenshotToast* ScreenshotToast::Create(RectTransform& parent) {
    // Awake reads m_card, which is assigned near the end of this method, so the scope has to cover
    // the whole build.
    engine::Runtime::ConstructionScope scope;
    RectTransform* root = UIFactory::Stretch("ScreenshotToast", &parent);
    auto* toast = root->gameObject().AddComponent<ScreenshotToast>();

    engine::Image* card =
        UIFactory::Image("Card", root, {0.5f, 1.0f}, {0.0f, kRestY}, {960.0f, 190.0f}, UIFactory::Ink(0.88f));
    card->SetCornerRadius(48.0f);
    card->SetOutlineWidth(6.0f);
    card->SetOutlineColor(engine::Color::FromHex(UIFactory::kSky));
    card->SetRaycastTarget(false);
    RectTransform* cardRect = &card->rectTransform();
    auto* group = cardRect->gameObject().AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);

    engine::Text* title =
        UIFactory::Label("Title", cardRect, {0.5f, 1.0f}, {0.0f, -18.0f}, {900.0f, 80.0f}, "SCREENSHOT SAVED",
                         64.0f, engine::Color::FromHex(UIFactory::kYellow));
    // The path keeps its own letters: it names a real file.
    engine::Text* path = UIFactory::Label("Path", cardRect, {0.5f, 0.0f}, {0.0f, 24.0f}, {900.0f, 70.0f}, "",
                                          44.0f, engine::Color::FromHex(UIFactory::kCream));
    path->SetWrap(false);
    path->SetAutoSize(true);
    path->SetAutoSizeRange(22.0f, 44.0f);
    path->SetOutlineWidth(0.0f);

    toast->m_card = cardRect;
    toast->m_group = group;
    toast->m_title = title;
    toast->m_path = path;
    cardRect->gameObject().SetActive(false);
    return toast;
}

// Trailing slashes are cut from home first, so "/home/me/" and "/home/me" act alike:
// "/home/me/a.png" becomes "~/a.png". The character after the match must be a slash, which leaves
// "/home/me2/a.png" as it is. An empty home or "/" also returns the path unchanged.
std::string ScreenshotToast::DisplayPath(std::string_view path, std::string_view home) {
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    if (home.size() > 1 && path.size() > home.size() && path.substr(0, home.size()) == home &&
        path[home.size()] == '/')
        return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

void ScreenshotToast::Awake() {
    if (m_card)
        m_restY = m_card->anchoredPosition().y;
    m_subscriptions += engine::Platform::OnScreenshotKey.Connect<&ScreenshotToast::Show>(this);
}

void ScreenshotToast::OnDestroy() {
    // The tweens work on the card and its group, so they must not outlive the toast.
    m_sequence.Kill();
}

bool ScreenshotToast::shown() const {
    return m_card && m_card->gameObject().activeSelf();
}

void ScreenshotToast::Show(const std::string& path) {
    if (!m_card)
        return;
    if (m_title)
        m_title->SetText(path.empty() ? "SCREENSHOT FAILED" : "SCREENSHOT SAVED");
    if (m_path) {
        // HOME may be unset; the null becomes an empty string, and DisplayPath then gives the full
        // path.
        const char* home = std::getenv("HOME");
        m_path->SetText(path.empty() ? "SEE THE LOG" : DisplayPath(path, home ? home : ""));
    }
    // A second screenshot may come while the note is up; without this the old sequence would run
    // on and hide the new note early.
    m_sequence.Kill();
    m_card->gameObject().SetActive(true);
    m_card->SetAnchoredPosition({m_card->anchoredPosition().x, m_restY + kSlide});
    if (m_group)
        m_group->SetAlpha(0.0f);

    engine::TweenSequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(
        engine::UiTweens::AnchorPosY(*m_card, m_restY, kInSeconds).SetEase(engine::Ease::OutBack));
    // With a group the note lasts 0.25 + 2.5 + 0.4 = 3.15 s; without one there is no fade and it
    // vanishes after 2.75 s.
    if (m_group) {
        sequence.Join(engine::UiTweens::Fade(*m_group, 1.0f, kInSeconds));
        sequence.AppendInterval(kShowSeconds);
        sequence.Append(engine::UiTweens::Fade(*m_group, 0.0f, kOutSeconds));
    } else {
        sequence.AppendInterval(kShowSeconds);
    }
    engine::Handle<engine::GameObject> card(&m_card->gameObject());
    sequence.AppendCallback([card] {
        if (engine::GameObject* object = card.Get())
            object->SetActive(false);
    });
    sequence.SetUpdate(true);
    m_sequence = sequence;
}

} // namespace game
