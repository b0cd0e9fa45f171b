/*
 * Paints shapes made of bricks, first the courses and then the marks that belong to the look.
 * PaintBrickLook works out the brick grid once and hands it to each step, so marks land on the
 * bricks that were painted. The courses soften the shape's edge themselves through coverage, while
 * the marks rely on the canvas clip. Pixel sizes and shape units meet here: positions pass through
 * ToPixels and lengths are multiplied by kPixelsPerUnit.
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

constexpr float kRim = 3;         // pixels of dark outline along the shape's edge
constexpr float kMortar = 1.5f;   // pixels of mortar either side of a joint
constexpr float kBrickBevel = 5;  // pixels along a brick's own sides that catch or lose the light
constexpr float kPinRadius = 10;  // pixels

struct BrickColours {
    Color brick, brickAlt, mortar, rim;
};

// Looks without a case of their own, the hinged one among them, fall to the plain brick colours.
// Bonus uses one colour for mortar and rim, so its joints run into the outline.
BrickColours ColoursFor(Look look, const Palette& palette) {
    switch (look) {
        case Look::Gravity:
            return {palette.gravity, palette.gravityAlt, Scale(palette.gravity, 0.55f),
                    Scale(palette.gravity, 0.3f)};
        case Look::Bonus:
            return {palette.gold, palette.goldAlt, palette.goldOutline, palette.goldOutline};
        default:
            return {palette.brick, palette.brickAlt, palette.mortar, palette.outline};
    }
}

// Square bricks on the shape's brick grid, each with its own tone and its own small bevel.
void PaintCourses(Canvas& canvas, const LookInput& in, const BrickGrid& grid, Look look) {
    const ShapeField& field = in.field;
    BrickColours colours[Ink::kMaxLayers];
    // Filled for kMaxLayers even when fewer layers are painted, which gives the brick list below a
    // fixed stride.
    for (int layer = 0; layer < Ink::kMaxLayers; ++layer)
        colours[layer] = ColoursFor(look, in.PaletteOf(layer));
    const float shine = look == Look::Bonus ? 0.5f : 0.3f;  // gold catches more light
    // Every brick's own colour in every layer.
    std::vector<Color> bricks;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            // The second hash has its own seed so that brightness does not follow the colour mix.
            // For hashes from 0 to 1 the tone runs from 0.9 to 1.08.
            const float mix = Hash01(column, row, in.seed),
                        tone = 0.9f + 0.18f * Hash01(column, row, in.seed + 1);
            for (int layer = 0; layer < Ink::kMaxLayers; ++layer)
                bricks.push_back(Scale(Mix(colours[layer].brick, colours[layer].brickAlt, mix), tone));
        }
    const GridAxis across = MeasureAxis(grid, Axis::X, field, kMortar, kBrickBevel);
    const GridAxis up = MeasureAxis(grid, Axis::Y, field, kMortar, kBrickBevel);
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            if (d <= -0.5f) continue;
            // Must match the order in which the list was filled: row, column, layer. In a grid of
            // 4 columns, row 2 and column 1 give brick 9, whose colours start at 9 * kMaxLayers.
            const Color* brick = &bricks[(up.brick[y] * grid.columns + across.brick[x]) * Ink::kMaxLayers];
            // The left and top sides brighten and the right and bottom ones darken, as if lit from
            // the upper left. A full bevel of 1 adds 0.3 to the tone of gold and 0.18 to that of
            // other bricks.
            const float bevel = across.low[x] - across.high[x] + up.high[y] - up.low[y];
            const float tone = 1 + shine * 0.6f * bevel + 0.06f * Grain(x, y, in.seed);
            // The nearer joint decides. A joint value of 0.5 gives no mortar, 0 gives half and
            // -0.5 gives full mortar, a ramp one pixel wide.
            const float mortar = 0.5f - std::min(across.joint[x], up.joint[y]);
            // This shortcut skips the rim and the coverage, so kRim has to stay within kBand or
            // the outline would be cut short.
            if (mortar <= 0 && d >= ShapeField::kBand) {  // most pixels: inside a brick, away from the edge
                for (int layer = 0; layer < in.layers; ++layer)
                    canvas.Set(x, y, layer, Scale(brick[layer], tone));
                continue;
            }
            const EdgeShading edge = ShadeEdge(d, field.Facing(x, y), kRim, shine);
            const float coverage = field.Coverage(x, y);
            for (int layer = 0; layer < in.layers; ++layer) {
                // Mortar goes in before the edge shading, so the rim also runs across the ends of
                // the joints.
                const Color c = Mix(Scale(brick[layer], tone), colours[layer].mortar, mortar);
                canvas.Set(x, y, layer, WithAlpha(edge.Apply(c, colours[layer].rim), coverage));
            }
        }
}

// The bricks that marks go on: those whose centre lies well inside.
template <class Visit>
void ForInnerBricks(const LookInput& in, const BrickGrid& grid, Visit&& visit) {
    // A quarter of the brick's shorter side: bricks of 2 x 1 units need their centre at least 0.25
    // units inside. A small shape may have no such brick and then gets no marks.
    const float margin = 0.25f * std::min(grid.cell.x, grid.cell.y);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const Vec2 centre = grid.Centre(column, row);
            if (SignedDistance(in.shape, centre) >= margin) visit(in.field.ToPixels(centre));
        }
}

// Chevrons towards the shape's own down in every brick; the brick nearest the middle shows a
// "G" above a single chevron.
void PaintGravityMarks(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const float s = std::min(grid.cell.x, grid.cell.y) * kPixelsPerUnit;
    const Vec2 middle = in.field.ToPixels(DeepestPoint(in.shape));
    // Starts far away so that the first brick visited replaces it. On a tie the earlier brick
    // stays, which is the one in the lower row, then in the lower column.
    Vec2 stampAt{-1e9f, -1e9f};
    ForInnerBricks(in, grid, [&](Vec2 c) {
        if ((c - middle).Length() < (stampAt - middle).Length()) stampAt = c;
    });
    const Ink ink = in.InkOf([](const Palette& p) { return p.gravityMark; });
    const Ink edge = in.InkOf([](const Palette& p) { return Scale(p.gravity, 0.35f); });
    auto chevron = [&](Vec2 tip) {
        canvas.Polygon(ChevronPoints(tip, 0.27f * s, 0.2f * s, 0.1f * s), ink, edge, 1.5f);
    };
    ForInnerBricks(in, grid, [&](Vec2 c) {
        // Exact comparison works because both passes compute the centres in the same way from the
        // same grid.
        if (c == stampAt) {
            chevron(c + Vec2(0, -0.4f * s));
            Stamp(canvas, "G", c + Vec2(0, 0.17f * s), std::max(2, static_cast<int>(s * 0.06f)), ink);
        } else {
            chevron(c);
            chevron(c + Vec2(0, -0.3f * s));
        }
    });
}

void PaintStars(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const float s = std::min(grid.cell.x, grid.cell.y) * kPixelsPerUnit;
    const Ink edge = in.InkOf([](const Palette& p) { return p.goldOutline; });
    const Ink star = in.InkOf([](const Palette& p) { return p.star; });
    ForInnerBricks(in, grid,
                   [&](Vec2 c) { canvas.Polygon(StarPoints(c, 0.32f * s, 0.14f * s), star, edge, 1.5f); });
}

}  // namespace

void PaintBrickLook(Canvas& canvas, const LookInput& in, Look look) {
    const BrickGrid grid = BrickGridOf(in.shape);
    PaintCourses(canvas, in, grid, look);
    // Set only now, since the courses treat the edge on their own; the marks could otherwise spill
    // over it.
    canvas.Clip(&in.field);
    if (look == Look::Gravity) PaintGravityMarks(canvas, in, grid);
    if (look == Look::Bonus) PaintStars(canvas, in, grid);
    if (look == Look::Hinged)
        for (Vec2 pin : in.shape.pins) Pin(canvas, in.field.ToPixels(pin), kPinRadius);
    // The canvas holds only a pointer to the field, so the clip must not outlast this painting.
    canvas.Clip(nullptr);
}

}  // namespace skew::pictures
