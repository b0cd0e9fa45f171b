#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "content/pictures/ShapeField.h"
#include "platform/Math.h"

namespace skew {
class Texture;
}

namespace skew::pictures {

// A colour for every layer of a canvas: one mark in each game's colours.
class Ink {
public:
    static constexpr int kMaxLayers = 3;

    Ink(Color colour) { std::fill(m_colours, m_colours + kMaxLayers, colour); }  // every layer alike
    template <class ColourOfLayer>
    static Ink PerLayer(ColourOfLayer&& colourOfLayer) {
        Ink ink({0, 0, 0, 0});
        for (int layer = 0; layer < kMaxLayers; ++layer) ink.m_colours[layer] = colourOfLayer(layer);
        return ink;
    }

    Color operator[](int layer) const { return m_colours[layer]; }
    // The ink with every layer's colour changed alike.
    template <class Change>
    Ink Map(Change&& change) const {
        return PerLayer([&](int layer) { return change(m_colours[layer]); });
    }

private:
    Color m_colours[kMaxLayers];
};

// A picture being painted straight into a rectangle of one or more textures at once, the
// layers: the brick sheets paint a layer for each game, so shapes and marks are measured once.
// Pixel (0, 0) is the rectangle's bottom-left. Marks are antialiased from the distance of each
// pixel centre to their edge and composited over what is there; while a clip is set nothing
// lands outside the clip's shape.
class Canvas {
public:
    // The textures must be alike in size and hold the rectangle; pixels outside it are never
    // touched. A bad rectangle or too many layers logs a line and gives an empty canvas.
    Canvas(std::span<Texture* const> layers, int x, int y, int width, int height);
    explicit Canvas(Texture& texture);  // the whole texture, one layer
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Layers() const { return m_layers; }

    // Marks stay inside this shape until the clip is cleared with nullptr. Its field must have
    // the canvas's size.
    void Clip(const ShapeField* field);
    bool IsClippedAway(int x, int y) const { return m_clip && m_clip->Distance(x, y) <= -0.5f; }

    void Set(int x, int y, int layer, Color color);  // replaces the pixel; straight alpha
    void Blend(int x, int y, const Ink& ink, float coverage = 1);

    // A feather above 1 pixel softens the edge into a glow.
    void Disc(Vec2 centre, float radius, const Ink& ink, float feather = 1);
    void Ring(Vec2 centre, float radius, float width, const Ink& ink);
    void Line(Vec2 from, Vec2 to, float width, const Ink& ink);
    void Polygon(const std::vector<Vec2>& points, const Ink& ink);
    // The polygon with an edge of edgeWidth pixels around its outside, in one pass.
    void Polygon(const std::vector<Vec2>& points, const Ink& ink, const Ink& edge, float edgeWidth);
    // Text in a small pixel font ("1", "T", "G"), every font pixel a block of cell x cell.
    void Text(std::string_view text, Vec2 centre, int cell, const Ink& ink);
    // Composites colourAt(pixel centre) over every pixel, or over those of the box [lo, hi].
    template <class ColourAt>
    void Shade(ColourAt&& colourAt) {
        Shade({0, 0}, {static_cast<float>(m_width), static_cast<float>(m_height)}, colourAt);
    }
    template <class ColourAt>
    void Shade(Vec2 lo, Vec2 hi, ColourAt&& colourAt);

private:
    uint8_t* Pixel(int x, int y, int layer) const {
        return m_bytes[layer] + (static_cast<size_t>(m_top - y) * m_stride + m_left + x) * 4;
    }

    int m_width = 0;
    int m_height = 0;
    int m_layers = 0;
    uint8_t* m_bytes[Ink::kMaxLayers] = {};
    int m_stride = 0;  // pixels a texture row
    int m_left = 0;    // texture column of the canvas's x = 0
    int m_top = 0;     // texture byte row of the canvas's y = 0 (rows run top first)
    const ShapeField* m_clip = nullptr;
};

inline uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

inline void Canvas::Set(int x, int y, int layer, Color color) {
    uint8_t* p = Pixel(x, y, layer);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

inline void Canvas::Blend(int x, int y, const Ink& ink, float coverage) {
    if (m_clip) coverage *= m_clip->Coverage(x, y);
    for (int layer = 0; layer < m_layers; ++layer) {
        const Color src = ink[layer];
        const float a = std::clamp(src.a * coverage, 0.0f, 1.0f);
        if (a <= 0) continue;
        uint8_t* p = Pixel(x, y, layer);
        if (p[3] == 255) {  // the common case, over an opaque pixel
            const float keep = (1 - a) * (1 / 255.0f);
            p[0] = ToByte(src.r * a + p[0] * keep);
            p[1] = ToByte(src.g * a + p[1] * keep);
            p[2] = ToByte(src.b * a + p[2] * keep);
            continue;
        }
        const float below = p[3] * (1 / 255.0f) * (1 - a), out = a + below;  // straight alpha over
        const float k = 1 / (255 * out);
        p[0] = ToByte((src.r * a * 255 + p[0] * below) * k);
        p[1] = ToByte((src.g * a * 255 + p[1] * below) * k);
        p[2] = ToByte((src.b * a * 255 + p[2] * below) * k);
        p[3] = ToByte(out);
    }
}

template <class ColourAt>
void Canvas::Shade(Vec2 lo, Vec2 hi, ColourAt&& colourAt) {
    const int x0 = std::max(0, static_cast<int>(lo.x)), y0 = std::max(0, static_cast<int>(lo.y));
    const int x1 = std::min(m_width, static_cast<int>(hi.x) + 1),
              y1 = std::min(m_height, static_cast<int>(hi.y) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, colourAt(Vec2(x + 0.5f, y + 0.5f)));
}

}  // namespace skew::pictures
