// A part of the track that the toothbrush can hit (an obstacle bar, a head's tongue).
#pragma once

namespace game {

class IObstacle {
public:
    virtual ~IObstacle() = default;
    // Called when the toothbrush hits the part outside fever.
    virtual void Impact() = 0;
};

} // namespace game
