/*
 * Answers geometric questions about a shape in its own units: whether it can be painted, its
 * bounds, signed distances, a brick grid and places for marks. A positive radius makes the shape a
 * circle and its outline is then ignored by the measures; otherwise the outline is a closed
 * polygon whose last point joins the first. DeepestPoint and EdgePoints propose candidates and let
 * SignedDistance judge them, so concave outlines need no special case.
 */
#include "content/pictures/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "content/pictures/Noise.h"

namespace skew::pictures {
namespace {

constexpr float kBrick = 0.5f;
constexpr float kMaxHalfExtent = 10;  // units: a picture of 2000 pixels and its border fits a sheet

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Positive for an anticlockwise outline, negative for a clockwise one; EdgePoints relies on the
// sign to tell which side is inward.
float SignedArea(const std::vector<Vec2>& outline) {
    float area = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        area += Cross(outline[j], outline[i]);
    return area / 2;
}

float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = Dot(ab, ab);
    // Clamping t holds the foot of the perpendicular on the segment, and a segment without length
    // is measured as a point.
    const float t = length2 > 0 ? std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0;
    const Vec2 off = p - (a + ab * t);
    return Dot(off, off);
}

// Distance to the polygon's edge, positive inside (even-odd).
float PolygonDistance(const std::vector<Vec2>& polygon, Vec2 p) {
    if (polygon.size() < 3) return -1e9f;
    float nearest2 = 1e18f;
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // Casts a ray to the right and toggles at each edge it crosses; the first test also rules
        // out level edges before the division.
        if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
        nearest2 = std::min(nearest2, SegmentDistance2(p, a, b));
    }
    return inside ? std::sqrt(nearest2) : -std::sqrt(nearest2);
}

// At least one brick, so BrickGridOf never divides by zero.
int BricksAcross(float length) { return std::max(1, static_cast<int>(std::lround(length / kBrick))); }

}  // namespace

std::string ShapeProblem(const Shape& shape) {
    if (shape.radius > 0) {
        if (!std::isfinite(shape.radius) || shape.radius > kMaxHalfExtent)
            return "circle radius out of range";
        return {};
    }
    // The checks build on each other: Bounds needs points to work on, and its minimums and
    // maximums mean nothing with a NaN among them.
    if (shape.outline.size() < 3) return "shape has neither a radius nor an outline of three points";
    for (Vec2 v : shape.outline)
        if (!Finite(v)) return "outline point is not finite";
    const Rect b = Bounds(shape);
    // Measures the reach from (0, 0), not the size, because the picture is centred there: a small
    // shape far off centre is refused too.
    if (std::max({-b.x, -b.y, b.x + b.width, b.y + b.height}) > kMaxHalfExtent)
        return "shape reaches farther than " + std::to_string(static_cast<int>(kMaxHalfExtent)) + " units";
    if (std::abs(SignedArea(shape.outline)) < 1e-6f) return "outline encloses no area";
    return {};
}

Rect Bounds(const Shape& shape) {
    if (shape.radius > 0) return {-shape.radius, -shape.radius, 2 * shape.radius, 2 * shape.radius};
    if (shape.outline.empty()) return {};
    Vec2 lo = shape.outline[0], hi = lo;
    for (Vec2 v : shape.outline) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(SegmentDistance2(p, a, b)); }

float SignedDistance(const Shape& shape, Vec2 p) {
    if (shape.radius > 0) return shape.radius - p.Length();
    return PolygonDistance(shape.outline, p);
}

BrickGrid BrickGridOf(const Shape& shape) {
    const Rect b = Bounds(shape);
    BrickGrid grid;
    grid.columns = BricksAcross(b.width);
    grid.rows = BricksAcross(b.height);
    grid.origin = {b.x, b.y};
    // Bricks stretch to fill the bounds exactly: a length of 1.97 gives 3.94, rounded to 4 bricks
    // of 0.4925 each.
    grid.cell = {b.width / grid.columns, b.height / grid.rows};
    return grid;
}

// The bounds' centre can lie on or outside a concave outline. For an L of three unit cells it
// falls on the inner corner at depth 0, and the brick centre diagonally beside that corner wins
// with about 0.35.
Vec2 DeepestPoint(const Shape& shape) {
    const Rect b = Bounds(shape);
    Vec2 best{b.x + b.width / 2, b.y + b.height / 2};
    float depth = SignedDistance(shape, best);
    const BrickGrid grid = BrickGridOf(shape);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const Vec2 c = grid.Centre(column, row);
            const float d = SignedDistance(shape, c);
            // The small margin keeps the earlier point when depths are equal but for rounding, so
            // the choice stays steady on symmetric shapes.
            if (d > depth + 1e-4f) {
                best = c;
                depth = d;
            }
        }
    return best;
}

std::vector<Vec2> EdgePoints(const Shape& shape, float inset, float spacing) {
    std::vector<Vec2> candidates;
    if (shape.radius > 0) {
        const float r = shape.radius - inset;
        if (r <= 0) return {};
        // Spacing must be above zero. With radius 1, inset 0.2 and spacing 0.5 this is 10.05, so
        // 10 points, starting at the top.
        const int count = std::max(3, static_cast<int>(std::lround(2 * kPi * r / spacing)));
        for (int k = 0; k < count; ++k) {
            const float angle = kPi / 2 + 2 * kPi * k / count;
            candidates.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
    } else if (shape.outline.size() >= 3) {
        const std::vector<Vec2>& outline = shape.outline;
        const float turn =
            SignedArea(outline) > 0 ? 1.0f : -1.0f;  // inward is to the left when anticlockwise
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            const float length = (b - a).Length();
            if (length < 1e-4f) continue;
            const Vec2 along = (b - a) / length, inward = Vec2{-along.y, along.x} * turn;
            const float usable = length - 2 * inset;
            // An edge of length 2 with inset 0.2 and spacing 0.5 has 1.6 usable, so 3 gaps and 4
            // points from 0.2 to 1.8. An edge too short for both insets offers only its middle.
            const int gaps = usable > 0 ? std::max(1, static_cast<int>(std::lround(usable / spacing))) : 0;
            for (int k = 0; k <= gaps; ++k) {
                const float t = gaps > 0 ? inset + usable * k / gaps : length / 2;
                candidates.push_back(a + along * t + inward * inset);
            }
        }
    }
    std::vector<Vec2> points;
    for (Vec2 c : candidates) {
        // Moving in from one edge can come too near another in a narrow part, or leave the shape;
        // the quarter of slack forgives slight shortfalls.
        if (SignedDistance(shape, c) < inset * 0.75f) continue;
        // Earlier points win. At a square corner both edges propose the same point, and this drops
        // the second.
        const bool crowded = std::any_of(points.begin(), points.end(),
                                         [&](Vec2 p) { return (p - c).Length() < spacing * 0.6f; });
        if (!crowded) points.push_back(c);
    }
    return points;
}

uint32_t ShapeSeed(const Shape& shape) {
    uint32_t seed = Hash(static_cast<uint32_t>(std::lround(shape.radius * 1000)));
    // Each point is folded into the seed so far, to a thousandth of a unit, so the order of the
    // points matters as well as their positions.
    for (Vec2 v : shape.outline)
        seed = Hash(seed, static_cast<uint32_t>(std::lround(v.x * 1000)),
                    static_cast<uint32_t>(std::lround(v.y * 1000)));
    return seed;
}

}  // namespace skew::pictures
