#include "engine/ui/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : m_width(width), m_height(height), m_padding(padding) {}

std::optional<ShelfPacker::Position> ShelfPacker::Pack(int w, int h) {
    int pw = w + m_padding;
    int ph = h + m_padding;
    if (pw + m_padding > m_width)
        return std::nullopt;
    // The lowest shelf that is tall enough and has room, so short glyphs do not waste tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves)
        if (shelf.height >= ph && shelf.used + pw + m_padding <= m_width &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        int top = m_shelves.empty() ? m_padding : m_shelves.back().y + m_shelves.back().height;
        if (top + ph > m_height)
            return std::nullopt;
        m_shelves.push_back({top, ph, m_padding});
        best = &m_shelves.back();
    }
    Position at{best->used, best->y};
    best->used += pw;
    return at;
}

} // namespace engine
