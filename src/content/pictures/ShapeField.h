#pragma once
#include <algorithm>
#include <vector>

#include "content/pictures/Pictures.h"

namespace skew::pictures {

// A shape measured on the pixels of its picture: for every pixel centre the distance to the
// outline and which way the nearest stretch of outline faces. Every look paints from it: the
// coverage gives antialiased edges, the distance places rims and bevels, the facing lights the
// top-left edges and shades the bottom-right ones. The picture is centred on the shape's (0, 0)
// with a transparent border of kBorder pixels; a shape with a ShapeProblem measures as a small
// picture with nothing inside.
class ShapeField {
public:
    static constexpr int kBorder = 2;
    static constexpr float kBand = 12;  // pixels; distances beyond it read as the band

    struct Size {
        int width, height;
    };
    // The picture's size, without measuring the shape.
    static Size SizeOf(const Shape& shape);

    explicit ShapeField(const Shape& shape);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Pixels from the outline, positive inside, clamped to the band.
    float Distance(int x, int y) const { return m_distance[Index(x, y)]; }
    // +1 where the nearest outline faces the top-left light, -1 where it faces away.
    float Facing(int x, int y) const { return m_facing[Index(x, y)]; }
    float Coverage(int x, int y) const { return std::clamp(Distance(x, y) + 0.5f, 0.0f, 1.0f); }

    Vec2 ToPixels(Vec2 units) const { return m_origin + units * kPixelsPerUnit; }
    Vec2 ToUnits(int x, int y) const { return (Vec2(x + 0.5f, y + 0.5f) - m_origin) * (1 / kPixelsPerUnit); }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }
    void MeasureCircle(float radius);

    int m_width = 2 * kBorder;
    int m_height = 2 * kBorder;
    Vec2 m_origin{kBorder, kBorder};
    std::vector<float> m_distance;
    std::vector<float> m_facing;
};

// Measures a polygon (pixel coordinates, either winding, even-odd inside) on a width x height
// grid of pixel centres: distances positive inside and clamped to the band, and when facing is
// given, which way the nearest edge faces the top-left light. Only each edge's own strip of
// pixels is visited, so a large polygon costs little more than its area.
void MeasurePolygon(const std::vector<Vec2>& points, int width, int height, float band,
                    std::vector<float>& distance, std::vector<float>* facing);

}  // namespace skew::pictures
