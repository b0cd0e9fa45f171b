#pragma once
#include <cstdint>

#include "content/pictures/Pictures.h"

// The painters of the looks, each over a clear canvas of the shape field's size.
namespace skew::pictures {

class Canvas;
class ShapeField;
struct Palette;

// Picks the painter for the look, in the game's colours.
void PaintLook(Canvas& canvas, const Shape& shape, const ShapeField& field, Look look, Game game);

struct LookInput {
    const Shape& shape;
    const ShapeField& field;
    const Palette& palette;
    uint32_t seed;  // from the outline, so a shape varies alike in every game
};

void PaintBrickLook(Canvas& canvas, const LookInput& in, Look look);  // Bricks, Gravity, Hinged, Bonus
void PaintHeliumLook(Canvas& canvas, const LookInput& in);
void PaintIronLook(Canvas& canvas, const LookInput& in);   // Heavy
void PaintSteelLook(Canvas& canvas, const LookInput& in);  // Metal
void PaintGlassLook(Canvas& canvas, const LookInput& in, int cracks);  // 0, 1 or 2 crack phases

// What every look does at its edge: a rim of `rimWidth` pixels in the rim colour, and a bevel
// inside it that brightens edges facing the top-left light and darkens the others.
Color ShadeEdge(Color colour, float distance, float facing, Color rim, float rimWidth, float bevel);

}  // namespace skew::pictures
