// The pause of a run: when the application goes to the background while a run is being played (the
// window left or minimised, or the automation protocol's pause), this shows "TAP TO CONTINUE" over the
// frozen track and keeps game time held (Runtime::SetGameTimeHeld) after the application comes back,
// until the player presses: a finger, the mouse button, or any key but the back key and the function
// keys. A press that begins within kGuardSeconds of the return does not count (the click that brings the
// window back), nor does one made while the application is still away. The press itself goes on to the
// game as usual (the overlay catches no touches), so holding it lowers the brush.
//
// Outside a run (the menus) nothing is shown and the game goes on as soon as the application is back.
// When an application pause does not stop game time (Runtime::SetPauseStopsGameTime(false)), the overlay
// does nothing. Lives on an always-active object; the veil and its text are a child it shows and hides.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ResumeOverlay : public engine::Behaviour {
public:
    // Real seconds after the return during which presses do not count.
    static constexpr float kGuardSeconds = 0.2f;

    // Builds the overlay stretched over `parent` (a full-screen canvas).
    static ResumeOverlay* Create(engine::RectTransform& parent, std::function<bool()> runInProgress);

    // Tells whether a run is being played; without it nothing is ever held.
    std::function<bool()> runInProgress;
    // Authored: the veil with the text, shown while the run waits.
    engine::GameObject* m_panel = nullptr;
    engine::Text* m_label = nullptr;

    // The run waits for the player's press (game time is held).
    bool waiting() const { return m_waiting; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Hold();
    void Release();
    static bool Pressed();

    bool m_waiting = false;
    // Real time of the first frame back from the background; negative while still away.
    double m_returnedAt = -1.0;
    engine::Tween m_pulse;
};

} // namespace game
