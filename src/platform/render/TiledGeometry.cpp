/*
 * Splits triangles whose texture coordinates run past 0..1 into pieces that each lie in one
 * repeat. Cut resets the output arrays and hands over one triangle at a time; each is clipped
 * against every grid cell its coordinates span, and the surviving polygon is pushed as a fan.
 * Position, coordinate and colour are interpolated together, so the pieces join up to the same
 * picture. Callers can ask NeedsCut first and skip the work when nothing leaves 0..1.
 */
#include "platform/render/TiledGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace skew {

// What a clip has to interpolate at a new corner, kept together so that all three use the same
// fraction.
struct TiledGeometry::Corner {
    Vec2 position;
    Vec2 uv;
    Color color;
};

namespace {

// Texture coordinates within this of a whole number count as on it, so a quad spanning
// exactly 0..1 is not cut into slivers by rounding.
constexpr float kCellSlack = 1e-4f;
// Beyond this many repeats a triangle is drawn clamped: cutting it would swamp the frame.
constexpr float kMaxCellsPerTriangle = 4096;

template <class T>
T Mix(T a, T b, float t) {
    return a + (b - a) * t;
}

Color MixColor(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

float UvAxis(Vec2 uv, int axis) { return axis == 0 ? uv.x : uv.y; }

// An empty span gives a box of zero size at the origin, which NeedsCut reports as needing no cut.
void Bounds(std::span<const Vec2> uvs, Vec2& low, Vec2& high) {
    low = high = uvs.empty() ? Vec2{} : uvs[0];
    for (Vec2 uv : uvs) {
        low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
        high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
    }
}

}  // namespace

bool TiledGeometry::NeedsCut(std::span<const Vec2> uvs) {
    Vec2 low, high;
    Bounds(uvs, low, high);
    // A coordinate of 1.00005 is within the slack and passes uncut, while 1.01 asks for a cut.
    // Coordinates that pass may therefore still lie slightly outside 0..1.
    return low.x < -kCellSlack || low.y < -kCellSlack || high.x > 1 + kCellSlack || high.y > 1 + kCellSlack;
}

Vec2 TiledGeometry::InCell(Vec2 uv, Vec2 cell) {
    return {std::clamp(uv.x - cell.x, 0.0f, 1.0f), std::clamp(uv.y - cell.y, 0.0f, 1.0f)};
}

void TiledGeometry::Cut(std::span<const Vec2> positionsIn, std::span<const Vec2> uvsIn,
                        std::span<const Color> colorsIn, std::span<const uint32_t> indicesIn) {
    // The inputs must not be views of these arrays, which are emptied before the inputs are read.
    positions.clear();
    uvs.clear();
    indices.clear();
    const bool perVertexColor = colorsIn.size() > 1;
    // No colour or a single shared one is copied as it is. With more, the array starts empty and
    // Push adds one per output corner, as cutting changes the number of corners.
    colors.assign(colorsIn.begin(), colorsIn.begin() + (perVertexColor ? 0 : colorsIn.size()));
    auto corner = [&](uint32_t i) {
        return Corner{positionsIn[i], uvsIn[i], perVertexColor ? colorsIn[i] : Color{}};
    };
    // One or two indices left over at the end are ignored.
    for (size_t t = 0; t + 2 < indicesIn.size(); t += 3)
        CutTriangle({corner(indicesIn[t]), corner(indicesIn[t + 1]), corner(indicesIn[t + 2])},
                    perVertexColor);
}

void TiledGeometry::Push(const Corner& corner, Vec2 cell, bool perVertexColor) {
    positions.push_back(corner.position);
    uvs.push_back(InCell(corner.uv, cell));
    if (perVertexColor) colors.push_back(corner.color);
}

void TiledGeometry::CutTriangle(const Corner (&corners)[3], bool perVertexColor) {
    const Vec2 triangleUvs[3] = {corners[0].uv, corners[1].uv, corners[2].uv};
    Vec2 low, high;
    Bounds(triangleUvs, low, high);
    // The slack works inwards at both ends: 0.99995 to 2 gives the single column 1, while 0 to 2.5
    // gives columns 0, 1 and 2. The max keeps one column when all three corners share a
    // coordinate, as floor and ceil would then leave none.
    const float firstU = std::floor(low.x + kCellSlack),
                lastU = std::max(firstU + 1, std::ceil(high.x - kCellSlack));
    const float firstV = std::floor(low.y + kCellSlack),
                lastV = std::max(firstV + 1, std::ceil(high.y - kCellSlack));
    // Counts cells of the bounding box, not just those the triangle touches: 64 x 64 is still cut,
    // 65 x 64 is not.
    if ((lastU - firstU) * (lastV - firstV) > kMaxCellsPerTriangle) {
        Log("TiledGeometry: texture repeats " + std::to_string(lastU - firstU) + " x " +
            std::to_string(lastV - firstV) + " times in one triangle; drawn without repeating");
        for (const Corner& c : corners) {
            // Taken before Push, which appends the corner this index refers to.
            const uint32_t at = static_cast<uint32_t>(positions.size());
            Push(c, {}, perVertexColor);
            indices.push_back(at);
        }
        return;
    }

    // Each cell of the repeat grid gets the part of the triangle inside it (a convex polygon
    // of at most 7 corners), fanned into triangles that share its corners.
    for (float cu = firstU; cu < lastU; ++cu) {
        for (float cv = firstV; cv < lastV; ++cv) {
            // Each of the four clips adds at most one corner to a convex polygon, so 3 corners
            // grow to at most 7 and fit.
            Corner a[8], b[8];
            int count = 3;
            std::copy(std::begin(corners), std::end(corners), a);
            const struct {
                int axis;
                float bound;
                float side;  // +1 keeps uv >= bound, -1 keeps uv <= bound
            } edges[4] = {{0, cu, 1}, {0, cu + 1, -1}, {1, cv, 1}, {1, cv + 1, -1}};
            // Clips against one side of the cell at a time, each pass working on what the previous
            // one left.
            for (const auto& edge : edges) {
                int out = 0;
                for (int i = 0; i < count; ++i) {
                    const Corner& p = a[i];
                    const Corner& q = a[(i + 1) % count];
                    // Signed distance from the side, zero or more meaning inside; corners exactly
                    // on the line count as inside for both neighbouring cells.
                    const float dp = edge.side * (UvAxis(p.uv, edge.axis) - edge.bound);
                    const float dq = edge.side * (UvAxis(q.uv, edge.axis) - edge.bound);
                    if (dp >= 0) b[out++] = p;
                    if ((dp >= 0) != (dq >= 0)) {
                        // Where the edge crosses the line: distances 0.5 and -1.5 give t = 0.25.
                        // Exactly one end is negative here, so the divisor cannot be zero.
                        const float t = dp / (dp - dq);
                        b[out++] = {Mix(p.position, q.position, t), Mix(p.uv, q.uv, t),
                                    MixColor(p.color, q.color, t)};
                    }
                }
                count = out;
                std::copy(b, b + count, a);
                if (count < 3) break;
            }
            if (count < 3) continue;
            const uint32_t first = static_cast<uint32_t>(positions.size());
            for (int i = 0; i < count; ++i) Push(a[i], {cu, cv}, perVertexColor);
            // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), each offset by first. This
            // relies on the clipping keeping the corners in order around the polygon.
            for (int i = 1; i + 1 < count; ++i)
                indices.insert(indices.end(), {first, first + static_cast<uint32_t>(i),
                                               first + static_cast<uint32_t>(i) + 1});
        }
    }
}

}  // namespace skew
