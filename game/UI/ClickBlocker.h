// The full-screen click blocker of a screen: an invisible element over the whole screen, in front of
// everything else on it, that catches every touch while active. Screens act on their buttons only while
// their blocker is not active (CanClick) and raise it before any action that takes several steps.
#pragma once

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class ClickBlocker {
public:
    // Builds the blocker (inactive) as the last child of `screen`, named "BlockClick".
    static engine::GameObject* Create(engine::RectTransform& screen);
    // Keeps the blocker in front of the screen's other children, then (de)activates it.
    static void SetActive(engine::GameObject* blocker, bool active);
};

} // namespace game
