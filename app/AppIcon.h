// The game's application icon, drawn from shapes like the interface's icons: a toothbrush with a swirl of
// toothpaste over a sky-blue rounded tile. The window shows it at start; the install step writes it as
// the PNG the desktop entry names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class AppIcon {
public:
    // Straight (not premultiplied) RGBA, `pixels` square, rows top to bottom.
    static std::vector<uint8_t> Draw(int pixels);
    // Writes the icon as a PNG; false with a message when the file cannot be written.
    static bool WritePng(const std::string& path, int pixels, std::string& error);
};

} // namespace app
