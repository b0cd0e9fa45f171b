/*
 * Draws antialiased shapes and pixel text into a rectangle of one or several textures at once,
 * with an ink that carries a colour for each layer. The constructor checks the rectangle and keeps
 * pointers to the texture bytes. Discs, rings and lines describe themselves as a signed distance
 * and share Cover, whereas polygons measure their distances in advance and text fills whole cells.
 * All of them end in Blend. Coordinates are canvas pixels with y growing upwards.
 */
#include "content/pictures/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/pictures/ShapeGeometry.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

// The pixel font: five columns by seven rows, top row first.
const char* const* Glyph(char c) {
    // The tables are static, so the returned pointer stays valid; a character without a table
    // gives null, which the caller must check.
    static const char* const kOne[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
    static const char* const kT[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    static const char* const kG[] = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
    switch (c) {
        case '1':
            return kOne;
        case 'T':
            return kT;
        case 'G':
            return kG;
        default:
            return nullptr;
    }
}

// Covers the pixels of the box [lo, hi] by how far inside each centre lies (signedDistance
// gives pixels, positive inside), one pixel or `feather` pixels of ramp at the edge.
template <class SignedDistance>
void Cover(Canvas& canvas, Vec2 lo, Vec2 hi, const Ink& ink, float feather, SignedDistance&& signedDistance) {
    // Limits the box to the canvas. A box wholly outside ends up with its upper bound below its
    // lower one, and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(hi.y)));
    const float perFeather = 1 / feather;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (canvas.IsClippedAway(x, y)) continue;
            // Measured at the pixel's centre. With a feather of 1 the ramp runs from -0.5 to 0.5,
            // with 4 from -2 to 2, and the edge itself gets half coverage. The feather must be
            // above zero because it is divided by.
            const float coverage =
                std::clamp(signedDistance(Vec2(x + 0.5f, y + 0.5f)) * perFeather + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) canvas.Blend(x, y, ink, coverage);
        }
}

}  // namespace

Canvas::Canvas(std::span<Texture* const> layers, int x, int y, int width, int height) {
    const bool fits =
        !layers.empty() && static_cast<int>(layers.size()) <= Ink::kMaxLayers && width > 0 && height > 0 &&
        x >= 0 && y >= 0 && std::all_of(layers.begin(), layers.end(), [&](Texture* t) {
            // The null test comes first, so a null first layer fails before its size is read. The
            // upper bound is inclusive: at x = 1000 a texture 1024 wide takes a width of 24 but
            // not 25.
            return t && t->Width() == layers[0]->Width() && t->Height() == layers[0]->Height() &&
                   x + width <= t->Width() && y + height <= t->Height();
        });
    if (!fits) {
        Log("Canvas: " + std::to_string(layers.size()) + " layers of " + std::to_string(width) + " x " +
            std::to_string(height) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
            ") do not fit their textures");
        // Leaves the members at their defaults, without any texture bytes attached.
        return;
    }
    m_width = width;
    m_height = height;
    m_layers = static_cast<int>(layers.size());
    // The bytes are not copied, so the textures must outlive the canvas.
    for (int layer = 0; layer < m_layers; ++layer) m_bytes[layer] = layers[layer]->MutableBytes();
    m_stride = layers[0]->Width();
    m_left = x;
    // Texture row of the canvas's bottom line, counted from the other end: for a height of 256, y
    // = 10 gives row 245.
    m_top = layers[0]->Height() - 1 - y;
}

// The temporary array lasts until the delegated constructor returns, which is enough because that
// one keeps the byte pointers and not the span.
Canvas::Canvas(Texture& texture)
    : Canvas(std::span<Texture* const>(std::array{&texture}), 0, 0, texture.Width(), texture.Height()) {}

// Null removes the clip. A field of the wrong size is logged and the former clip stays. Only the
// pointer is stored, so the field must live as long as it is in use.
void Canvas::Clip(const ShapeField* field) {
    if (field && (field->Width() != m_width || field->Height() != m_height)) {
        Log("Canvas::Clip: field of " + std::to_string(field->Width()) + " x " +
            std::to_string(field->Height()) + " does not fit a canvas of " + std::to_string(m_width) + " x " +
            std::to_string(m_height));
        return;
    }
    m_clip = field;
}

void Canvas::Disc(Vec2 centre, float radius, const Ink& ink, float feather) {
    const Vec2 reach{radius + feather, radius + feather};
    Cover(*this, centre - reach, centre + reach, ink, feather,
          [&](Vec2 p) { return radius - (p - centre).Length(); });
}

// The radius runs along the middle of the band: radius 10 and width 4 cover from 8 to 12.
void Canvas::Ring(Vec2 centre, float radius, float width, const Ink& ink) {
    const Vec2 reach{radius + width, radius + width};
    Cover(*this, centre - reach, centre + reach, ink, 1,
          [&](Vec2 p) { return width / 2 - std::abs((p - centre).Length() - radius); });
}

// Distance to the segment rounds the ends, which reach half the width past both points.
void Canvas::Line(Vec2 from, Vec2 to, float width, const Ink& ink) {
    const Vec2 reach{width, width};
    const Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)},
        hi{std::max(from.x, to.x), std::max(from.y, to.y)};
    Cover(*this, lo - reach, hi + reach, ink, 1,
          [&](Vec2 p) { return width / 2 - SegmentDistance(p, from, to); });
}

void Canvas::Polygon(const std::vector<Vec2>& points, const Ink& ink) { Polygon(points, ink, ink, 0); }

// Measured over its own box with MeasurePolygon, so large outlines cost little more than their area.
void Canvas::Polygon(const std::vector<Vec2>& points, const Ink& ink, const Ink& edge, float edgeWidth) {
    if (points.size() < 3) return;
    const Rect b = Bounds(Shape{points});
    const float reach = edgeWidth + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y - reach)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(b.x + b.width + reach)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(b.y + b.height + reach)));
    if (x1 < x0 || y1 < y0) return;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<Vec2> local;
    // Shifted so that the box's corner becomes the origin, matching the distance array, which is
    // indexed from 0 in rows of w.
    for (Vec2 p : points) local.push_back(p - Vec2(static_cast<float>(x0), static_cast<float>(y0)));
    std::vector<float> distance;
    MeasurePolygon(local, w, h, reach + 1, distance, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = distance[static_cast<size_t>(y) * w + x];
            if (d <= -edgeWidth - 0.5f || IsClippedAway(x0 + x, y0 + y)) continue;
            // The edge ink also goes beneath the fill, so the fill's soft border blends into the
            // edge and not into the background. With an edge of 1.5, d = 0 gets full edge and half
            // fill, and d = -1.5 half edge and no fill.
            if (edgeWidth > 0) Blend(x0 + x, y0 + y, edge, std::clamp(d + edgeWidth + 0.5f, 0.0f, 1.0f));
            Blend(x0 + x, y0 + y, ink, std::clamp(d + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::Text(std::string_view text, Vec2 centre, int cell, const Ink& ink) {
    // Each character takes five columns and a gap, with no gap after the last: three characters
    // make 17 columns.
    const int columns = static_cast<int>(text.size()) * 6 - 1;
    const int left = static_cast<int>(std::lround(centre.x - columns * cell / 2.0f));
    // Upper bound of the text, itself not painted: the first glyph row fills the cell just below
    // it. Rounding keeps the cells on whole pixels.
    const int top = static_cast<int>(std::lround(centre.y + 7 * cell / 2.0f));
    for (size_t i = 0; i < text.size(); ++i) {
        const char* const* glyph = Glyph(text[i]);
        if (!glyph) {
            Log(std::string("Canvas::Text: no glyph for '") + text[i] + "'");
            // The position comes from the index, so a missing glyph leaves a blank of normal
            // width.
            continue;
        }
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                if (glyph[row][column] != '#') continue;
                const int x0 = left + (static_cast<int>(i) * 6 + column) * cell, y0 = top - (row + 1) * cell;
                for (int y = std::max(0, y0); y < std::min(m_height, y0 + cell); ++y)
                    for (int x = std::max(0, x0); x < std::min(m_width, x0 + cell); ++x) Blend(x, y, ink);
            }
    }
}

}  // namespace skew::pictures
