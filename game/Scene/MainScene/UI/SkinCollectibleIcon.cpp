/*
 * Builds a round star icon and animates it with two independent tweens. The group alpha belongs to
 * m_fadeTween, while the scales and the glow's alpha belong to m_showSeq. HideIconInstantInHUD
 * sets the start values that ShowIconInHUD animates from, so the pop needs the hide call before
 * it. HideIconInWinPanel fades the group and leaves the scales as they are.
 */
#include "game/Scene/MainScene/UI/SkinCollectibleIcon.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Parts are measured from size: at 100 the plate has radius 50, which makes it a circle, with an
// outline of 5 and a star of 68.
SkinCollectibleIcon* SkinCollectibleIcon::Create(RectTransform* parent, Vector2 anchor, Vector2 position,
                                                 float size) {
    RectTransform* root = UIFactory::Rect("SkinCollectibleIcon", parent, anchor, position, {size, size});
    auto* group = root->gameObject().AddComponent<engine::CanvasGroup>();
    auto* icon = root->gameObject().AddComponent<SkinCollectibleIcon>();
    icon->m_canvasGroup = group;

    engine::Image* back = UIFactory::Image("Back", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size},
                                           Color::FromHex(UIFactory::kPink));
    back->SetCornerRadius(size * 0.5f);
    back->SetOutlineWidth(size * 0.05f);
    back->SetOutlineColor(UIFactory::Ink());
    back->SetRaycastTarget(false);
    icon->m_backRectTfm = &back->rectTransform();

    const Vector2 iconSize{size * 0.68f, size * 0.68f};
    engine::Image* picture =
        UIFactory::Image("Icon", root, {0.5f, 0.5f}, {0.0f, 0.0f}, iconSize, {1.0f, 1.0f, 1.0f, 1.0f});
    picture->SetSprite(engine::IconFactory::Get(engine::Icon::Star));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    icon->m_iconRectTfm = &picture->rectTransform();

    // The glow: a brighter copy of the icon that flashes outward as it pops in.
    engine::Image* glow =
        UIFactory::Image("IconAdd", root, {0.5f, 0.5f}, {0.0f, 0.0f}, iconSize, {1.0f, 1.0f, 0.85f, 1.0f});
    glow->SetSprite(engine::IconFactory::Get(engine::Icon::Star));
    glow->SetPreserveAspect(true);
    glow->SetRaycastTarget(false);
    icon->m_iconAdd = glow;

    UIParticleBurst::Look burst;
    burst.count = 8;
    burst.distance = size * 1.1f;
    burst.size = size * 0.3f;
    icon->m_showPS = UIParticleBurst::Create(root, burst);
    return icon;
}

// Each tween is killed before its values are set, or it would write over them on its next step.
// The glow returns to alpha 1 while its scale is 0, so it stays unseen until the show sequence
// grows it.
void SkinCollectibleIcon::HideIconInstantInHUD() {
    m_fadeTween.Kill();
    m_canvasGroup->SetAlpha(0.0f);
    m_showSeq.Kill();
    m_backRectTfm->transform().SetLocalScale(Vector3(0.0f));
    m_iconRectTfm->transform().SetLocalScale(Vector3(0.0f));
    m_iconAdd->SetAlpha(1.0f);
    m_iconAdd->transform().SetLocalScale(Vector3(0.0f));
}

// Sets no start scales itself: called on an icon already at scale 1, the plate and star have no
// distance to grow. Killing the fade first keeps an unfinished win panel fade from pulling the
// alpha back down.
void SkinCollectibleIcon::ShowIconInHUD() {
    m_fadeTween.Kill();
    m_showSeq.Kill();
    m_canvasGroup->SetAlpha(1.0f);
    m_showSeq =
        engine::Tweens::CreateSequence()
            .Join(engine::Tweens::Scale(m_backRectTfm->transform(), 1.0f, 1.0f)
                      .SetEase(engine::Ease::OutElastic))
            .Join(engine::Tweens::Scale(m_iconRectTfm->transform(), 1.0f, 1.0f)
                      .SetEase(engine::Ease::OutElastic))
            .Join(engine::UiTweens::Fade(*m_iconAdd, 0.0f, 1.0f).SetEase(engine::Ease::OutQuad))
            .Join(engine::Tweens::Scale(m_iconAdd->transform(), 2.0f, 1.0f).SetEase(engine::Ease::OutQuad));
    if (m_showPS)
        m_showPS->Play();
}

// The old fade is killed so that two tweens never drive the same alpha.
void SkinCollectibleIcon::HideIconInWinPanel() {
    m_fadeTween.Kill();
    m_fadeTween = engine::UiTweens::Fade(*m_canvasGroup, 0.0f, 1.0f);
}

float SkinCollectibleIcon::alpha() const {
    return m_canvasGroup->alpha();
}

// Follows the show sequence and not visibility: an icon that has finished popping in reports false
// while still on screen.
bool SkinCollectibleIcon::isShowing() const {
    return m_showSeq.IsActive();
}

// The tweens write to parts of this icon, so they must end with it.
void SkinCollectibleIcon::OnDestroy() {
    m_showSeq.Kill();
    m_fadeTween.Kill();
}

} // namespace game
