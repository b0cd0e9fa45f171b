/*
 * Cuts an outline into convex polygons by cleaning it, clipping it into triangles and gluing
 * neighbours back together. DecomposeConvex derives the tolerances from the outline's size and
 * runs the steps in that order. Until the end, pieces are lists of indices into the cleaned
 * points, so a shared edge is found by equal numbers and not by comparing floats. The steps after
 * Clean rely on its counter-clockwise order, in which a positive turn marks a convex corner.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace skew {
namespace {

using Piece = std::vector<int>;  // indices into the cleaned outline, counter-clockwise

// Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) adds up to 8 and gives 4; the same corners
// in clockwise order give -4.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) twice += Cross(points[i], points[(i + 1) % points.size()]);
    return twice / 2;
}

// Positive for a left turn: (0,0), (1,0), (1,1) gives 1.
float TurnAt(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Near-zero turn relative to the edge lengths, which also catches zero-width spikes.
bool Collinear(Vec2 a, Vec2 b, Vec2 c, float tolerance) {
    // Both sides are a length times a length, so the test scales with the shape. Two edges of
    // length 10 and a tolerance of 0.001 allow a turn of up to 0.02.
    return std::fabs(TurnAt(a, b, c)) <= tolerance * ((b - a).Length() + (c - b).Length());
}

bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Needs a, b, c counter-clockwise. A point exactly on an edge counts as inside.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Drops repeated and collinear points and orders the rest counter-clockwise.
std::vector<Vec2> Clean(const std::vector<Vec2>& outline, float tolerance) {
    std::vector<Vec2> points;
    for (Vec2 p : outline)
        if (points.empty() || (p - points.back()).Length() > tolerance) points.push_back(p);
    while (points.size() > 1 && (points.front() - points.back()).Length() <= tolerance) points.pop_back();
    // Removing a point gives its neighbours a new turn, and the erase makes the loop skip the
    // point that moves into its place, so passes repeat until one removes nothing.
    for (bool removed = true; removed && points.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const size_t n = points.size();
            if (Collinear(points[(i + n - 1) % n], points[i], points[(i + 1) % n], tolerance)) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    if (points.size() < 3) return {};
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
    return points;
}

std::vector<Piece> Triangulate(const std::vector<Vec2>& p, float tolerance) {
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<Piece> triangles;
    size_t start = 0;
    while (ring.size() >= 3) {
        const size_t n = ring.size();
        auto corner = [&](size_t i) {
            return std::array<int, 3>{ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]};
        };
        long ear = -1;
        for (size_t k = 0; k < n && ear < 0; ++k) {
            const size_t i = (start + k) % n;
            const std::array<int, 3> abc = corner(i);
            const int a = abc[0], b = abc[1], c = abc[2];  // plain names: lambdas may capture them
            // A reflex or flat corner cannot be an ear.
            if (TurnAt(p[a], p[b], p[c]) <= 0) continue;
            // Structured bindings are captured by name only from C++20 compilers that allow it.
            const bool blocked = std::any_of(ring.begin(), ring.end(), [&, a = a, b = b, c = c](int w) {
                if (w == a || w == b || w == c) return false;
                // An outline that touches itself has different indices at the same place; such
                // twins of a or c must not block the ear.
                if ((p[w] - p[a]).Length() <= tolerance || (p[w] - p[c]).Length() <= tolerance) return false;
                return InsideOrOnTriangle(p[w], p[a], p[b], p[c]);
            });
            if (!blocked) ear = static_cast<long>(i);
        }
        if (ear < 0) {
            // No clean ear: what remains has no area, or the outline crosses itself. Clip the
            // sharpest convex corner so a bad outline still ends in pieces.
            float best = 0;
            for (size_t i = 0; i < n; ++i) {
                const auto [a, b, c] = corner(i);
                if (const float turn = TurnAt(p[a], p[b], p[c]); turn > best) {
                    best = turn;
                    ear = static_cast<long>(i);
                }
            }
            // Only left turns beat the starting zero, so with none left the loop stops and keeps
            // the triangles found so far.
            if (ear < 0) break;
        }
        const auto [a, b, c] = corner(static_cast<size_t>(ear));
        triangles.push_back({a, b, c});
        ring.erase(ring.begin() + ear);
        // After the erase this index holds the corner that followed the ear, so the search moves
        // on round the ring instead of fanning out from one corner. The remainder wraps it when
        // the ear was last.
        start = static_cast<size_t>(ear) % ring.size();
    }
    return triangles;
}

// The union of two pieces sharing an edge, when it is convex and small enough.
bool TryMerge(const Piece& first, const Piece& second, const std::vector<Vec2>& p, size_t maxVertices,
              float tolerance, Piece& merged) {
    const size_t n = first.size(), m = second.size();
    for (size_t k = 0; k < n; ++k) {
        const int u = first[k], v = first[(k + 1) % n];
        for (size_t l = 0; l < m; ++l) {
            // Both pieces run counter-clockwise, so they pass their shared edge in opposite
            // directions. For {3,0,1} and {3,1,2} the edge is 1 to 3 in the first and 3 to 1 in
            // the second, and the union becomes {3,0,1,2}.
            if (second[l] != v || second[(l + 1) % m] != u) continue;
            merged.clear();
            for (size_t i = 1; i <= n; ++i) merged.push_back(first[(k + i) % n]);  // v .. u
            for (size_t i = 2; i < m; ++i) merged.push_back(second[(l + i) % m]);  // after u, before v
            // The union can straighten the corners at the ends of the shared edge. They go before
            // the size check, so they do not count against maxVertices.
            for (size_t i = 0; i < merged.size() && merged.size() > 3;) {
                const size_t s = merged.size();
                if (Collinear(p[merged[(i + s - 1) % s]], p[merged[i]], p[merged[(i + 1) % s]], tolerance))
                    merged.erase(merged.begin() + static_cast<long>(i));
                else
                    ++i;
            }
            if (merged.size() > maxVertices) return false;
            for (size_t i = 0; i < merged.size(); ++i) {
                const size_t s = merged.size();
                if (TurnAt(p[merged[(i + s - 1) % s]], p[merged[i]], p[merged[(i + 1) % s]]) <= 0)
                    return false;
            }
            return true;
        }
    }
    return false;
}

void MergeNeighbours(std::vector<Piece>& pieces, const std::vector<Vec2>& p, size_t maxVertices,
                     float tolerance) {
    Piece merged;
    // Scans again from the start after each merge, because the grown piece may now fit one that
    // was refused before. Every merge removes a piece, so this ends; the result depends on the
    // order and need not be the fewest pieces.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < pieces.size() && !changed; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !changed; ++j) {
                if (!TryMerge(pieces[i], pieces[j], p, maxVertices, tolerance, merged)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<long>(j));
                changed = true;
            }
        }
    }
}

// Twice the area over the longest edge is a triangle's height on that edge: area 0.5 and edge 10
// give 0.1. Multiplying instead of dividing copes with a longest edge of zero.
bool IsSliver(const std::vector<Vec2>& piece, float minThickness) {
    float longest = 0;
    for (size_t i = 0; i < piece.size(); ++i)
        longest = std::max(longest, (piece[(i + 1) % piece.size()] - piece[i]).Length());
    return 2 * SignedArea(piece) <= minThickness * longest;
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
    if (outline.size() < 3) return {};
    Vec2 low = outline.front(), high = outline.front();
    for (Vec2 p : outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Tolerances scale with the outline so that tiny and huge shapes split alike.
    const float extent = (high - low).Length();
    // An outline with a diagonal of 100 gets a tolerance of 0.001, a least area of 0.1 and a least
    // piece thickness of 0.01.
    const float tolerance = extent * 1e-5f;
    const std::vector<Vec2> points = Clean(outline, tolerance);
    if (points.empty() || SignedArea(points) <= tolerance * extent) return {};

    std::vector<Piece> pieces = Triangulate(points, tolerance);
    // The limit is raised to three, the fewest corners a piece can have; a negative one would turn
    // into a huge size_t.
    MergeNeighbours(pieces, points, static_cast<size_t>(std::max(maxVertices, 3)), tolerance);

    std::vector<std::vector<Vec2>> result;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> corners;
        for (int index : piece) corners.push_back(points[index]);
        if (!IsSliver(corners, extent * 1e-4f)) result.push_back(std::move(corners));
    }
    return result;
}

}  // namespace skew
