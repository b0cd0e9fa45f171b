/*
 * Turns an outline into convex pieces once, in local units, and places those pieces into Box2D
 * fixtures each time the shapes are created. A change of scale or place thus needs no new
 * decomposition, but each piece has to be checked again, since scaling can make it too small or
 * thin for Box2D.
 */
#include "platform/physics/PolygonCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/ConvexDecomposition.h"

namespace skew {
namespace {

// Box2D welds corners closer than half its slop and aborts on a polygon that has no area left,
// so a scaled piece keeps only corners it would keep, and must be thicker than the slop.
bool UsableCorners(const std::vector<Vec2>& piece, std::vector<::b2Vec2>& corners) {
    corners.clear();
    for (Vec2 point : piece) {
        const ::b2Vec2 p = ToB2(point);
        if (corners.empty() || ::b2DistanceSquared(p, corners.back()) > b2_linearSlop * b2_linearSlop)
            corners.push_back(p);
    }
    // The outline is closed, so the last corner must also keep its distance from the first.
    while (corners.size() > 1 &&
           ::b2DistanceSquared(corners.front(), corners.back()) <= b2_linearSlop * b2_linearSlop)
        corners.pop_back();
    if (corners.size() < 3) return false;
    float twiceArea = 0, longest = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const ::b2Vec2 next = corners[(i + 1) % corners.size()];
        twiceArea += ::b2Cross(corners[i], next);
        longest = std::max(longest, ::b2Distance(corners[i], next));
    }
    // Twice the area divided by the longest side is a triangle's height over that side, so a
    // triangle passes only if it is higher than the slop. The absolute value is needed because
    // clockwise corners give a negative sum.
    return std::fabs(twiceArea) > b2_linearSlop * longest;
}

}  // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    // Decomposed before anything is stored, so a refused outline leaves the previous points and
    // pieces in use.
    std::vector<std::vector<Vec2>> pieces = DecomposeConvex(points, b2_maxPolygonVertices);
    if (pieces.empty()) {
        Log("PolygonCollider on '" + Object().Name() + "': an outline of " + std::to_string(points.size()) +
            " points encloses no area");
        return;
    }
    m_points = std::move(points);
    m_pieces = std::move(pieces);
    Rebuild();
}

void PolygonCollider::ApplyTemplateFields(const TemplateFields& fields) {
    Collider::ApplyTemplateFields(fields);
    if (fields.Has("points")) SetPoints(fields.Get("points", m_points));
}

void PolygonCollider::CreateShapes(const Placement& placement) {
    std::vector<Vec2> placed;
    std::vector<::b2Vec2> corners;
    for (const std::vector<Vec2>& piece : m_pieces) {
        placed.clear();
        for (Vec2 local : piece) placed.push_back(placement.Apply(local));
        if (!UsableCorners(placed, corners)) continue;  // a sliver at this scale
        ::b2PolygonShape shape;
        shape.Set(corners.data(), static_cast<int32>(corners.size()));
        AddFixture(shape);
    }
}

}  // namespace skew
