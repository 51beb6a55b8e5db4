/*
 * Builds the wait popup from plain UI parts and opens and closes it through a ScreenTransition.
 * Create leaves it inactive; Show and Hide flip m_shown at once, while the game object stays
 * active until the closing animation has ended. The spinner's endless turn is tied to activation:
 * OnEnable starts it and OnDisable kills it.
 */
#include "game/UI/ProcessingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

ProcessingPopup* ProcessingPopup::Create(RectTransform& parent) {
    RectTransform* root = UIFactory::Stretch("ProcessingPopup", &parent);
    UIFactory::Backdrop("Dim", root, UIFactory::Ink(0.6f));
    engine::Image* card = UIFactory::Card("Box", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 520.0f},
                                          Color::FromHex(UIFactory::kCream));
    RectTransform& box = card->rectTransform();

    // Eight dots in a ring, fading round: turning the ring reads as a spinner.
    RectTransform* spinner =
        UIFactory::Rect("ProcessIndicator", &box, {0.5f, 0.5f}, {0.0f, 70.0f}, {180, 180});
    // Going clockwise from the top, the dots grow from 30 to 44 and their alpha rises from 0.25 to
    // 1. The spinner turns the same way, so the strongest dot leads.
    for (int i = 0; i < 8; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / 8.0f;
        float size = 30.0f + 2.0f * static_cast<float>(i);
        engine::Image* dot = UIFactory::Image(
            "Dot", spinner, {0.5f, 0.5f}, {std::sin(angle) * 70.0f, std::cos(angle) * 70.0f}, {size, size},
            Color::FromHex(UIFactory::kBlue, 0.25f + 0.75f * static_cast<float>(i) / 7.0f));
        dot->SetCornerRadius(size * 0.5f);
        dot->SetRaycastTarget(false);
    }
    RectTransform* messageArea =
        UIFactory::Rect("Message", &box, {0.5f, 0.0f}, {0.0f, 70.0f}, {680.0f, 150.0f});
    engine::Text* message = UIFactory::Label(messageArea, "", 72.0f, Color::FromHex(UIFactory::kBlue));

    auto* popup = root->gameObject().AddComponent<ProcessingPopup>();
    popup->SetParts(message, &spinner->gameObject(), &box);
    root->gameObject().SetActive(false);
    return popup;
}

void ProcessingPopup::SetParts(engine::Text* message, engine::GameObject* processIndicator,
                               RectTransform* box) {
    m_message = message;
    m_processIndicator = processIndicator;
    m_box = box;
}

void ProcessingPopup::EnsureTransition() {
    // Bound on first use and kept; only the opening scale and time differ from the popup motion.
    if (m_transitionBound)
        return;
    ScreenTransition::Motion motion = ScreenTransition::PopupMotion();
    motion.inScale = 0.85f;
    motion.inDuration = 0.2f;
    m_transition.SetMotion(motion);
    m_transition.Bind(gameObject(), m_box);
    m_transitionBound = true;
}

void ProcessingPopup::Show(const std::string& message) {
    if (m_message)
        m_message->SetText(UIFactory::Upper(message));
    // An open popup just gets the new text; the opening animation is not replayed.
    if (m_shown)
        return;
    EnsureTransition();
    transform().SetAsLastSibling();
    // Still active but not shown means a closing animation is under way: cut it and deactivate, so
    // the popup opens afresh.
    if (gameObject().activeSelf()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    }
    // Set after that deactivation, because OnDisable clears the flag.
    m_shown = true;
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy())
        m_transition.PlayIn();
}

void ProcessingPopup::Hide() {
    if (!m_shown)
        return;
    // Cleared before the animation, so a Show during the closing goes through the full opening.
    m_shown = false;
    EnsureTransition();
    // Under an inactive parent the closing animation is skipped and the popup is switched off
    // directly.
    if (gameObject().activeInHierarchy())
        m_transition.PlayOut([this] { gameObject().SetActive(false); });
    else
        gameObject().SetActive(false);
}

std::string ProcessingPopup::messageText() const {
    return m_message ? m_message->text() : std::string();
}

void ProcessingPopup::OnEnable() {
    if (m_processIndicator) {
        engine::Transform& t = m_processIndicator->transform();
        m_spin = engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -360.0f}, 1.2f, engine::RotateMode::Euler)
                     .SetRelative()
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetUpdate(true);
    }
}

void ProcessingPopup::OnDisable() {
    m_spin.Kill();
    m_shown = false;
}

} // namespace game
