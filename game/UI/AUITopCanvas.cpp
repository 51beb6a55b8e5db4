/*
 * Shows or hides an overlay through its transition, which is given its motion and bound on the
 * first call.
 */
#include "game/UI/AUITopCanvas.h"

#include "engine/core/GameObject.h"

namespace game {

void AUITopCanvas::ShowSelf(bool visible) {
    if (!m_transitionBound) {
        m_transition.SetMotion(ScreenTransition::OverlayMotion());
        m_transition.Bind(gameObject(), nullptr);
        m_transitionBound = true;
    }
    // While the way out plays the object is still active but counts as hidden, so showing it then
    // cuts the way out and plays the way in, and hiding it again changes nothing.
    bool shownNow = gameObject().activeSelf() && !m_transition.isPlayingOut();
    if (visible == shownNow)
        return;
    if (visible) {
        m_transition.Cut();
        gameObject().SetActive(true);
        if (gameObject().activeInHierarchy())
            m_transition.PlayIn();
    } else if (gameObject().activeInHierarchy()) {
        m_transition.PlayOut([this] { gameObject().SetActive(false); });
    } else {
        gameObject().SetActive(false);
    }
}

} // namespace game
