// Shared setup for the interface tests: a runtime, a fixed screen size and helpers that build elements
// the way the game's screens do.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

#include <gtest/gtest.h>
#include <string>

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() { SetScreen(540, 960); }
    ~UiTest() override {
        Canvas::ClearScreenSizeOverride();
        SafeAreaFitter::ClearSafeArea();
    }

    void SetScreen(int width, int height) {
        Canvas::SetScreenSizeOverride({static_cast<float>(width), static_cast<float>(height)});
    }

    Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        return Canvas::Create(name, sortingOrder);
    }

    // An element pinned at `anchor` (also its pivot), at `position` with `size`, in canvas units.
    static RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 anchor,
                                   Vector2 position, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->Place(anchor, position, size);
        return rt;
    }

    static Image* MakeImage(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size, Color color = {1, 1, 1, 1}) {
        RectTransform* rt = MakeRect(name, parent, anchor, position, size);
        Image* image = rt->gameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    static RectTransform& Root(Canvas* canvas) { return canvas->rectTransform(); }

    Runtime runtime;
};

// Rect comparison with a tolerance, in the units of the rects.
inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected,
                                           float tolerance = 0.01f) {
    auto near = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
           << "), expected (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << ")";
}

} // namespace engine::testing
