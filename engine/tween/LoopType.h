// How a looping tween or tween sequence plays each loop after the first.
#pragma once

namespace engine {

enum class LoopType {
    // Every loop plays from the start value to the end value again.
    Restart,
    // Loops alternate there and back: odd loops play from the end value back to the start value.
    Yoyo,
    // Every loop starts where the previous one ended and moves by the same change again
    // (sequences treat this as Restart).
    Incremental,
};

} // namespace engine
