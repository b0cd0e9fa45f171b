/*
 * Paints machine parts from simple geometry, mostly around the canvas centre, with later marks
 * covering the joins of earlier ones. Most radii are fixed pixel counts chosen for the canvas size
 * that PaintItem gives the item; the black hole alone scales with its canvas. The cart body and
 * top first lay down a steel plate through PaintLook and then draw on it, while the round parts
 * get their volume from Ball.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/Canvas.h"
#include "content/pictures/ItemPainters.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Marks.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Shading.h"
#include "content/pictures/ShapeField.h"

namespace skew::pictures {
namespace {

constexpr Color kSteel{0.68f, 0.71f, 0.75f, 1};
constexpr Color kDarkSteel{0.30f, 0.32f, 0.36f, 1};
constexpr Color kEdge{0.12f, 0.13f, 0.15f, 1};

Vec2 Middle(const Canvas& canvas) { return {canvas.Width() / 2.0f, canvas.Height() / 2.0f}; }

// Angles are in radians from +x and turn counterclockwise, since y runs upwards; kPi / 2 is
// straight up.
Vec2 Polar(Vec2 centre, float radius, float angle) {
    return centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
}

// A box of steel plate painted by the metal look, so carts match the motor pieces.
void SteelPlate(Canvas& canvas) {
    // Half sizes in template units, less 0.02 to keep the plate's outline 2 pixels inside the
    // canvas: 100 pixels give 0.48.
    const float hx = canvas.Width() / 2.0f / kPixelsPerUnit - 0.02f,
                hy = canvas.Height() / 2.0f / kPixelsPerUnit - 0.02f;
    const Shape plate{{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
    // PaintLook compares the field's pixel size with the canvas's and paints nothing on a
    // mismatch, so the margin above must not change the size the field comes out with.
    const ShapeField field(plate);
    const Game games[] = {Game::Skewpoise1};
    PaintLook(canvas, plate, field, Look::Metal, games);
}

}  // namespace

void PaintSaw(Canvas& canvas) {
    const Vec2 c = Middle(canvas);
    std::vector<Vec2> teeth;
    for (int k = 0; k < 28; ++k) {  // each tooth rises steeply and slopes back
        const float a = 2 * kPi * k / 28;
        // A root at radius 84, then a point at 96 after 30% of the step. The remaining 70% is the
        // slope down to the next root.
        teeth.push_back(Polar(c, 84, a));
        teeth.push_back(Polar(c, 96, a + 2 * kPi / 28 * 0.3f));
    }
    canvas.Polygon(teeth, Color{0.78f, 0.8f, 0.83f, 1}, kEdge, 1.5f);
    canvas.Shade([&](Vec2 p) {
        const Vec2 off = p - c;
        const float r = off.Length();
        // Bands 2.5 pixels wide, each with one hashed brightness, look like turning marks; a pixel
        // at radius 10 is in band 4.
        const float rings = 0.92f + 0.1f * Hash01(static_cast<int>(r / 2.5f), 0, 17u);
        // A sheen twice around the disc: cos(2 angle - 0.8) from the offset itself.
        const float r2 = std::max(Dot(off, off), 1.0f);
        // With x and y from the centre, (x * x - y * y) / r2 is the cosine of the double angle and
        // 2 * x * y / r2 its sine; 0.697 and 0.717 are the cosine and sine of 0.8. This needs no
        // atan2 per pixel, and r2 is held at 1 or more against a division by zero at the centre.
        const float sheen =
            0.12f * ((off.x * off.x - off.y * off.y) * 0.697f + 2 * off.x * off.y * 0.717f) / r2;
        return WithAlpha(Scale(kSteel, rings + sheen), std::clamp(80 - r + 0.5f, 0.0f, 1.0f));
    });
    canvas.Ring(c, 80, 1.5f, kDarkSteel);
    canvas.Disc(c, 24, kDarkSteel);
    canvas.Disc(c, 21, Color{0.55f, 0.58f, 0.62f, 1});
    for (int k = 0; k < 4; ++k) canvas.Disc(Polar(c, 14, kPi / 4 + k * kPi / 2), 3.5f, kEdge);
    canvas.Disc(c, 6, Color{0.05f, 0.05f, 0.06f, 1});
}

void PaintTurbine(Canvas& canvas) {
    const Vec2 c = Middle(canvas);
    canvas.Disc(c, 97, kEdge);
    Ball(canvas, c, 93, kSteel);
    // Covers all but the outer 8 pixels of the ball, leaving a rounded steel ring around a dark
    // opening.
    canvas.Disc(c, 85, Color{0.1f, 0.11f, 0.14f, 1});
    for (int blade = 0; blade < 6; ++blade) {
        const float base = blade * 2 * kPi / 6;
        std::vector<Vec2> leading, trailing;
        for (int k = 0; k <= 10; ++k) {
            // A blade runs from radius 20 to 82, inside the opening of 85, while it twists by 0.6
            // radians and its half spread grows from 0.2 to 0.32.
            const float t = k / 10.0f, r = 20 + 62 * t, twist = base + 0.6f * t, spread = 0.2f + 0.12f * t;
            leading.push_back(Polar(c, r, twist + spread));
            trailing.push_back(Polar(c, r, twist - spread));
        }
        // The trailing side is added backwards, from tip to root, to make one closed outline; in
        // its own order the outline would cross itself.
        leading.insert(leading.end(), trailing.rbegin(), trailing.rend());
        canvas.Polygon(leading, Color{0.74f, 0.77f, 0.82f, 1}, kEdge, 1.5f);
        canvas.Line(Polar(c, 24, base + 0.26f), Polar(c, 78, base + 0.6f + 0.29f), 2, Color{1, 1, 1, 0.5f});
    }
    // Drawn after the blades so that its radius of 24 hides their roots at 20.
    Ball(canvas, c, 24, Color{0.5f, 0.53f, 0.58f, 1});
    canvas.Disc(c, 7, kEdge);
}

// Spiral arms around a black core, fading out to the rim.
void PaintBlackHole(Canvas& canvas) {
    const Vec2 c = Middle(canvas);
    const float rim = std::min(c.x, c.y) - 2;
    canvas.Shade([&](Vec2 p) {
        const Vec2 off = p - c;
        const float r = off.Length() / rim;
        if (r >= 1) return Color{0, 0, 0, 0};
        // Three arms, from the factor on the angle. The 12 * r term turns each by 12 / 3 = 4
        // radians between centre and rim.
        const float wave = 0.5f + 0.5f * std::cos(3 * std::atan2(off.y, off.x) + 12 * r);
        const float arm = wave * wave * wave;  // narrow bright arms winding inwards
        // A glow just outside the core, strongest at 0.32 of the rim radius and down to about 37%
        // at 0.1 to either side.
        const float ring = std::exp(-(r - 0.32f) * (r - 0.32f) / 0.01f);
        Color colour = Mix({0.20f, 0.05f, 0.35f, 1}, {0.45f, 0.55f, 1, 1}, arm * (1.2f - r));
        colour = Mix(colour, {1, 0.92f, 1, 1}, ring * (0.5f + 0.5f * arm));
        // Comes last so that neither arms nor glow tint the core, which is fully black up to r =
        // 0.23 and blends out by 0.27.
        colour = Mix(colour, {0, 0, 0, 1}, (0.27f - r) / 0.04f);
        // The max keeps the core opaque between the arms too, where the second term alone would
        // give 0.35. Further out that term fades: at r = 0.85 it is 0.5 on an arm and 0.175
        // between arms.
        const float alpha = std::max(std::clamp((0.27f - r) / 0.04f, 0.0f, 1.0f),
                                     std::clamp((1 - r) / 0.3f, 0.0f, 1.0f) * (0.35f + 0.65f * arm));
        return WithAlpha(colour, alpha);
    });
}

void PaintCartBody(Canvas& canvas) {
    SteelPlate(canvas);
    const float y = canvas.Height() / 2.0f;
    canvas.Line({8, y}, {canvas.Width() - 8.0f, y}, 9, Color{0.82f, 0.26f, 0.14f, 1});
    // Three pixels above the middle, still on the 9-pixel stripe, so it reads as light on its
    // upper part.
    canvas.Line({8, y + 3}, {canvas.Width() - 8.0f, y + 3}, 2, Color{1, 0.6f, 0.45f, 0.7f});
}

void PaintCartUp(Canvas& canvas) {
    SteelPlate(canvas);
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    canvas.Line({16, 16}, {w - 16, h - 16}, 7, kDarkSteel);
    canvas.Line({16, h - 16}, {w - 16, 16}, 7, kDarkSteel);
}

void PaintCartWheel(Canvas& canvas) {
    const Vec2 c = Middle(canvas);
    canvas.Disc(c, 47, Color{0.13f, 0.13f, 0.14f, 1});
    // The studs reach 44 + 2.5 = 46.5 pixels, just within the tyre's 47, so the wheel's outline
    // stays round.
    for (int k = 0; k < 16; ++k) canvas.Disc(Polar(c, 44, k * kPi / 8), 2.5f, Color{0.24f, 0.24f, 0.26f, 1});
    canvas.Ring(c, 38, 1.5f, Color{0.3f, 0.3f, 0.32f, 1});
    Ball(canvas, c, 32, kSteel);
    // Five spokes, the first straight up. They stop at 29, inside the steel ball of 32, and the
    // hub painted next hides where they meet.
    for (int k = 0; k < 5; ++k) canvas.Line(c, Polar(c, 29, kPi / 2 + k * 2 * kPi / 5), 5, kDarkSteel);
    Ball(canvas, c, 10, Color{0.55f, 0.58f, 0.62f, 1});
    canvas.Disc(c, 3.5f, kEdge);
}

void PaintHingeGear(Canvas& canvas) {
    const Vec2 c = Middle(canvas);
    // The teeth reach 18.5 pixels and the edge adds 1, which just fits the 20 pixels from centre
    // to side.
    canvas.Polygon(GearPoints(c, 14, 18.5f, 8), kSteel, kEdge, 1);
    canvas.Disc(c, 10, Color{0.55f, 0.58f, 0.62f, 1});
    canvas.Disc(c + Vec2(-3, 3), 4, Color{1, 1, 1, 0.4f}, 3);
    canvas.Disc(c, 4, kEdge);
}

}  // namespace skew::pictures
