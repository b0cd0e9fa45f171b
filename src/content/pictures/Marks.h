#pragma once
#include <string_view>
#include <vector>

#include "platform/Math.h"

// Small drawings that several pictures share; positions and sizes in canvas pixels.
namespace skew::pictures {

class Canvas;
class Ink;

// A domed rivet head of the plate's colour, lit from the top-left, with its shadow.
void Rivet(Canvas& canvas, Vec2 centre, float radius, const Ink& plate);
// A round steel pin with a bore, as hinges and axles show.
void Pin(Canvas& canvas, Vec2 centre, float radius);
// Text pressed into a surface: the ink with a dark edge below and to the right.
void Stamp(Canvas& canvas, std::string_view text, Vec2 centre, int cell, const Ink& ink);

// A five-pointed star, one point up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner);
// A chevron pointing down: its tip at `tip`, arms reaching `halfWidth` out and `height` up,
// `thickness` measured upwards.
std::vector<Vec2> ChevronPoints(Vec2 tip, float halfWidth, float height, float thickness);
// A gear outline of `teeth` teeth between the two radii.
std::vector<Vec2> GearPoints(Vec2 centre, float inner, float outer, int teeth);

}  // namespace skew::pictures
