// The engine showcase: scene 0 until the game's own scenes take over. A pastel lane with cartoon heads,
// a toothbrush, a spinning ring and sparkles, a title, a counter and two buttons that react to the
// mouse, touch or Space.
#pragma once

namespace engine {
class Runtime;
}

namespace app {

class ShowcaseScene {
public:
    static void Register(engine::Runtime& runtime);
    static void Build();
};

} // namespace app
