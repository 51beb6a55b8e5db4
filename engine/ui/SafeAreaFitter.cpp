/*
 * Keeps one safe area shared by all fitters and turns it into anchor fractions for an element.
 * Setting or clearing it only marks the layout dirty; the anchors change when Apply runs.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace engine {

namespace {
std::optional<Rect> g_safeArea;
}

void SafeAreaFitter::SetSafeArea(const Rect& pixels) {
    g_safeArea = pixels;
    Canvas::SetLayoutDirty();
}

void SafeAreaFitter::ClearSafeArea() {
    g_safeArea.reset();
    Canvas::SetLayoutDirty();
}

Rect SafeAreaFitter::SafeArea() {
    Vector2 screen = Canvas::ScreenSize();
    Rect full(0.0f, 0.0f, screen.x, screen.y);
    return g_safeArea ? g_safeArea->Intersect(full) : full;
}

void SafeAreaFitter::Apply() {
    Vector2 screen = Canvas::ScreenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f))
        return;
    Rect area = SafeArea();
    RectTransform& rt = RectTransform::Of(gameObject());
    // On a 1000 x 2000 screen, an area from y = 100 to 1900 gives vertical anchors 0.05 and 0.95.
    // SetAnchors and SetSizeDelta mark the layout dirty, so unchanged values are not written
    // again.
    Vector2 min = area.min() / screen, max = area.max() / screen;
    if (rt.anchorMin() != min || rt.anchorMax() != max)
        rt.SetAnchors(min, max);
    if (rt.sizeDelta() != Vector2(0.0f))
        rt.SetSizeDelta(Vector2(0.0f));
    if (rt.anchoredPosition() != Vector2(0.0f))
        rt.SetAnchoredPosition(Vector2(0.0f));
}

} // namespace engine
