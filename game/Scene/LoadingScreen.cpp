/*
 * Fades the logo from its current alpha to 1 and copies each step to the title, so both appear as
 * one.
 */
#include "game/Scene/LoadingScreen.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LoadingScreen::Start() {
    // The tween needs a logo to bind to.
    if (!m_logo)
        return;
    engine::Tweens::To(
        *m_logo, [this] { return m_logo->alpha(); }, [this](float alpha) { SetLogoAlpha(alpha); }, 1.0f,
        kFadeDuration);
}

void LoadingScreen::SetLogoAlpha(float alpha) {
    m_logo->SetAlpha(alpha);
    if (m_title)
        m_title->SetAlpha(alpha);
}

} // namespace game
