// Passes the trigger contacts of a child's collider on to a component elsewhere in the hierarchy: the
// toothbrush's volume rides on its moving model while ToothBrush sits on the root.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TriggerForwarder : public engine::Component {
public:
    // --- authored --- the component that receives the contacts (may be null).
    engine::Component* m_target = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
