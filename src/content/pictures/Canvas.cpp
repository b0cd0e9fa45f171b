#include "content/pictures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/ShapeGeometry.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

// The pixel font: five columns by seven rows, top row first.
const char* const* Glyph(char c) {
    static const char* const kOne[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
    static const char* const kT[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    static const char* const kG[] = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
    switch (c) {
        case '1': return kOne;
        case 'T': return kT;
        case 'G': return kG;
        default: return nullptr;
    }
}

// Covers the pixels of the box [lo, hi] by how far inside each centre lies (signedDistance
// gives pixels, positive inside), one pixel or `feather` pixels of ramp at the edge.
template <class SignedDistance>
void Cover(Canvas& canvas, Vec2 lo, Vec2 hi, const Ink& ink, float feather, SignedDistance&& signedDistance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (canvas.IsClippedAway(x, y)) continue;
            const float coverage = std::clamp(signedDistance(Vec2(x + 0.5f, y + 0.5f)) / feather + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) canvas.Blend(x, y, ink, coverage);
        }
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

Canvas::Canvas(int width, int height, int layers)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_layers(std::clamp(layers, 1, Ink::kMaxLayers)) {
    if (layers != m_layers) Log("Canvas: " + std::to_string(layers) + " layers, using " + std::to_string(m_layers));
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4 * m_layers, 0);
}

void Canvas::Clip(const ShapeField* field) {
    if (field && (field->Width() != m_width || field->Height() != m_height)) {
        Log("Canvas::Clip: field of " + std::to_string(field->Width()) + " x " + std::to_string(field->Height()) +
            " does not fit a canvas of " + std::to_string(m_width) + " x " + std::to_string(m_height));
        return;
    }
    m_clip = field;
}

Color Canvas::Get(int x, int y, int layer) const {
    const float* p = &m_pixels[Index(x, y, layer)];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Disc(Vec2 centre, float radius, const Ink& ink, float feather) {
    const Vec2 reach{radius + feather, radius + feather};
    Cover(*this, centre - reach, centre + reach, ink, feather,
          [&](Vec2 p) { return radius - (p - centre).Length(); });
}

void Canvas::Ring(Vec2 centre, float radius, float width, const Ink& ink) {
    const Vec2 reach{radius + width, radius + width};
    Cover(*this, centre - reach, centre + reach, ink, 1,
          [&](Vec2 p) { return width / 2 - std::abs((p - centre).Length() - radius); });
}

void Canvas::Line(Vec2 from, Vec2 to, float width, const Ink& ink) {
    const Vec2 reach{width, width};
    const Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)}, hi{std::max(from.x, to.x), std::max(from.y, to.y)};
    Cover(*this, lo - reach, hi + reach, ink, 1, [&](Vec2 p) { return width / 2 - SegmentDistance(p, from, to); });
}

void Canvas::Polygon(const std::vector<Vec2>& points, const Ink& ink) {
    if (points.size() < 3) return;
    const Rect b = Bounds(Shape{points});
    Cover(*this, {b.x - 1, b.y - 1}, {b.x + b.width + 1, b.y + b.height + 1}, ink, 1,
          [&](Vec2 p) { return SignedDistance(points, p); });
}

void Canvas::Polygon(const std::vector<Vec2>& points, const Ink& ink, const Ink& edge, float edgeWidth) {
    if (points.size() < 3) return;
    const Rect b = Bounds(Shape{points});
    const float reach = edgeWidth + 1;
    const int x0 = std::max(0, static_cast<int>(b.x - reach)), y0 = std::max(0, static_cast<int>(b.y - reach));
    const int x1 = std::min(m_width - 1, static_cast<int>(b.x + b.width + reach));
    const int y1 = std::min(m_height - 1, static_cast<int>(b.y + b.height + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (IsClippedAway(x, y)) continue;
            const float d = SignedDistance(points, Vec2(x + 0.5f, y + 0.5f));
            if (d <= -edgeWidth - 0.5f) continue;
            Blend(x, y, edge, std::clamp(d + edgeWidth + 0.5f, 0.0f, 1.0f));
            Blend(x, y, ink, std::clamp(d + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::Text(std::string_view text, Vec2 centre, int cell, const Ink& ink) {
    const int columns = static_cast<int>(text.size()) * 6 - 1;
    const int left = static_cast<int>(std::lround(centre.x - columns * cell / 2.0f));
    const int top = static_cast<int>(std::lround(centre.y + 7 * cell / 2.0f));
    for (size_t i = 0; i < text.size(); ++i) {
        const char* const* glyph = Glyph(text[i]);
        if (!glyph) {
            Log(std::string("Canvas::Text: no glyph for '") + text[i] + "'");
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

void Canvas::StoreInto(Texture& texture, int x, int y, int layer) const {
    if (x < 0 || y < 0 || x + m_width > texture.Width() || y + m_height > texture.Height()) {
        Log("Canvas::StoreInto: " + std::to_string(m_width) + " x " + std::to_string(m_height) + " at (" +
            std::to_string(x) + ", " + std::to_string(y) + ") does not fit the texture");
        return;
    }
    uint8_t* bytes = texture.MutableBytes();
    for (int row = 0; row < m_height; ++row) {
        uint8_t* out = bytes + (static_cast<size_t>(texture.Height() - 1 - (y + row)) * texture.Width() + x) * 4;
        const float* in = &m_pixels[Index(0, row, std::clamp(layer, 0, m_layers - 1))];
        for (int column = 0; column < m_width; ++column, in += 4, out += 4) {
            const float a = std::min(in[3], 1.0f);
            if (a < 0.5f / 255) {
                std::fill(out, out + 4, uint8_t{0});
                continue;
            }
            const float unpremultiply = 1 / a;
            out[0] = ToByte(in[0] * unpremultiply);
            out[1] = ToByte(in[1] * unpremultiply);
            out[2] = ToByte(in[2] * unpremultiply);
            out[3] = ToByte(a);
        }
    }
}

std::shared_ptr<Texture> Canvas::ToTexture() const {
    auto texture = Texture::Create(m_width, m_height);
    StoreInto(*texture, 0, 0);
    return texture;
}

}  // namespace skew::pictures
