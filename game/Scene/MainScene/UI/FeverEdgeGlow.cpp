/*
 * Lays four soft strips over the screen's edges and drives them from the fever event. Two alphas
 * work together: the canvas group's fades the whole glow in and out, while each strip's own alpha
 * swings for the breathing. Awake connects the event, and Show is the one place that stops and
 * starts the tweens.
 */
#include "game/Scene/MainScene/UI/FeverEdgeGlow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"
#include "game/gameplay/CircularFeverGauge.h"

namespace game {

namespace {

// How far each strip reaches past its edge, so its soft inner side is all that shows.
constexpr float kOverhang = 120.0f;
// Serves as both corner radius and softness. Create also takes it off kWidth, so a strip's
// rectangle ends 150 - 70 = 80 units inside the edge.
constexpr float kSoftness = 70.0f;
constexpr float kBreathHigh = 0.85f;
constexpr float kBreathLow = 0.5f;
// Time for one way; down and back up takes 0.9 s.
constexpr float kBreathDuration = 0.45f;

// One strip along an edge: a soft-edged band stretched along the edge, its solid part off screen.
engine::Image* Strip(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, engine::Vector2 offsetMin, engine::Vector2 offsetMax,
                     engine::Color color) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(kSoftness);
    image->SetSoftness(kSoftness);
    image->SetRaycastTarget(false);
    return image;
}

} // namespace

FeverEdgeGlow* FeverEdgeGlow::Create(engine::RectTransform& screen) {
    engine::RectTransform* root = UIFactory::Stretch("FeverEdgeGlow", &screen);
    auto* glow = root->gameObject().AddComponent<FeverEdgeGlow>();
    glow->m_group = root->gameObject().AddComponent<engine::CanvasGroup>();
    glow->m_group->SetBlocksRaycasts(false);
    glow->m_group->SetAlpha(0.0f);
    const engine::Color warm = engine::Color::FromHex(UIFactory::kOrange, kBreathHigh);
    const engine::Color hot = engine::Color::FromHex(UIFactory::kPink, kBreathHigh);
    // The left strip, for example, runs from 120 units outside the edge to 80 inside and 120 past
    // both ends, which keeps its rounded corners off screen.
    const float in = kWidth - kSoftness;
    const float out = kOverhang;
    glow->m_strips = {
        Strip("Left", root, {0.0f, 0.0f}, {0.0f, 1.0f}, {-out, -out}, {in, out}, hot),
        Strip("Right", root, {1.0f, 0.0f}, {1.0f, 1.0f}, {-in, -out}, {out, out}, hot),
        Strip("Top", root, {0.0f, 1.0f}, {1.0f, 1.0f}, {-out, -in}, {out, out}, warm),
        Strip("Bottom", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {-out, -out}, {out, in}, warm),
    };
    return glow;
}

void FeverEdgeGlow::Awake() {
    m_subscriptions +=
        CircularFeverGauge::OnFeverStatusChangeAction.Connect<&FeverEdgeGlow::OnFeverStatusChange>(this);
}

void FeverEdgeGlow::Show(bool on, bool instant) {
    m_shown = on;
    // Old tweens stop first: a running fade would pull the alpha to its former target, and endless
    // breaths would pile up with each new start.
    m_fade.Kill();
    for (engine::TweenHandle& breath : m_breath)
        breath.Kill();
    if (!m_group)
        return;
    const float target = on ? 1.0f : 0.0f;
    if (instant) {
        m_group->SetAlpha(target);
    } else {
        m_fade = engine::UiTweens::Fade(*m_group, target, kShowDuration).SetEase(engine::Ease::OutQuad);
    }
    // The breathing has stopped at whatever alpha it had reached; the group's fade alone hides the
    // strips.
    if (!on)
        return;
    // The glow breathes on the strips themselves, so the group's fade stays the one switch.
    for (size_t i = 0; i < m_strips.size(); ++i) {
        // Each showing starts from the high end, since the last breath may have stopped anywhere
        // down to 0.5.
        m_strips[i]->SetAlpha(kBreathHigh);
        m_breath[i] = engine::UiTweens::Fade(*m_strips[i], kBreathLow, kBreathDuration)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

} // namespace game
