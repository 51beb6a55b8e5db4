// Base of the overlays that stay above the panels (the currency bar, the options button). The manager
// sets Visible through ShowTopCanvas / HideTopCanvas. The base only stores the flag; overlays show or
// hide themselves in their own SetVisible, usually through ShowSelf (slide and fade).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/UI/ScreenTransition.h"

#include <typeindex>

namespace game {

class AUIManager;

class AUITopCanvas : public engine::Behaviour {
public:
    AUIManager* UIManager() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    virtual std::type_index GetType() const { return std::type_index(typeid(*this)); }

protected:
    // Shows (activating the object) or hides (deactivating it after the way out) this overlay.
    void ShowSelf(bool visible);

    bool m_visible = false;

private:
    AUIManager* m_UIManager = nullptr;
    ScreenTransition m_transition;
    bool m_transitionBound = false;
    bool m_selfShown = false;
};

} // namespace game
