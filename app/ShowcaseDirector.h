// Drives the engine showcase: a sequence that makes the heads take turns bouncing and the brush hop
// along the lane, and the reactions to the two interface buttons (a confetti burst, a spin).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine

namespace app {

class ShowcaseDirector : public engine::Behaviour {
public:
    std::vector<engine::Transform*> heads;
    engine::Transform* brush = nullptr;
    engine::Transform* ring = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    engine::Text* counter = nullptr;

    void Start() override;
    void Burst();
    void Spin();

private:
    engine::Sequence BounceHeads();
    void ShowCount();

    int m_bursts = 0;
};

} // namespace app
