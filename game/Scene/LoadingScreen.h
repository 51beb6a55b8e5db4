// The start-up scene's logo screen: at start the logo fades in to full opacity over 0.5 s.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class LoadingScreen : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.5f;

    // Authored: the logo image, and the title drawn on it (its alpha follows the logo's).
    void SetLogo(engine::Image* logo, engine::Text* title = nullptr) {
        m_logo = logo;
        m_title = title;
    }
    engine::Image* logo() const { return m_logo; }

    void Start() override;

private:
    void SetLogoAlpha(float alpha);

    engine::Image* m_logo = nullptr;
    engine::Text* m_title = nullptr;
};

} // namespace game
