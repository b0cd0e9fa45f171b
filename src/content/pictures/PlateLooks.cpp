/*
 * Paints two riveted metal looks, cast iron plates and brushed steel. Each first colours the
 * shape's pixels one by one from its distance field, then clips the canvas to that field while
 * rivets, and for iron a stamp, go on top, and lifts the clip at the end. Iron takes its colours
 * from each layer's palette, while steel has fixed colours that are the same on every layer.
 */
#include <algorithm>
#include <cmath>

#include "content/pictures/Canvas.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Marks.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shading.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"

namespace skew::pictures {
namespace {

constexpr Color kSteel{0.64f, 0.67f, 0.70f, 1};
constexpr Color kSteelRim{0.20f, 0.22f, 0.25f, 1};

// Dark cast plates, one a brick, mottled, with grooves between them.
void PaintIronPlates(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const ShapeField& field = in.field;
    const TilingNoise mottle(8, 3, in.seed);
    // Measured once per column and once per row, so the pixel loop only looks values up: `across`
    // by x, `up` by y.
    const GridAxis across = MeasureAxis(grid, Axis::X, field, 1, 3),
                   up = MeasureAxis(grid, Axis::Y, field, 1, 3);
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            // The distance grows inwards. Pixels at -0.5 or below are outside and stay untouched;
            // those just above it are still painted, with the field's coverage as their alpha.
            if (d <= -0.5f) continue;
            const Vec2 p = field.ToUnits(x, y);
            const float bevel = across.low[x] - across.high[x] + up.high[y] - up.low[y];
            // Without the bevel the tone lies between about 0.78 and 1.28. The hash takes brick
            // numbers, not pixels, so it shifts a whole plate at once. Four mottle cells to the
            // unit make each 25 pixels wide.
            const float tone = 0.8f + 0.35f * mottle.At(p.x * 4, p.y * 4) +
                               0.1f * Hash01(across.brick[x], up.brick[y], in.seed) + 0.25f * bevel +
                               0.05f * Grain(x, y, in.seed);
            // A joint value of 0 gives 0.5, half iron and half outline colour; 0.2 gives 0.3, and
            // from 0.5 on there is no groove.
            const float groove = 0.5f - std::min(across.joint[x], up.joint[y]);
            if (groove <= 0 && d >= ShapeField::kBand) {  // most pixels: on a plate, away from the edge
                for (int layer = 0; layer < in.layers; ++layer)
                    canvas.Set(x, y, layer, Scale(in.PaletteOf(layer).iron, tone));
                continue;
            }
            const EdgeShading edge = ShadeEdge(d, field.Facing(x, y), 3, 0.45f);
            const float coverage = field.Coverage(x, y);
            for (int layer = 0; layer < in.layers; ++layer) {
                const Palette& palette = in.PaletteOf(layer);
                const Color c = Mix(Scale(palette.iron, tone), palette.ironOutline, groove);
                canvas.Set(x, y, layer, WithAlpha(edge.Apply(c, palette.ironOutline), coverage));
            }
        }
}

// Brushed steel: fine streaks along x and a broad sheen across.
void PaintBrushedSteel(Canvas& canvas, const LookInput& in) {
    const ShapeField& field = in.field;
    const TilingNoise streaks(16, 2, in.seed);
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            if (d <= -0.5f) continue;
            const Vec2 p = field.ToUnits(x, y);
            // The uneven factors stretch the noise into streaks: a cell is 2 units long in x but
            // only 1/14 unit, about 7 pixels, high. Dividing x by 6 likewise holds the grain for
            // six pixels along a row.
            const float tone = 0.86f + 0.2f * streaks.At(p.x * 0.5f, p.y * 14) +
                               0.2f * Wave((p.x + p.y) * 0.4f) + 0.04f * Grain(x / 6, y, in.seed);
            const Color c =
                ShadeEdge(d, field.Facing(x, y), 2.5f, 0.4f).Apply(Scale(kSteel, tone), kSteelRim);
            for (int layer = 0; layer < in.layers; ++layer)
                canvas.Set(x, y, layer, WithAlpha(c, field.Coverage(x, y)));
        }
}

void PaintRivets(Canvas& canvas, const LookInput& in, float inset, float spacing, float radius,
                 const Ink& plate) {
    // Inset and spacing are in template units, but the radius is already in pixels.
    for (Vec2 at : EdgePoints(in.shape, inset, spacing)) Rivet(canvas, in.field.ToPixels(at), radius, plate);
}

}  // namespace

void PaintIronLook(Canvas& canvas, const LookInput& in) {
    PaintIronPlates(canvas, in, BrickGridOf(in.shape));
    // Set only for the marks: the plates above already follow the outline through their coverage.
    canvas.Clip(&in.field);
    PaintRivets(canvas, in, 0.085f, 0.2f, 4, in.InkOf([](const Palette& p) { return p.iron; }));
    // The stamp fits the deepest spot: "1T" is 11 x 7 font pixels.
    const Vec2 middle = DeepestPoint(in.shape);
    const float room = SignedDistance(in.shape, middle) * kPixelsPerUnit;
    // 6.5 is half the diagonal of 11 x 7 font pixels. A room of 30 pixels gives 24 / 6.5 = 3.7, so
    // cell 3 and a stamp of 33 x 21 pixels. In tight shapes the minimum of 2 can exceed the room,
    // and the clip then trims the text.
    const int cell = std::clamp(static_cast<int>(room * 0.8f / 6.5f), 2, 5);
    Stamp(canvas, "1T", in.field.ToPixels(middle), cell, in.InkOf([](const Palette& p) { return p.stamp; }));
    // Without this, later drawing on the canvas would stay confined to this shape.
    canvas.Clip(nullptr);
}

void PaintSteelLook(Canvas& canvas, const LookInput& in) {
    PaintBrushedSteel(canvas, in);
    canvas.Clip(&in.field);
    // Rivet brightens the ink it gets, so it starts from a darker steel: the dome comes out at 0.8
    // x 1.1 = 0.88 of the plain colour.
    PaintRivets(canvas, in, 0.07f, 0.25f, 3.5f, Scale(kSteel, 0.8f));
    canvas.Clip(nullptr);
}

}  // namespace skew::pictures
