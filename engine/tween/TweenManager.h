// Runs every live tween once per frame (scaled or unscaled time).
#pragma once

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    void Update(float deltaTime, float unscaledDeltaTime);
};

} // namespace engine
