// The blocking wait popup ("Loading ad"): a dimmed screen that catches every touch, a card with a
// turning spinner and a message. The manager opens and closes it; the back key only hides it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "game/UI/ScreenTransition.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ProcessingPopup : public engine::Behaviour {
public:
    // Builds the popup (hidden) over the whole of `parent`.
    static ProcessingPopup* Create(engine::RectTransform& parent);

    // Authored parts.
    void SetParts(engine::Text* message, engine::GameObject* processIndicator, engine::RectTransform* box);
    engine::Text* message() const { return m_message; }
    engine::GameObject* processIndicator() const { return m_processIndicator; }

    void Show(const std::string& message);
    void Hide();
    bool isShown() const { return m_shown; }
    // The message shown now.
    std::string messageText() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureTransition();

    engine::Text* m_message = nullptr;
    engine::GameObject* m_processIndicator = nullptr;
    engine::RectTransform* m_box = nullptr;
    ScreenTransition m_transition;
    bool m_transitionBound = false;
    bool m_shown = false;
    engine::Tween m_spin;
};

} // namespace game
