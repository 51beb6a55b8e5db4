// Builds the frames every screen shares, in the game's look, so screens read top to bottom as the player
// sees them: a screen root, a title ribbon, a round back button, and for popups a dimmed backdrop with
// a rounded box and a close button; then the ways on (a continue button, a button on a box's edge) and
// the pictures of a screen. Canvas units on the 1080 x 1920 reference canvas.
//
// A screen still to be built is its frame (Panel, or Screen + PopupBox), a picture with a line on what
// will come, and its way back or on; the real screen keeps the frame and the way back.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Icon.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class MoveFadeElement;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PushButton;

class ScreenBuilder {
public:
    // The root of a screen named `name` under `layer`: the window's safe area, so nothing of the screen
    // sits under a notch or a rounded corner (backdrops reach past it to the window's edges).
    static engine::RectTransform* Screen(engine::RectTransform& layer, const std::string& name);
    // A full-screen coloured background with a soft light top.
    static engine::Image* Background(engine::RectTransform& screen, unsigned color);
    // A ribbon with the title (upper case) near the top of `parent`.
    static engine::Text* Title(engine::RectTransform& parent, std::string_view title, unsigned color,
                               float y = -230.0f, float width = 860.0f);
    // The frame of a full-screen panel: its root (Screen), the background and the title ribbon.
    static engine::RectTransform* Panel(engine::RectTransform& layer, const std::string& name,
                                        unsigned background, std::string_view title, unsigned titleColor);
    // A round button with an arrow, top-left of the screen.
    static PushButton* BackButton(engine::RectTransform& screen, const std::string& name);
    // A full-screen container under `screen` that slides off by `hiddenOffset` and fades (on unscaled
    // time); its move-and-fade wrapper is appended to `containers`.
    static engine::RectTransform* SlidingContainer(const std::string& name, engine::RectTransform* screen,
                                                   engine::Vector2 hiddenOffset,
                                                   std::vector<engine::MoveFadeElement*>& containers);
    // A dimmed backdrop that catches every touch and a rounded box in the middle; returns the box.
    static engine::RectTransform* PopupBox(engine::RectTransform& screen, std::string_view title,
                                           unsigned titleColor, engine::Vector2 size);
    // A round cross button at the top-right corner of a popup box.
    static PushButton* CloseButton(engine::RectTransform& box, const std::string& name);

    // The big bouncing CONTINUE button near the bottom of a panel.
    static PushButton* ContinueButton(engine::RectTransform& screen, const std::string& name);
    // A button standing on the bottom edge of a popup box, `x` from its middle.
    static PushButton* BoxButton(engine::RectTransform& box, const std::string& name, std::string_view label,
                                 unsigned color, float x = 0.0f, float width = 520.0f);

    // Soft white rays of `size` canvas units, turning slowly, to put behind a reward (create it before
    // the reward so it draws underneath).
    static engine::Image* SpinningRays(engine::RectTransform& parent, engine::Vector2 position, float size,
                                       engine::Color color);
    // A big icon on a soft light disc: the picture at the heart of a screen.
    static engine::Image* Emblem(engine::RectTransform& parent, engine::Icon icon, engine::Vector2 position,
                                 float size, engine::Color disc = {1.0f, 1.0f, 1.0f, 0.55f});
    // A row of `count` icons (stars, gems), centred at `position`.
    static void IconRow(engine::RectTransform& parent, engine::Icon icon, int count, engine::Vector2 position,
                        float size);
    // Three cards in a fan across the middle of the screen, each showing `icon`.
    static void Cards(engine::RectTransform& screen, engine::Icon icon);
    // A short line of text in a box or on a screen.
    static engine::Text* Line(engine::RectTransform& parent, std::string_view text, float y, float size,
                              unsigned color);
};

} // namespace game
