#include <algorithm>
#include <cmath>

#include "content/pictures/Canvas.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Marks.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Palette.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"
#include "content/pictures/Shading.h"

namespace skew::pictures {
namespace {

constexpr float kRim = 3;          // pixels of dark outline along the shape's edge
constexpr float kMortar = 1.5f;    // pixels of mortar either side of a joint
constexpr float kBrickBevel = 5;   // pixels along a brick's own sides that catch or lose the light
constexpr float kPinRadius = 10;   // pixels

struct BrickColours {
    Color brick, brickAlt, mortar, rim;
    float shine;  // how strongly edges catch the light; gold shines more
};

BrickColours ColoursFor(Look look, const Palette& palette) {
    switch (look) {
        case Look::Gravity:
            return {palette.gravity, palette.gravityAlt, Scale(palette.gravity, 0.55f), Scale(palette.gravity, 0.3f),
                    0.3f};
        case Look::Bonus: return {palette.gold, palette.goldAlt, palette.goldOutline, palette.goldOutline, 0.5f};
        default: return {palette.brick, palette.brickAlt, palette.mortar, palette.outline, 0.3f};
    }
}

// Square bricks on the shape's brick grid, each with its own tone and its own small bevel.
void PaintCourses(Canvas& canvas, const LookInput& in, const BrickGrid& grid, const BrickColours& colours) {
    const ShapeField& field = in.field;
    const Vec2 cell = grid.cell * kPixelsPerUnit;
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            if (d <= -0.5f) continue;
            const Vec2 p = field.ToUnits(x, y);
            const float u = (p.x - grid.origin.x) / grid.cell.x, v = (p.y - grid.origin.y) / grid.cell.y;
            const float column = std::floor(u), row = std::floor(v);
            const float left = (u - column) * cell.x - kMortar, right = cell.x - 2 * kMortar - left;
            const float bottom = (v - row) * cell.y - kMortar, top = cell.y - 2 * kMortar - bottom;
            const int i = static_cast<int>(column), j = static_cast<int>(row);
            const float bevel = Ramp(left, kBrickBevel) + Ramp(top, kBrickBevel) - Ramp(right, kBrickBevel) -
                                Ramp(bottom, kBrickBevel);
            const float tone = 0.9f + 0.18f * Hash01(i, j, in.seed + 1) + colours.shine * 0.6f * bevel +
                               0.06f * (Hash01(x, y, in.seed) - 0.5f);
            Color c = Scale(Mix(colours.brick, colours.brickAlt, Hash01(i, j, in.seed)), tone);
            c = Mix(c, colours.mortar, 0.5f - std::min({left, right, bottom, top}));
            c = ShadeEdge(c, d, field.Facing(x, y), colours.rim, kRim, colours.shine);
            canvas.Set(x, y, WithAlpha(c, field.Coverage(x, y)));
        }
}

// The bricks that marks go on: those whose centre lies well inside.
template <class Visit>
void ForInnerBricks(const LookInput& in, const BrickGrid& grid, Visit&& visit) {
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
    Vec2 stampAt{-1e9f, -1e9f};
    ForInnerBricks(in, grid, [&](Vec2 c) {
        if ((c - middle).Length() < (stampAt - middle).Length()) stampAt = c;
    });
    const Color ink = in.palette.gravityMark, shadow = {0, 0, 0, 0.45f};
    auto chevron = [&](Vec2 tip) {
        canvas.Polygon(ChevronPoints(tip + Vec2(1.2f, -1.2f), 0.27f * s, 0.2f * s, 0.1f * s), shadow);
        canvas.Polygon(ChevronPoints(tip, 0.27f * s, 0.2f * s, 0.1f * s), ink);
    };
    ForInnerBricks(in, grid, [&](Vec2 c) {
        if (c == stampAt) {
            chevron(c + Vec2(0, -0.4f * s));
            Stamp(canvas, "G", c + Vec2(0, 0.17f * s), std::max(2, static_cast<int>(s * 0.06f)), ink);
        } else {
            chevron(c + Vec2(0, 0));
            chevron(c + Vec2(0, -0.3f * s));
        }
    });
}

void PaintStars(Canvas& canvas, const LookInput& in, const BrickGrid& grid) {
    const float s = std::min(grid.cell.x, grid.cell.y) * kPixelsPerUnit;
    ForInnerBricks(in, grid, [&](Vec2 c) {
        canvas.Polygon(StarPoints(c + Vec2(1.5f, -1.5f), 0.32f * s, 0.14f * s), {0, 0, 0, 0.35f});
        canvas.Polygon(StarPoints(c, 0.32f * s + 1.5f, 0.14f * s + 1), in.palette.goldOutline);
        canvas.Polygon(StarPoints(c, 0.32f * s, 0.14f * s), in.palette.star);
    });
}

}  // namespace

void PaintBrickLook(Canvas& canvas, const LookInput& in, Look look) {
    const BrickGrid grid = BrickGridOf(in.shape);
    PaintCourses(canvas, in, grid, ColoursFor(look, in.palette));
    canvas.Clip(&in.field);
    if (look == Look::Gravity) PaintGravityMarks(canvas, in, grid);
    if (look == Look::Bonus) PaintStars(canvas, in, grid);
    if (look == Look::Hinged)
        for (Vec2 pin : in.shape.pins) Pin(canvas, in.field.ToPixels(pin), kPinRadius);
    canvas.Clip(nullptr);
}

}  // namespace skew::pictures
