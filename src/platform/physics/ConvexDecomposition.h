#pragma once
#include <vector>

#include "platform/Math.h"

namespace skew {

// Splits a simple outline, clockwise or counter-clockwise, into convex counter-clockwise pieces
// of at most maxVertices corners: an ear-clipping triangulation whose neighbouring triangles are
// then merged while the union stays convex. Repeated and collinear points are dropped, and so
// are slivers too thin to matter; an outline without area gives no pieces.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices);

}  // namespace skew
