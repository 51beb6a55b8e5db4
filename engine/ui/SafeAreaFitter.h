// Fits its element to the screen's safe area (the part not covered by notches and rounded corners) by
// setting its anchors. The safe area is given in screen pixels (origin bottom-left) with SetSafeArea and
// is the whole screen until then. The element must be a direct child of a root canvas (which covers the
// screen); its offsets are zeroed. Applied by the canvas layout pass.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class SafeAreaFitter final : public Component {
public:
    static void SetSafeArea(const Rect& pixels);
    static void ClearSafeArea();
    // The safe area now: the one set, clipped to the screen, or the whole screen.
    static Rect SafeArea();

    void Apply();
};

} // namespace engine
