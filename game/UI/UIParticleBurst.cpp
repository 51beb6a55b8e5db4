/*
 * Builds a set of hidden icon images once and replays them as a burst: each play moves, shrinks
 * and fades them, then a timer hides them again. The look must be stored before the pieces are
 * built, since their number, size and colour are read from it. Starting, stopping and being
 * disabled all pass through the same teardown, so no earlier tween or timer can disturb a new run.
 */
#include "game/UI/UIParticleBurst.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"

#include <cmath>

namespace game {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

UIParticleBurst* UIParticleBurst::Create(engine::RectTransform* parent, const Look& look) {
    engine::RectTransform* rt = UIFactory::Rect("Burst", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    UIParticleBurst* burst = rt->gameObject().AddComponent<UIParticleBurst>();
    burst->m_look = look;
    burst->Build();
    return burst;
}

void UIParticleBurst::Build() {
    auto& rt = engine::RectTransform::Of(gameObject());
    for (int i = 0; i < m_look.count; ++i) {
        engine::Image* piece = UIFactory::Image("Piece", &rt, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                {m_look.size, m_look.size}, m_look.color);
        piece->SetSprite(engine::IconFactory::Get(m_look.icon));
        piece->SetPreserveAspect(true);
        piece->SetRaycastTarget(false);
        piece->gameObject().SetActive(false);
        m_pieces.push_back(piece);
    }
}

void UIParticleBurst::Play() {
    Stop();
    ++m_playCount;
    m_playing = true;
    // One full turn split evenly: 8 pieces give about 0.785 radians, or 45 degrees. With no pieces
    // the divisor becomes 1, so there is no division by zero.
    const float step = 6.2831853f / static_cast<float>(m_pieces.empty() ? 1 : m_pieces.size());
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        engine::Image* piece = m_pieces[i];
        engine::RectTransform& rt = piece->rectTransform();
        // Every other piece flies a little shorter and is a little smaller, so the ring looks loose.
        float reach = m_look.distance * (i % 2 == 0 ? 1.0f : 0.7f);
        // Odd pieces turn a further 0.35 of a step. With 8 pieces and a distance of 180, piece 1
        // flies at 45 + 15.75 = 60.75 degrees and ends 126 units out.
        float angle = step * static_cast<float>(i) + (i % 2 == 0 ? 0.0f : step * 0.35f);
        Vector2 to{std::cos(angle) * reach, std::sin(angle) * reach};
        piece->gameObject().SetActive(true);
        // A previous run leaves the piece displaced, shrunk and faded, so all three values are
        // reset before the new tweens start.
        rt.SetAnchoredPosition({0.0f, 0.0f});
        rt.transform().SetLocalScale(Vector3(i % 2 == 0 ? 1.0f : 0.75f));
        piece->SetAlpha(1.0f);
        engine::UiTweens::AnchorPos(rt, to, m_look.duration).SetEase(engine::Ease::OutCubic);
        Tweens::Scale(rt.transform(), 0.3f, m_look.duration).SetEase(engine::Ease::InQuad);
        engine::UiTweens::Fade(*piece, 0.0f, m_look.duration).SetEase(engine::Ease::InQuad);
    }
    m_timer = Tweens::DelayedCall(m_look.duration, [this] { HidePieces(); }).SetTarget(*this);
}

void UIParticleBurst::Stop() {
    // The timer goes first, so a pending hide from an earlier run cannot cut the next one short.
    m_timer.Kill();
    for (engine::Image* piece : m_pieces) {
        // Play starts its fade, move and scale on three different objects, so each has to be
        // killed through its own target.
        Tweens::KillTarget(*piece);
        Tweens::KillTarget(piece->rectTransform());
        Tweens::KillTarget(piece->rectTransform().transform());
    }
    HidePieces();
}

void UIParticleBurst::HidePieces() {
    for (engine::Image* piece : m_pieces)
        piece->gameObject().SetActive(false);
    m_playing = false;
}

void UIParticleBurst::OnDisable() {
    Stop();
}

} // namespace game
