// The four cannon skins of the cannon finisher. A cannon points along -z: the barrel on a pivot
// (m_barrel), the muzzle point at its end (m_cannonHole), the toothbrush's parking spot above the
// breech, and the suction and smoke effects at the muzzle.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class CannonBuilder {
public:
    enum class Look { Classic, Bubble, Pirate, Laser };

    static void Build(engine::GameObject& root, Look look);
};

} // namespace game
