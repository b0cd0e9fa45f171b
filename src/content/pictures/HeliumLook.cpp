/*
 * Builds the helium picture from back to front: a body that writes its pixels outright, then a
 * wide soft highlight and bubbles blended over it. The body gets its edge alpha from the field's
 * coverage and needs no clip, while the later marks are held inside the shape by a clip that is
 * cleared at the end. One brick grid, measured before painting starts, places both the seams and
 * the bubbles.
 */
#include <algorithm>
#include <cmath>

#include "content/pictures/Canvas.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shading.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"

namespace skew::pictures {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr float kRim = 2.5f;  // pixels; a lighter rim than the bricks', the shape is light
constexpr float kGloss = 7;   // pixels inside the edge where the glossy band is brightest

// Pale and lighter towards the top, faint seams between the bricks, a glossy band along the
// lit edges.
void PaintBody(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const ShapeField& field = in.field;
    const Rect bounds = Bounds(in.shape);
    const float perHeight = 1 / bounds.height;
    const GridAxis across = MeasureAxis(grid, Axis::X, field, 0, 1),
                   up = MeasureAxis(grid, Axis::Y, field, 0, 1);
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            if (d <= -0.5f) continue;
            // Runs from 0.9 at the bottom of the bounds to 1.02 at the top; Set clamps a channel
            // that this lifts past 1.
            const float tone = 0.9f + 0.12f * (field.ToUnits(x, y).y - bounds.y) * perHeight;
            // With no mortar, joint is the distance to the nearer brick side: the seam has its
            // full 0.35 up to half a pixel away, 0.175 at one pixel and nothing from 1.5 on.
            const float seam = 0.35f * std::clamp(1.5f - std::min(across.joint[x], up.joint[y]), 0.0f, 1.0f);
            if (seam <= 0 && d >= ShapeField::kBand) {  // most pixels: away from seams and edge
                for (int layer = 0; layer < in.layers; ++layer)
                    canvas.Set(x, y, layer, Scale(in.PaletteOf(layer).helium, tone));
                continue;
            }
            const float facing = field.Facing(x, y);
            const float gloss = 0.75f * std::max(facing, 0.0f) * Ramp(std::abs(d - kGloss), 3.5f);
            const EdgeShading edge = ShadeEdge(d, facing, kRim, 0.08f);
            const float coverage = field.Coverage(x, y);
            for (int layer = 0; layer < in.layers; ++layer) {
                const Palette& palette = in.PaletteOf(layer);
                const Color c =
                    Mix(Mix(Scale(palette.helium, tone), palette.heliumOutline, seam), kWhite, gloss);
                // Set replaces the pixel instead of blending, so the coverage must go in as alpha
                // here or the outline would be jagged.
                canvas.Set(x, y, layer, WithAlpha(edge.Apply(c, palette.heliumOutline), coverage));
            }
        }
}

// Bubbles in every brick, larger the higher they have risen.
void PaintBubbles(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const float s = std::min(grid.cell.x, grid.cell.y);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            for (int k = 0; k < 3; ++k) {
                const float r = (0.045f + 0.03f * k) * s;
                const float across = column + 0.2f + 0.6f * Hash01(column, row, in.seed + k);
                const Vec2 at =
                    grid.origin + Vec2(across * grid.cell.x, (row + 0.18f + 0.3f * k) * grid.cell.y);
                // Drops a bubble that would come within 0.04 units of the outline, and with it
                // those of grid cells lying outside the shape.
                if (SignedDistance(in.shape, at) < r + 0.04f) continue;
                const Vec2 c = in.field.ToPixels(at);
                const float rp = r * kPixelsPerUnit;
                canvas.Ring(c, rp, 1.6f, Color{1, 1, 1, 0.9f});
                canvas.Disc(c + Vec2(-0.4f, 0.4f) * rp, std::max(1.0f, 0.25f * rp), kWhite);
            }
}

}  // namespace

void PaintHeliumLook(Canvas& canvas, const LookInput& in) {
    const BrickGrid grid = BrickGridOf(in.shape);
    PaintBody(canvas, in, grid);
    // Must follow PaintBody: only blended marks heed the clip, and the highlight's feather of 10
    // pixels could otherwise spill over the outline.
    canvas.Clip(&in.field);
    const Rect b = Bounds(in.shape);
    const Vec2 shine = in.field.ToPixels({b.x + 0.3f * b.width, b.y + 0.72f * b.height});
    canvas.Disc(shine, 0.16f * std::min(b.width, b.height) * kPixelsPerUnit, Color{1, 1, 1, 0.45f}, 10);
    PaintBubbles(canvas, in, grid);
    canvas.Clip(nullptr);
}

}  // namespace skew::pictures
