// Builds the interface's recurring pieces in the game's look: big upper-case bold labels with a dark
// outline and a soft drop shadow, chunky rounded cards with a darker bottom edge, full-screen backdrops.
// Sizes and positions are canvas units (the 1080 x 1920 reference canvas); colours come from the palette
// below so every screen reads as one game.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class UIFactory {
public:
    // The palette: bright pastels over a dark ink for outlines.
    static constexpr unsigned kInk = 0x2A1F4A;
    static constexpr unsigned kGreen = 0x5BD84A;
    static constexpr unsigned kBlue = 0x4FA8F0;
    static constexpr unsigned kPink = 0xFF8FC7;
    static constexpr unsigned kYellow = 0xFFC93C;
    static constexpr unsigned kOrange = 0xFF9F43;
    static constexpr unsigned kRed = 0xFF5A5A;
    static constexpr unsigned kPurple = 0x8E6CFF;
    static constexpr unsigned kCream = 0xFFF4E0;
    static constexpr unsigned kSky = 0x7EC8FF;

    static engine::Color Ink(float alpha = 1.0f) { return engine::Color::FromHex(kInk, alpha); }

    // Player-visible text is upper case (ASCII letters; other bytes pass through).
    static std::string Upper(std::string_view text);

    // A root canvas for the game's portrait screens: the 1080 x 1920 reference area always fits the
    // window (a wide window shows the screens as a centred column, a taller phone gets more height).
    static engine::Canvas* RootCanvas(std::string name, int sortingOrder = 0);

    // An element pinned at `anchor` (also its pivot) at `position` with `size`.
    static engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent,
                                       engine::Vector2 anchor, engine::Vector2 position,
                                       engine::Vector2 size);
    // The same stretched over the whole parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::RectTransform* parent);
    static engine::Image* Image(const std::string& name, engine::RectTransform* parent,
                                engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                engine::Color color);
    // A full-screen plain colour (raycast target: it catches the touches under it).
    static engine::Image* Backdrop(const std::string& name, engine::RectTransform* parent,
                                   engine::Color color);
    // A rounded card with outline, darker bottom edge and a light top.
    static engine::Image* Card(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, engine::Color color);
    // An upper-case label filling `area`, outlined in ink. Not a raycast target.
    static engine::Text* Label(engine::RectTransform* area, std::string_view text, float size,
                               engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f},
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A label in its own rect.
    static engine::Text* Label(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, std::string_view text,
                               float fontSize, engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f});
};

} // namespace game
