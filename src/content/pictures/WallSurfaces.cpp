/*
 * Paints three wall textures pixel by pixel, from a course layout plus noise. Each painter builds
 * its noise and courses, creates a texture, wraps it in a Canvas and hands FillTile two lambdas:
 * one finds the row for a y, the other colours a point within that row. The pixel lambda works out
 * a tone and a base colour, then blends towards the joint colour near the edges of the stone.
 */
#include <algorithm>
#include <cmath>

#include "content/pictures/Noise.h"
#include "content/pictures/Shading.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/render/Texture.h"

// The three background walls: big rough grey stones, small dusk-blue bricks, large sandstone
// blocks with strata.
namespace skew::pictures {
namespace {

// Light falls from the top-left onto each stone's own sides.
float StoneBevel(const Course& course, float joint, float width) {
    // The same ramp serves all four sides, with left and top added and right and bottom
    // subtracted. A point equally far from opposite sides therefore gets exactly zero, and the
    // flat middle keeps its tone.
    return Ramp(course.left - joint, width) + Ramp(course.top - joint, width) -
           Ramp(course.right - joint, width) - Ramp(course.bottom - joint, width);
}

}  // namespace

std::shared_ptr<Texture> PaintStoneWall() {
    // The first argument times the divisor used when sampling is 512 for both noises (16 x 32 and
    // 32 x 16), so change the two together.
    const TilingNoise grain(16, 3, 101), chips(32, 2, 102);
    const Courses courses(10, 5, 103, true);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(
        tile, [&](float y) { return courses.RowAt(y); },
        [&](Vec2 p, const Courses::Row& row) {
            const Course course = courses.At(row, p.x);
            // This one width feeds both the bevel and the mortar blend, so the shading follows the
            // chipped edge.
            const float joint = 2.5f + 3 * chips.At(p.x / 16, p.y / 16);  // rough, chipped edges
            const float grit = grain.At(p.x / 32, p.y / 32) - 0.5f;
            const float tone =
                0.75f + 0.3f * course.tone + 0.35f * grit + 0.2f * StoneBevel(course, joint, 7);
            const Color stone = Mix({0.56f, 0.56f, 0.58f, 1}, {0.60f, 0.56f, 0.50f, 1}, course.hue);
            const Color mortar = Scale({0.26f, 0.26f, 0.28f, 1}, 0.9f + 0.5f * grit);
            // The weight is 0.5 where Joint() equals joint and runs from 1 to 0 over one unit
            // around it, which softens the edge. It isn't clamped here.
            return Mix(Scale(stone, tone), mortar, joint + 0.5f - course.Joint());
        });
    return texture;
}

std::shared_ptr<Texture> PaintDuskBricks() {
    const Courses courses(20, 10, 202, false);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(
        tile, [&](float y) { return courses.RowAt(y); },
        [&](Vec2 p, const Courses::Row& row) {
            const Course course = courses.At(row, p.x);
            const float joint = 1.6f;
            const float tone = 0.82f + 0.25f * course.tone +
                               0.12f * Grain(static_cast<int>(p.x), static_cast<int>(p.y), 201u) +
                               0.15f * StoneBevel(course, joint, 3);
            const Color brick = Mix({0.28f, 0.33f, 0.55f, 1}, {0.40f, 0.30f, 0.52f, 1}, course.hue);
            return Mix(Scale(brick, tone), {0.12f, 0.13f, 0.21f, 1}, joint + 0.5f - course.Joint());
        });
    return texture;
}

std::shared_ptr<Texture> PaintSandstone() {
    const TilingNoise strata(8, 3, 301);
    const Courses courses(8, 4, 303, true);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(
        tile, [&](float y) { return courses.RowAt(y); },
        [&](Vec2 p, const Courses::Row& row) {
            const Course course = courses.At(row, p.x);
            const float joint = 2.5f;
            const float layers = strata.At(p.x / 64, p.y * 6 / 64);  // stretched along x into bands
            const float tone = 0.88f + 0.12f * course.tone +
                               0.08f * Grain(static_cast<int>(p.x), static_cast<int>(p.y), 302u) +
                               0.12f * StoneBevel(course, joint, 6);
            // Stretches the contrast of the bands: a noise value of 0.5 gives a weight of 0.4, and
            // the weight reaches 0 at about 0.21 and 1 at about 0.93.
            const Color sand = Mix({0.88f, 0.74f, 0.52f, 1}, {0.76f, 0.56f, 0.36f, 1}, layers * 1.4f - 0.3f);
            return Mix(Scale(sand, tone), {0.62f, 0.50f, 0.36f, 1}, joint + 0.5f - course.Joint());
        });
    return texture;
}

}  // namespace skew::pictures
