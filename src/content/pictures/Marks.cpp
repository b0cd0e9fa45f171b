/*
 * Paints rivets, pins and stamped text by laying discs and glyphs over one another, so the order
 * of the calls makes the look: shadow first, highlights late. The three point functions draw
 * nothing and only return outline vertices. Here y grows upwards, so an offset of (+, -) falls on
 * the shadow side and (-, +) on the lit side.
 */
#include "content/pictures/Marks.h"

#include <cmath>

#include "content/pictures/Canvas.h"
#include "content/pictures/Shading.h"

namespace skew::pictures {

void Rivet(Canvas& canvas, Vec2 centre, float radius, const Ink& plate) {
    // Offsets scale with the radius: at radius 4 the shadow lies 1.4 pixels right and down and is
    // 4.6 wide in radius, so it shows on one side only.
    canvas.Disc(centre + Vec2(0.35f, -0.35f) * radius, radius * 1.15f, Color{0, 0, 0, 0.55f});
    canvas.Disc(centre, radius, plate.Map([](Color c) { return Mix(Scale(c, 1.6f), {1, 1, 1, 1}, 0.15f); }));
    canvas.Disc(centre + Vec2(0.2f, -0.2f) * radius, radius * 0.75f,
                plate.Map([](Color c) { return Scale(c, 1.1f); }), 2);
    canvas.Disc(centre + Vec2(-0.3f, 0.3f) * radius, radius * 0.4f, Color{1, 1, 1, 0.75f}, 1.5f);
}

void Pin(Canvas& canvas, Vec2 centre, float radius) {
    canvas.Disc(centre + Vec2(1.5f, -1.5f), radius * 1.1f, Color{0, 0, 0, 0.5f}, 2);
    canvas.Disc(centre, radius, Color{0.30f, 0.32f, 0.35f, 1});
    // Leaves a dark rim 1.5 pixels wide, so the radius has to be larger than that.
    canvas.Disc(centre, radius - 1.5f, Color{0.72f, 0.75f, 0.78f, 1});
    canvas.Disc(centre + Vec2(-0.3f, 0.3f) * radius, radius * 0.45f, Color{1, 1, 1, 0.6f}, 3);
    canvas.Disc(centre, radius * 0.38f, Color{0.12f, 0.12f, 0.14f, 1});
    canvas.Ring(centre, radius * 0.38f, 1.2f, Color{0.5f, 0.52f, 0.55f, 1});
}

void Stamp(Canvas& canvas, std::string_view text, Vec2 centre, int cell, const Ink& ink) {
    canvas.Text(text, centre + Vec2(1, -1), cell, Color{0, 0, 0, 0.7f});
    canvas.Text(text, centre, cell, ink);
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        // Steps of 36 degrees from straight up: k = 0 is an outer point at 90 degrees, k = 1 an
        // inner one at 126.
        const float angle = kPi / 2 + k * kPi / 5, r = k % 2 ? inner : outer;
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return points;
}

std::vector<Vec2> ChevronPoints(Vec2 tip, float halfWidth, float height, float thickness) {
    // With tip (0, 0), half width 10, height 6 and thickness 4 the lower edge runs (-10, 6), (0,
    // 0), (10, 6) and the upper one back through (10, 10), (0, 4), (-10, 10).
    return {tip + Vec2(-halfWidth, height), tip,
            tip + Vec2(halfWidth, height),  tip + Vec2(halfWidth, height + thickness),
            tip + Vec2(0, thickness),       tip + Vec2(-halfWidth, height + thickness)};
}

std::vector<Vec2> GearPoints(Vec2 centre, float inner, float outer, int teeth) {
    std::vector<Vec2> points;
    const float step = 2 * kPi / teeth;
    for (int k = 0; k < teeth; ++k) {
        // Each tooth: up the flank, across the top, down, across the root.
        const float a = k * step;
        // With 8 teeth a step is 45 degrees: the first tooth rises from 0 to 6.75, is flat to
        // 20.25 and is down at 27. The root up to 45 is closed by the next tooth's first point.
        const float angles[] = {a, a + step * 0.15f, a + step * 0.45f, a + step * 0.6f};
        const float radii[] = {inner, outer, outer, inner};
        for (int i = 0; i < 4; ++i)
            points.push_back(centre + Vec2(std::cos(angles[i]), std::sin(angles[i])) * radii[i]);
    }
    return points;
}

}  // namespace skew::pictures
