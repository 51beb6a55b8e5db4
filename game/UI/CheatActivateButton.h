// The hidden opener of the developer menu: a nearly invisible touch area (not a button, so it is in no
// list of the buttons shown; the automation protocol reaches it with touches). Each tap counts and restarts a
// tapThreshold-second timer; when the timer runs out the count starts again from 0. The tapCount-th
// tap in a row raises onActivated (the cheat menu listens); more taps do nothing until the count resets.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/IPointerClickHandler.h"

#include <cstdint>
#include <string>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class CheatActivateButton : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static inline engine::Event<> onActivated;

    // A `size` touch area pinned at `anchor` of `parent`.
    static CheatActivateButton* Create(const std::string& name, engine::RectTransform& parent,
                                       engine::Vector2 anchor, engine::Vector2 size);

    int32_t tapCount = 5;
    float tapThreshold = 0.5f;
    int32_t tapCounter = 0;
    float thresholdTimer = 0.0f;

    void Tap();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Update() override;
};

} // namespace game
