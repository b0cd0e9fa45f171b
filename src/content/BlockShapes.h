#pragma once
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace skew {

// Block outlines in template units around the shape's centre.
namespace shapes {

constexpr float kBrick = 0.5f;   // one brick cell
constexpr float kInset = 0.015f; // every outline stands this far inside its cells, so neighbours
                                 // built from whole cells never overlap

// The outline of a shape drawn as rows of cells, top row first, '#' filled and '.' empty, rows
// separated by '/': "###/.#." is a T. Cells must join edge to edge without holes or corner-only
// contacts. The result is counter-clockwise, centred on the cells' bounding box and inset by
// kInset; an invalid drawing gives an empty outline.
std::vector<Vec2> FromCells(std::string_view rows);

// A centred rectangle and a polygon approximating a circle.
std::vector<Vec2> Rectangle(float width, float height);
std::vector<Vec2> Circle(float radius, int segments);
// A disc with a wedge cut out towards +x, the wedge `mouthDegrees` wide.
std::vector<Vec2> Pie(float radius, float mouthDegrees, int segments);
// A plus sign of two bars `length` long and `thickness` thick.
std::vector<Vec2> Plus(float length, float thickness);

// Width and height of the outline's bounding box.
Vec2 Extent(const std::vector<Vec2>& outline);

}  // namespace shapes
}  // namespace skew
