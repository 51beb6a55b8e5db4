// The toothpaste projectile of the cannon finisher. The finisher moves its root along the track and
// spins `meshToRotate` about its local z while it flies.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class FinishertToothpasteMun : public engine::Behaviour {
public:
    engine::Transform* meshToRotate = nullptr;
};

} // namespace game
