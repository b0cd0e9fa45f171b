#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/pictures/Pictures.h"

// Measures of a shape in template units, for laying out its pattern and marks.
namespace skew::pictures {

// Why the shape cannot be painted, or empty when it can.
std::string ShapeProblem(const Shape& shape);

Rect Bounds(const Shape& shape);
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
// Distance from p to the shape's edge, positive inside (even-odd for outlines).
float SignedDistance(const Shape& shape, Vec2 p);
// A point well inside, for the stamps: the deepest of the bounds' centre and the brick centres.
Vec2 DeepestPoint(const Shape& shape);
// Points set in from the edge by `inset`, about `spacing` apart, none closer to the edge or to
// each other than they should be: where rivets go.
std::vector<Vec2> EdgePoints(const Shape& shape, float inset, float spacing);
// Varies with the outline, so a shape shows the same brick tones in every game.
uint32_t ShapeSeed(const Shape& shape);

// The bricks of a shape: the bounds divided into whole bricks of about 0.5 units, so a shape
// made of whole cells shows whole bricks and a "Long" of 1.97 shows four.
struct BrickGrid {
    Vec2 origin;  // bottom-left corner of brick (0, 0)
    Vec2 cell;    // size of one brick
    int columns = 1, rows = 1;

    Vec2 Centre(int column, int row) const {
        return {origin.x + (column + 0.5f) * cell.x, origin.y + (row + 0.5f) * cell.y};
    }
};
BrickGrid BrickGridOf(const Shape& shape);

}  // namespace skew::pictures
