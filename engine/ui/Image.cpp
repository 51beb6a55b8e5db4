/*
 * Turns an image's rect, sprite, colours and fill settings into triangles. PopulateMesh fits the
 * rect, collects the shared vertex values in a Style, and builds one or two layers, the dark
 * bottom band first and the face over it. Each layer is then emitted as a nine-part grid, as one
 * slightly enlarged rect, or as the convex pieces of a partial fill clipped to the layer.
 * MakeVertex stores the layer's centre offset and half size in every vertex, so a cut piece still
 * describes the whole rounded rect.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// A list of at most N items kept inline: building an image's geometry every frame must not touch the
// heap. Every use below has a small fixed bound.
template <typename T, size_t N>
class SmallList {
public:
    SmallList() = default;
    SmallList(std::initializer_list<T> items) {
        for (const T& item : items)
            push_back(item);
    }
    void push_back(const T& item) {
        // With asserts compiled out, an item beyond the capacity is dropped instead of written
        // past the array.
        assert(m_count < N && "SmallList: capacity exceeded");
        if (m_count < N)
            m_items[m_count++] = item;
    }
    size_t size() const { return m_count; }
    T& operator[](size_t i) { return m_items[i]; }
    const T& operator[](size_t i) const { return m_items[i]; }
    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + m_count; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_count; }

private:
    std::array<T, N> m_items{};
    size_t m_count = 0;
};

// A convex polygon: a rect or a triangle, clipped by the four sides of a rect (one more corner per side
// at most).
using Polygon = SmallList<Vector2, 8>;
// Convex pieces of a fill: one rect, or up to five triangles of a radial sweep.
using Pieces = SmallList<Polygon, 5>;

// Share of the face colour left in the bottom band when no band colour is set: 0.5 becomes 0.34,
// alpha is kept.
constexpr float kEdgeDarken = 0.68f;

// One rounded rectangle of the shape: the face, or the darker band under it.
struct Layer {
    Rect rect;
    Color bottom;
    Color top;
};

// Values that are the same for every vertex of one image; sprite is null when there is no texture
// to sample.
struct Style {
    float mode;
    float radius;
    float outline;
    float softness;
    std::array<uint8_t, 4> outlineColor;
    const Sprite* sprite;
};

Polygon RectPolygon(const Rect& r) {
    // Clockwise from the lower-left corner, with y up. Clipping and fanning rely on neighbours in
    // this list being joined by an edge.
    return {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
}

// Sutherland-Hodgman against the four sides of an axis-aligned rect; the input is convex.
Polygon ClipToRect(const Polygon& input, const Rect& r) {
    Polygon poly = input;
    // Clips by one side: corners inside are kept, and an edge that changes sides adds its crossing
    // point. When nothing is left the next pass has no corners to loop over, so its modulo by the
    // size is not reached.
    auto clip = [&poly](auto inside, auto cross) {
        Polygon out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vector2& a = poly[i];
            const Vector2& b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia)
                out.push_back(a);
            if (ia != ib)
                out.push_back(cross(a, b));
        }
        poly = out;
    };
    // Called only for an edge with one end on each side of x, so b.x - a.x is not zero.
    auto atX = [](const Vector2& a, const Vector2& b, float x) {
        float t = (x - a.x) / (b.x - a.x);
        return Vector2(x, a.y + (b.y - a.y) * t);
    };
    auto atY = [](const Vector2& a, const Vector2& b, float y) {
        float t = (y - a.y) / (b.y - a.y);
        return Vector2(a.x + (b.x - a.x) * t, y);
    };
    clip([&](const Vector2& p) { return p.x >= r.x; }, [&](auto& a, auto& b) { return atX(a, b, r.x); });
    clip([&](const Vector2& p) { return p.x <= r.xMax(); },
         [&](auto& a, auto& b) { return atX(a, b, r.xMax()); });
    clip([&](const Vector2& p) { return p.y >= r.y; }, [&](auto& a, auto& b) { return atY(a, b, r.y); });
    clip([&](const Vector2& p) { return p.y <= r.yMax(); },
         [&](auto& a, auto& b) { return atY(a, b, r.yMax()); });
    return poly;
}

UiVertex MakeVertex(const Vector2& p, const Vector2& uv, const Layer& layer, const Style& style) {
    UiVertex v;
    v.position = p;
    v.uv = uv;
    // Height within the layer picks the colour: in a layer from y 10 with height 40, a vertex at y
    // 20 blends a quarter of the way to top. Vertices in the margin outside the rect clamp to the
    // end colours.
    float t =
        layer.rect.height > 0.0f ? std::clamp((p.y - layer.rect.y) / layer.rect.height, 0.0f, 1.0f) : 0.0f;
    v.color = UiVertex::Pack(Color::Lerp(layer.bottom, layer.top, t));
    v.color2 = style.outlineColor;
    // Measured from the layer's rect, not from the piece being drawn, so the corners and the
    // outline stay in place when a fill cuts the shape.
    v.shape = {p - layer.rect.center(), layer.rect.size() * 0.5f};
    v.params = {style.mode, style.radius, style.outline, style.softness};
    return v;
}

// Convex polygon as a triangle fan; texture coordinates map `uvRect` onto the whole sprite.
void EmitPolygon(UiMesh& mesh, const Polygon& poly, const Layer& layer, const Style& style,
                 const Rect& uvRect) {
    if (poly.size() < 3)
        return;
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vector2& p : poly) {
        Vector2 uv(0.0f);
        if (style.sprite && uvRect.width > 0.0f && uvRect.height > 0.0f)
            uv = style.sprite->UvAt((p.x - uvRect.x) / uvRect.width, (p.y - uvRect.y) / uvRect.height);
        mesh.Add(MakeVertex(p, uv, layer, style));
    }
    // A fan from the first corner covers a convex polygon, n corners giving n - 2 triangles.
    for (uint32_t i = 1; i + 1 < poly.size(); ++i)
        mesh.AddTriangle(first, first + i, first + i + 1);
}

// Sixteen vertices on a 4 by 4 grid are shared by up to nine quads. The border cells keep their
// size while the middle ones stretch with the rect. The caller makes sure that style.sprite is not
// null.
void EmitSliced(UiMesh& mesh, const Layer& layer, const Style& style, float pixelsPerUnit) {
    const Sprite& sprite = *style.sprite;
    const Rect& r = layer.rect;
    Vector4 border = sprite.border / pixelsPerUnit; // left, bottom, right, top in canvas units
    // Borders wider than the rect shrink in proportion, as two halves meeting in the middle.
    float sx = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.0f;
    float sy = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.0f;
    float xs[4] = {r.x, r.x + border.x * sx, r.xMax() - border.z * sx, r.xMax()};
    float ys[4] = {r.y, r.y + border.y * sy, r.yMax() - border.w * sy, r.yMax()};
    Vector2 size = sprite.size();
    // Texture fractions use the unscaled border, so a shrunken border still shows its whole strip
    // of the sprite.
    float us[4] = {0.0f, sprite.border.x / size.x, 1.0f - sprite.border.z / size.x, 1.0f};
    float vs[4] = {0.0f, sprite.border.y / size.y, 1.0f - sprite.border.w / size.y, 1.0f};
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            mesh.Add(MakeVertex({xs[i], ys[j]}, sprite.UvAt(us[i], vs[j]), layer, style));
    auto at = [first](int i, int j) { return first + static_cast<uint32_t>(j * 4 + i); };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                mesh.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

Vector2 OriginDirection(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Left:
        return {-1.0f, 0.0f};
    case Image::FillOrigin::Right:
        return {1.0f, 0.0f};
    case Image::FillOrigin::Bottom:
        return {0.0f, -1.0f};
    case Image::FillOrigin::Top:
        break;
    }
    return {0.0f, 1.0f};
}

// The filled part of `r` as convex pieces: a rect for linear fills, triangles around the centre for
// radial ones.
Pieces RadialPieces(const Rect& r, float amount, Image::FillOrigin origin, bool clockwise) {
    Vector2 c = r.center();
    Vector2 half = r.size() * 0.5f;
    Vector2 start = OriginDirection(origin);
    float sweep = amount * 2.0f * math::kPi;
    // Positive angles turn counter-clockwise with y up, so a clockwise sweep negates them.
    float sign = clockwise ? -1.0f : 1.0f;
    auto direction = [&](float angle) {
        float a = sign * angle;
        return Vector2(start.x * std::cos(a) - start.y * std::sin(a),
                       start.x * std::sin(a) + start.y * std::cos(a));
    };
    // Stretches the direction until it meets the nearer pair of sides. The huge value stands for a
    // side that is parallel to the direction and cannot be met.
    auto onBorder = [&](const Vector2& d) {
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Angle of a corner measured from the start direction in the sweep's sense, 0..2pi.
    auto angleOf = [&](const Vector2& p) {
        Vector2 d = p - c;
        float cross = start.x * d.y - start.y * d.x;
        float dot = start.x * d.x + start.y * d.y;
        float a = std::atan2(sign * cross, dot);
        // atan2 answers in -pi to pi; moving the negative half up by a full turn makes the angles
        // grow steadily along the sweep.
        return a < 0.0f ? a + 2.0f * math::kPi : a;
    };
    // The start, the corners passed, the end.
    SmallList<std::pair<float, Vector2>, 6> rim;
    rim.push_back({0.0f, onBorder(start)});
    for (const Vector2& corner : RectPolygon(r)) {
        float a = angleOf(corner);
        // Strict comparisons leave out a corner that falls exactly on the start or the end, which
        // are added separately.
        if (a > 0.0f && a < sweep)
            rim.push_back({a, corner});
    }
    rim.push_back({sweep, onBorder(direction(sweep))});
    // By angle; an insertion sort for at most six entries.
    for (size_t i = 1; i < rim.size(); ++i)
        for (size_t j = i; j > 0 && rim[j].first < rim[j - 1].first; --j)
            std::swap(rim[j], rim[j - 1]);
    Pieces pieces;
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        if (rim[i + 1].first > rim[i].first)
            pieces.push_back({c, rim[i].second, rim[i + 1].second});
    return pieces;
}

} // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_sprite = std::move(sprite);
    // The preferred size comes from the sprite, so layouts that use it have to run again.
    Canvas::SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Written as a negation so that NaN is refused along with zero and negative values; the
    // previous multiplier then stays and later divisions remain valid.
    if (!(multiplier > 0.0f)) {
        Log::Warning("Image '{}': pixels-per-unit multiplier must be positive (got {})", gameObject().name(),
                     multiplier);
        return;
    }
    m_pixelsPerUnit = multiplier;
}

// Returned without the tint, which PopulateMesh multiplies in.
Color Image::bottomEdgeColor() const {
    if (m_bottomEdgeColor)
        return *m_bottomEdgeColor;
    return {color().r * kEdgeDarken, color().g * kEdgeDarken, color().b * kEdgeDarken, color().a};
}

UiTextureRef Image::mainTexture() const {
    return m_sprite && m_sprite->texture ? UiTextureRef{m_sprite->texture.get(), 0} : UiTextureRef{};
}

float Image::preferredWidth() const {
    // A sprite 128 pixels wide with a multiplier of 2 asks for 64 canvas units.
    return m_sprite ? m_sprite->size().x / m_pixelsPerUnit : 0.0f;
}
float Image::preferredHeight() const {
    return m_sprite ? m_sprite->size().y / m_pixelsPerUnit : 0.0f;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    Rect r = rectTransform().rect();
    // Leaves the mesh untouched, and keeps a zero height out of the aspect division below.
    if (r.IsEmpty())
        return;
    const Sprite* sprite = m_sprite && m_sprite->texture ? m_sprite.get() : nullptr;
    if (m_preserveAspect && sprite && m_type != Type::Sliced && sprite->size().y > 0.0f) {
        float aspect = sprite->size().x / sprite->size().y;
        // Fits the largest rect of the sprite's shape and centres it: a 200 by 100 sprite in a 100
        // by 100 rect has aspect 2 and becomes 100 by 50.
        Vector2 size = r.width / r.height > aspect ? Vector2(r.height * aspect, r.height)
                                                   : Vector2(r.width, r.width / aspect);
        Vector2 c = r.center();
        r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }

    Color face = EffectiveColor();
    Color highlight = face;
    // Moves each channel part of the way to white: 0.4 with a highlight of 0.5 becomes 0.7. Alpha
    // stays the same.
    highlight.r += (1.0f - face.r) * m_topHighlight;
    highlight.g += (1.0f - face.g) * m_topHighlight;
    highlight.b += (1.0f - face.b) * m_topHighlight;
    Style style{
        sprite ? UiVertex::kModeTexture : UiVertex::kModeColor,
        std::min(m_cornerRadius, std::min(r.width, r.height) * 0.5f),
        m_outlineWidth,
        m_softness,
        UiVertex::Pack({m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a * tint().a}),
        sprite};

    SmallList<Layer, 2> layers;
    // The band is the full rect drawn first; the face starts m_bottomEdge higher and covers the
    // rest. A band as tall as the rect would leave no face, so it is ignored.
    if (m_bottomEdge > 0.0f && m_bottomEdge < r.height) {
        Color edge = bottomEdgeColor();
        edge = {edge.r * tint().r, edge.g * tint().g, edge.b * tint().b, edge.a * tint().a};
        layers.push_back({r, edge, edge});
        layers.push_back({{r.x, r.y + m_bottomEdge, r.width, r.height - m_bottomEdge}, face, highlight});
    } else {
        layers.push_back({r, face, highlight});
    }

    // A sliced image without a sprite or a border falls through to the plain rect below.
    bool sliced = m_type == Type::Sliced && sprite && sprite->border != Vector4(0.0f);
    Pieces pieces;
    if (!sliced) {
        if (m_type != Type::Filled || m_fillAmount >= 1.0f) {
            pieces.push_back(RectPolygon(r));
        } else if (m_fillAmount > 0.0f) {
            if (m_fillMethod == FillMethod::Radial360) {
                pieces = RadialPieces(r, m_fillAmount, m_fillOrigin, m_fillClockwise);
            } else if (m_fillMethod == FillMethod::Horizontal) {
                // At 0.25 a rect 200 wide fills 50 units, taken from the right edge when that is
                // the origin and from the left otherwise.
                float w = r.width * m_fillAmount;
                float x = m_fillOrigin == FillOrigin::Right ? r.xMax() - w : r.x;
                pieces.push_back(RectPolygon({x, r.y, w, r.height}));
            } else {
                float h = r.height * m_fillAmount;
                float y = m_fillOrigin == FillOrigin::Top ? r.yMax() - h : r.y;
                pieces.push_back(RectPolygon({r.x, y, r.width, h}));
            }
        }
    }

    // A whole rounded shape gets a little room outside its rect, so the shader can smooth its outer edge.
    bool shaped = style.radius > 0.0f || style.outline > 0.0f || style.softness > 0.0f;
    bool whole = m_type != Type::Filled || m_fillAmount >= 1.0f;
    // A partial fill gets no margin, since enlarging it would draw past the cut.
    float margin = shaped && whole ? 2.0f + style.softness : 0.0f;
    for (const Layer& layer : layers) {
        if (sliced) {
            EmitSliced(mesh, layer, style, m_pixelsPerUnit);
            continue;
        }
        // The sprite is mapped onto the layer's own rect, so with a band the face shows all of it
        // in its reduced height.
        Rect uvRect = layers.size() > 1 ? layer.rect : r;
        if (margin > 0.0f) {
            Rect grown(layer.rect.x - margin, layer.rect.y - margin, layer.rect.width + 2.0f * margin,
                       layer.rect.height + 2.0f * margin);
            EmitPolygon(mesh, RectPolygon(grown), layer, style, uvRect);
            continue;
        }
        for (const Polygon& piece : pieces)
            EmitPolygon(mesh, layer.rect == r ? piece : ClipToRect(piece, layer.rect), layer, style, uvRect);
    }
}

} // namespace engine
