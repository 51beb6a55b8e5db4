#include "engine/ui/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextBitmapId{1};
}

Bitmap::Bitmap(int width, int height, Format format)
    : m_width(width), m_height(height), m_format(format), m_id(g_nextBitmapId++) {
    assert(width > 0 && height > 0 && "a bitmap needs a positive size");
}

void Bitmap::Allocate() const {
    m_pixels.assign(byteCount(), 0);
}

void Bitmap::Resize(int width, int height) {
    assert(width > 0 && height > 0 && "a bitmap needs a positive size");
    if (m_pixels.empty() && (!m_painter || (width >= m_width && height >= m_height))) {
        // Nothing read or painted yet: the zeros come at the new size on the first read, and a pending
        // painter paints into the grown picture then (growing keeps every place it paints).
        m_width = width;
        m_height = height;
        MarkChanged();
        return;
    }
    std::vector<uint8_t> next(
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels()), 0);
    size_t copyBytes = static_cast<size_t>(std::min(width, m_width) * channels());
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::memcpy(next.data() + static_cast<size_t>(y) * static_cast<size_t>(width * channels()), Row(y),
                    copyBytes);
    m_pixels = std::move(next);
    m_width = width;
    m_height = height;
    MarkChanged();
}

} // namespace engine
