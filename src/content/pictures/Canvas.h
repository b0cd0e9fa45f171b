#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace skew {
class Texture;
}

namespace skew::pictures {

class ShapeField;

// A picture being painted: premultiplied RGBA floats, pixel (0, 0) at the bottom-left as in a
// texture. Marks are antialiased from the distance of each pixel centre to their edge and
// composited over what is there; while a clip is set nothing lands outside the clip's shape.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Marks stay inside this shape until the clip is cleared with nullptr. Its field must have
    // the canvas's size.
    void Clip(const ShapeField* field);
    void Clear();

    Color Get(int x, int y) const;        // straight alpha
    void Set(int x, int y, Color color);  // replaces the pixel; straight alpha
    void Blend(int x, int y, Color color, float coverage = 1);

    // A feather above 1 pixel softens the edge into a glow.
    void Disc(Vec2 centre, float radius, Color color, float feather = 1);
    void Ring(Vec2 centre, float radius, float width, Color color);
    void Line(Vec2 from, Vec2 to, float width, Color color);
    void Polygon(const std::vector<Vec2>& points, Color color);
    // Text in a small pixel font ("1", "T", "G"), every font pixel a block of cell x cell.
    void Text(std::string_view text, Vec2 centre, int cell, Color color);
    // Composites colourAt(pixel centre) over every pixel.
    template <class ColourAt>
    void Shade(ColourAt&& colourAt);

    // Writes the canvas into the texture with its bottom-left at texture pixel (x, y).
    void StoreInto(Texture& texture, int x, int y) const;
    std::shared_ptr<Texture> ToTexture() const;

private:
    size_t Index(int x, int y) const { return (static_cast<size_t>(y) * m_width + x) * 4; }

    int m_width;
    int m_height;
    std::vector<float> m_pixels;  // premultiplied RGBA
    const ShapeField* m_clip = nullptr;
};

template <class ColourAt>
void Canvas::Shade(ColourAt&& colourAt) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) Blend(x, y, colourAt(Vec2(x + 0.5f, y + 0.5f)));
}

}  // namespace skew::pictures
