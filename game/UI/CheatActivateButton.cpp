/*
 * Creates a faint touch area and counts the taps on it: clicks go through Tap, and Update clears
 * the count once the pause after the last tap is too long.
 */
#include "game/UI/CheatActivateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UIFactory.h"

namespace game {

CheatActivateButton* CheatActivateButton::Create(const std::string& name, engine::RectTransform& parent,
                                                 engine::Vector2 anchor, engine::Vector2 size) {
    // Almost transparent: it catches touches without showing.
    engine::Image* area =
        UIFactory::Image(name, &parent, anchor, {0.0f, 0.0f}, size, {1.0f, 1.0f, 1.0f, 0.01f});
    return area->gameObject().AddComponent<CheatActivateButton>();
}

void CheatActivateButton::OnPointerClick(engine::PointerEventData&) {
    Tap();
}

void CheatActivateButton::Tap() {
    ++tapCounter;
    thresholdTimer = tapThreshold;
    // Equality raises the event once per run of taps: with tapCount 5 the 5th tap raises it, and
    // the 6th only counts on and restarts the timer.
    if (tapCounter == tapCount) {
        engine::Log::Info("Cheat Activated");
        onActivated.Raise();
    }
}

void CheatActivateButton::Update() {
    if (thresholdTimer <= 0.0f)
        return;
    // Unscaled time keeps the allowed pause the same when the game is slowed or paused through its
    // time scale.
    thresholdTimer -= engine::Time::UnscaledDeltaTime();
    if (thresholdTimer <= 0.0f)
        tapCounter = 0;
}

} // namespace game
