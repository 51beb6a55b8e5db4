// The paste a head wants, shown by shape as well as colour: a small round badge floating over each
// head of the track, a white tooth on blue for a human (white paste), a green slime drop on purple for
// a monster (green paste). The paste pickups carry the same two icons, so a player who cannot tell the
// colours apart still matches paste and head.
//
// Build makes the badge's model; the component (put on the head's root by the head recipe) pops the
// badge away once the head is brushed or shows its tongue (nothing more to do there), and hides it
// when the head is not on a level's track (the shop's and the popups' previews).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class GpeElement;

class PasteBadge : public engine::Behaviour {
public:
    // The badge's model under `parent` at `position`, facing +z (toward the coming brush): the tooth
    // badge when `white`, else the slime-drop badge; 0.84 units across at `scale` 1. Returns its root.
    static engine::Transform* Build(engine::Transform* parent, bool white, const engine::Vector3& position,
                                    float scale = 1.0f);
    // The icon alone (no disc), for the paste pickups.
    static engine::Transform* BuildIcon(engine::Transform* parent, bool white,
                                        const engine::Vector3& position, float scale);

    GpeElement* m_element = nullptr;
    engine::Transform* m_badge = nullptr;

    void Start() override;
    void Update() override;

    bool shown() const { return m_shown; }

private:
    void Hide(bool animated);

    bool m_shown = true;
    engine::Tween m_hide;
};

} // namespace game
