/*
 * Turns a screen size into a canvas scale by comparing it with the reference resolution. Changing
 * a setting marks the layout dirty, so the new scale takes effect when the canvases are next laid
 * out.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(const Vector2& pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    // ScaleFactorFor divides by both components and relies on them being positive.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::Warning("CanvasScaler: reference resolution {}x{} must be positive; kept {}x{}", pixels.x,
                     pixels.y, m_referenceResolution.x, m_referenceResolution.y);
        return;
    }
    m_referenceResolution = pixels;
    Canvas::SetLayoutDirty();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_mode = mode;
    Canvas::SetLayoutDirty();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    Canvas::SetLayoutDirty();
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    if (!(screen.x > 0.0f && screen.y > 0.0f))
        return 1.0f;
    float rx = screen.x / m_referenceResolution.x;
    float ry = screen.y / m_referenceResolution.y;
    switch (m_mode) {
    case ScreenMatchMode::Expand:
        return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
        return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space treats doubling and halving as equal steps: ratios 2 and 1 with match
    // 0.5 give logs 1 and 0, a blend of 0.5 and a scale of about 1.41.
    float logWidth = std::log2(rx);
    float logHeight = std::log2(ry);
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

} // namespace engine
