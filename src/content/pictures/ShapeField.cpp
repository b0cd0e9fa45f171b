/*
 * Turns a shape into two values for each pixel of its picture: the signed distance to the outline,
 * clamped to a band, and how far the nearest stretch of outline faces the light. The constructor
 * settles size and origin first, because both measuring paths place their pixels by them, then
 * takes a circle by direct formula or hands an outline in pixel coordinates to MeasurePolygon.
 * That function works in two passes: unsigned distances around each edge, then signs from the
 * crossings of each row.
 */
#include "content/pictures/ShapeField.h"

#include <cmath>

#include "content/pictures/ShapeGeometry.h"

namespace skew::pictures {
namespace {

constexpr Vec2 kLight{-0.70710678f, 0.70710678f};  // towards the light, up and to the left

// Half the picture's size in whole pixels: the farthest reach of the shape from (0, 0), then
// the border.
int HalfSize(float lo, float hi) {
    const float reach = std::max(std::abs(lo), std::abs(hi)) * kPixelsPerUnit;
    // The 0.01 keeps rounding noise in the floats from adding a pixel: a reach of 50.004 gives 50,
    // not 51.
    return static_cast<int>(std::ceil(reach - 0.01f)) + ShapeField::kBorder;
}

}  // namespace

ShapeField::Size ShapeField::SizeOf(const Shape& shape) {
    // This must come before Bounds, since an infinite or huge extent could not be converted to a
    // whole number of pixels.
    if (!ShapeProblem(shape).empty()) return {2 * kBorder, 2 * kBorder};
    const Rect b = Bounds(shape);
    return {2 * HalfSize(b.x, b.x + b.width), 2 * HalfSize(b.y, b.y + b.height)};
}

ShapeField::ShapeField(const Shape& shape) {
    const bool paintable = ShapeProblem(shape).empty();
    if (paintable) {
        const Size size = SizeOf(shape);
        m_width = size.width;
        m_height = size.height;
        m_origin = {m_width / 2.0f, m_height / 2.0f};
    }
    // A shape with a problem stops after this fill, so its small default picture reads as outside
    // everywhere.
    m_distance.assign(static_cast<size_t>(m_width) * m_height, -kBand);
    m_facing.assign(m_distance.size(), 0);
    if (!paintable) return;
    if (shape.radius > 0) {
        MeasureCircle(shape.radius * kPixelsPerUnit);
        return;
    }
    std::vector<Vec2> points;
    for (Vec2 v : shape.outline) points.push_back(ToPixels(v));
    MeasurePolygon(points, m_width, m_height, kBand, m_distance, &m_facing);
}

void ShapeField::MeasureCircle(float radius) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const Vec2 off = Vec2(x + 0.5f, y + 0.5f) - m_origin;
            const float r = off.Length();
            m_distance[Index(x, y)] = std::clamp(radius - r, -kBand, kBand);
            // A pixel centre lying on the circle's centre has no outward direction, so it gets 0
            // instead of a division by zero.
            m_facing[Index(x, y)] = r > 1e-4f ? Dot(off, kLight) / r : 0;
        }
}

// Distances only matter within the band, so each edge visits the pixels of its own strip;
// inside or outside comes from the crossings of each pixel row.
void MeasurePolygon(const std::vector<Vec2>& points, int width, int height, float band,
                    std::vector<float>& distance, std::vector<float>* facing) {
    const size_t count = static_cast<size_t>(width) * height;
    // Distances start at the full band and stay unsigned until the rows are scanned, so pixels no
    // edge comes near keep the band.
    distance.assign(count, band);
    if (facing) facing->assign(count, 0);
    if (points.size() < 3) {
        for (float& d : distance) d = -band;
        return;
    }
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], ab = points[i] - a;
        const float length2 = Dot(ab, ab);
        // A repeated point makes an edge without length, which would divide by zero below; its
        // neighbours already cover that spot.
        if (length2 < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, a.x + ab.x) - band));
        const int x1 = std::min(width - 1, static_cast<int>(std::max(a.x, a.x + ab.x) + band));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, a.y + ab.y) - band));
        const int y1 = std::min(height - 1, static_cast<int>(std::max(a.y, a.y + ab.y) + band));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 c{x + 0.5f, y + 0.5f};
                const float t = std::clamp(Dot(c - a, ab) / length2, 0.0f, 1.0f);
                const Vec2 off = c - (a + ab * t);
                const float d2 = Dot(off, off);
                const size_t k = static_cast<size_t>(y) * width + x;
                // Comparing squares saves the root for pixels this edge does not improve; on a tie
                // the earlier edge keeps its facing.
                if (d2 >= distance[k] * distance[k]) continue;
                const float d = std::sqrt(d2);
                distance[k] = d;
                if (facing)
                    (*facing)[k] = d > 1e-4f ? Dot(off, kLight) / d : 0;  // outward for a pixel outside
            }
    }
    std::vector<float> crossings;
    for (int y = 0; y < height; ++y) {
        const float yc = y + 0.5f;
        crossings.clear();
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[i], b = points[j];
            // Counting only one end as on the row makes a corner shared by two edges count
            // properly, and skips level edges, whose division would be by zero.
            if ((a.y <= yc) != (b.y <= yc)) crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        float* row = &distance[static_cast<size_t>(y) * width];
        // The whole row becomes outside first, then the spans between paired crossings are flipped
        // back to inside.
        for (int x = 0; x < width; ++x) row[x] = -row[x];
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Picks the first pixel whose centre is at or past the crossing: crossings at 2.5 and
            // 5.5 fill pixels 2, 3 and 4, so spans that touch never flip a pixel twice.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5f)));
            const int to = std::min(width, static_cast<int>(std::ceil(crossings[k + 1] - 0.5f)));
            for (int x = from; x < to; ++x) {
                row[x] = -row[x];
                if (facing)
                    (*facing)[static_cast<size_t>(y) * width + x] *=
                        -1;  // inside, outward points at the edge
            }
        }
    }
}

}  // namespace skew::pictures
