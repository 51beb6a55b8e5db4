// Platform-neutral input: touches, mouse as one finger, axes, keys, back key.
#pragma once

namespace engine {

class Input {
public:
    Input();
    ~Input();
    // Turns the platform events queued since the last frame into this frame's state.
    void BeginFrame();
};

} // namespace engine
