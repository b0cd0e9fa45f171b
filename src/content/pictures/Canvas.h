#pragma once
#include <algorithm>
#include <memory>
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

// A picture being painted in one or more colourings at once (the layers; the brick sheets paint
// a layer per game, so shapes and marks are measured once): premultiplied RGBA floats, pixel
// (0, 0) at the bottom-left as in a texture. Marks are antialiased from the distance of each
// pixel centre to their edge and composited over what is there; while a clip is set nothing
// lands outside the clip's shape.
class Canvas {
public:
    Canvas(int width, int height, int layers = 1);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Layers() const { return m_layers; }

    // Marks stay inside this shape until the clip is cleared with nullptr. Its field must have
    // the canvas's size.
    void Clip(const ShapeField* field);
    bool IsClippedAway(int x, int y) const { return m_clip && m_clip->Distance(x, y) <= -0.5f; }

    Color Get(int x, int y, int layer = 0) const;  // straight alpha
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
    // Composites colourAt(pixel centre) over every pixel.
    template <class ColourAt>
    void Shade(ColourAt&& colourAt);

    // Writes a layer into the texture with its bottom-left at texture pixel (x, y).
    void StoreInto(Texture& texture, int x, int y, int layer = 0) const;
    std::shared_ptr<Texture> ToTexture() const;

private:
    size_t Index(int x, int y, int layer) const {
        return ((static_cast<size_t>(layer) * m_height + y) * m_width + x) * 4;
    }

    int m_width;
    int m_height;
    int m_layers;
    std::vector<float> m_pixels;  // premultiplied RGBA, layer after layer
    const ShapeField* m_clip = nullptr;
};

inline void Canvas::Set(int x, int y, int layer, Color color) {
    float* p = &m_pixels[Index(x, y, layer)];
    p[0] = color.r * color.a;
    p[1] = color.g * color.a;
    p[2] = color.b * color.a;
    p[3] = color.a;
}

inline void Canvas::Blend(int x, int y, const Ink& ink, float coverage) {
    if (m_clip) coverage *= m_clip->Coverage(x, y);
    for (int layer = 0; layer < m_layers; ++layer) {
        const Color color = ink[layer];
        const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
        if (a <= 0) continue;
        float* p = &m_pixels[Index(x, y, layer)];
        p[0] = color.r * a + p[0] * (1 - a);
        p[1] = color.g * a + p[1] * (1 - a);
        p[2] = color.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
}

template <class ColourAt>
void Canvas::Shade(ColourAt&& colourAt) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) Blend(x, y, colourAt(Vec2(x + 0.5f, y + 0.5f)));
}

}  // namespace skew::pictures
