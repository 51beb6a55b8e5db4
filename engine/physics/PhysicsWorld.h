// Colliders, trigger detection and ray casts.
#pragma once

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // After each fixed update: detect new trigger overlaps and deliver OnTriggerEnter.
    void Step();
};

} // namespace engine
