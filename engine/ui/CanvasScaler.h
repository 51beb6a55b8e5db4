// How a root canvas scales with the screen. The canvas is laid out in canvas units for a reference
// resolution (1080 x 1920, portrait) and scaled so the layout keeps its shape on any window:
//   MatchWidthOrHeight  scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match): match 0 follows the
//                       width, 1 the height, 0.5 (the default) splits the difference in log space
//   Expand              the smaller of the two ratios: the whole reference area always fits on screen
//   Shrink              the larger of the two: the reference area always fills the screen
// A 540 x 960 window gives scale 0.5 and a 1080 x 1920 canvas; a 1920 x 1080 window with match 0.5 gives
// scale 1 and a 1920 x 1080 canvas.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    const Vector2& referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& pixels);
    ScreenMatchMode screenMatchMode() const { return m_mode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vector2& screen) const;

private:
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_mode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.5f;
};

} // namespace engine
