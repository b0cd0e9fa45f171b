/*
 * Checks that canvas, field and games fit together, gathers what a painter needs into one
 * LookInput and hands it to the painter of the look. The painters call back into the two helpers
 * here: ShadeEdge for the rim and bevel of a single pixel, MeasureAxis for a brick grid worked out
 * once along each axis instead of at every pixel.
 */
#include "content/pictures/Looks.h"

#include <string>

#include "content/pictures/Palette.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"
#include "platform/Log.h"

namespace skew::pictures {
namespace {

constexpr float kBevelWidth = 9;  // pixels inside the rim over which an edge catches the light

}  // namespace

void PaintLook(Canvas& canvas, const Shape& shape, const ShapeField& field, Look look,
               std::span<const Game> games) {
    // An empty canvas has no layers and would match an empty list of games, so that list is
    // refused on its own; PaletteOf would otherwise index at -1.
    if (canvas.Width() != field.Width() || canvas.Height() != field.Height() || games.empty() ||
        static_cast<int>(games.size()) != canvas.Layers()) {
        Log("PaintLook: the canvas does not fit the shape field and the games");
        return;
    }
    LookInput in{shape, field, {}, canvas.Layers(), ShapeSeed(shape)};
    for (int layer = 0; layer < in.layers; ++layer) in.palettes[layer] = &PaletteOf(games[layer]);
    switch (look) {
        case Look::Bricks:
        case Look::Gravity:
        case Look::Hinged:
        case Look::Bonus:
            PaintBrickLook(canvas, in, look);
            return;
        case Look::Helium:
            PaintHeliumLook(canvas, in);
            return;
        case Look::Heavy:
            PaintIronLook(canvas, in);
            return;
        case Look::Metal:
            PaintSteelLook(canvas, in);
            return;
        case Look::Glass:
            PaintGlassLook(canvas, in, 0);
            return;
        case Look::GlassCrack1:
            PaintGlassLook(canvas, in, 1);
            return;
        case Look::GlassCrack2:
            PaintGlassLook(canvas, in, 2);
            return;
    }
    // The cases above all return, so only a value outside them gets here, and the canvas stays as
    // it was.
    Log("PaintLook: INVALID Look = " + std::to_string(static_cast<int>(look)));
}

EdgeShading ShadeEdge(float distance, float facing, float rimWidth, float bevel) {
    // A rim of 2.5 pixels is full up to distance 2, half at 2.5 and gone at 3, which antialiases
    // its inner side.
    return {1 + bevel * facing * Ramp(distance - rimWidth, kBevelWidth),
            std::clamp(rimWidth + 0.5f - distance, 0.0f, 1.0f)};
}

GridAxis MeasureAxis(const BrickGrid& grid, Axis axis, const ShapeField& field, float mortar,
                     float rampWidth) {
    const bool x = axis == Axis::X;
    const int pixels = x ? field.Width() : field.Height(), bricks = x ? grid.columns : grid.rows;
    const float origin = x ? grid.origin.x : grid.origin.y, cell = x ? grid.cell.x : grid.cell.y;
    GridAxis measured;
    for (int i = 0; i < pixels; ++i) {
        // Only this axis's coordinate is used, so i may run past the other dimension.
        const Vec2 p = field.ToUnits(i, i);
        const float along = ((x ? p.x : p.y) - origin) / cell, index = std::floor(along);
        // For a cell of 50 pixels and a mortar of 2, a point 10 pixels in has low = 8 and high =
        // 50 - 4 - 8 = 38, so joint becomes 8. A point 1 pixel in has low = -1, inside the mortar.
        const float low = (along - index) * cell * kPixelsPerUnit - mortar;
        const float high = cell * kPixelsPerUnit - 2 * mortar - low;
        // Clamped as a float: a degenerate grid gives an infinite or NaN index, which no int can hold.
        const float lastBrick = static_cast<float>(std::max(bricks - 1, 0));
        measured.brick.push_back(std::isfinite(index) ? static_cast<int>(std::clamp(index, 0.0f, lastBrick)) : 0);
        measured.joint.push_back(std::min(low, high));
        measured.low.push_back(Ramp(low, rampWidth));
        measured.high.push_back(Ramp(high, rampWidth));
    }
    return measured;
}

}  // namespace skew::pictures
