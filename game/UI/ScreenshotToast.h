// The note the screenshot key leaves on screen: "SCREENSHOT SAVED" over the picture's path (the home
// folder written as ~), or "SCREENSHOT FAILED". It slides in at the top, stays kShowSeconds and fades
// out, all in real time, so it shows over a paused run too. The picture is written before the note
// appears, so it is never in it. Listens to Platform::OnScreenshotKey while it lives.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenSequence.h"

#include <string>
#include <string_view>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ScreenshotToast : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.5f;

    // Builds the note at the top of `parent` (a full-screen canvas), hidden.
    static ScreenshotToast* Create(engine::RectTransform& parent);
    // `path` for the player: the home folder at its start becomes ~.
    static std::string DisplayPath(std::string_view path, std::string_view home);

    // Authored.
    engine::RectTransform* m_card = nullptr;
    engine::CanvasGroup* m_group = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_path = nullptr;

    // Shows the note for the picture at `path` (empty: the picture could not be written).
    void Show(const std::string& path);
    bool shown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscriptions m_subscriptions;
    engine::TweenSequence m_sequence;
    float m_restY = 0.0f;
};

} // namespace game
