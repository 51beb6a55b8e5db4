// A picture kept in memory that the UI renderer uploads as a texture when it draws with it.
//
// Rows run top to bottom: row 0 is the top of the picture, and texture coordinate v = 0 is that row.
// RGBA bitmaps hold premultiplied alpha (the UI blends premultiplied). Every change must be followed by
// MarkChanged() so the renderer uploads again; id() is unique for the process and never reused, so a
// renderer can cache its texture by it. Bitmaps are shared (std::shared_ptr) by the atlas or font that
// draws into them and by the sprites cut from them.
//
// A bitmap can be painted late: SetPainter stores a function that fills the pixels the first time they
// are read (data(), Row(), Resize()), so pictures that are never drawn (a headless run) cost nothing.
// The pixel memory itself (zeros) is only taken on that first read too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Bitmap {
public:
    enum class Format { Rgba8, Alpha8 };

    Bitmap(int width, int height, Format format);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Format format() const { return m_format; }
    int channels() const { return m_format == Format::Rgba8 ? 4 : 1; }
    uint8_t* data() {
        Paint();
        return m_pixels.data();
    }
    const uint8_t* data() const {
        Paint();
        return m_pixels.data();
    }
    uint8_t* Row(int y) {
        Paint();
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width * channels());
    }
    const uint8_t* Row(int y) const {
        Paint();
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width * channels());
    }

    // Fills the pixels on their first read (replaces a painter not yet run).
    void SetPainter(std::function<void(Bitmap&)> painter) { m_painter = std::move(painter); }
    bool HasPendingPainter() const { return static_cast<bool>(m_painter); }

    // Grows or shrinks the picture keeping the top-left content; new pixels are zero. Growing a picture
    // not read yet keeps its painter pending.
    void Resize(int width, int height);

    uint64_t id() const { return m_id; }
    uint64_t revision() const { return m_revision; }
    void MarkChanged() { ++m_revision; }

    // How the renderer samples it: mipmaps for pictures drawn much smaller than they are (icons).
    bool mipmaps = false;

private:
    // Runs the pending painter once; the pixels belong to a bitmap that is never itself const.
    void Paint() const {
        if (m_pixels.empty())
            Allocate();
        if (!m_painter)
            return;
        std::function<void(Bitmap&)> painter = std::move(m_painter);
        m_painter = nullptr;
        painter(const_cast<Bitmap&>(*this));
    }
    void Allocate() const;
    size_t byteCount() const {
        return static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(channels());
    }

    int m_width;
    int m_height;
    Format m_format;
    // Empty until the first read.
    mutable std::vector<uint8_t> m_pixels;
    uint64_t m_id;
    uint64_t m_revision = 1;
    mutable std::function<void(Bitmap&)> m_painter;
};

} // namespace engine
