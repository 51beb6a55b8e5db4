// Packs rectangles into a bitmap row by row ("shelves"): good enough for glyphs and icons, which are
// added one at a time and never removed. Positions are pixels from the top-left corner.
#pragma once

#include <optional>
#include <vector>

namespace engine {

class ShelfPacker {
public:
    struct Position {
        int x;
        int y;
    };

    ShelfPacker(int width, int height, int padding);

    // A free spot for a w x h box (plus padding), or nothing when the area is full.
    std::optional<Position> Pack(int w, int h);
    // More room below (after the bitmap grew).
    void SetHeight(int height) { m_height = height; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    int m_width;
    int m_height;
    int m_padding;
    std::vector<Shelf> m_shelves;
};

} // namespace engine
