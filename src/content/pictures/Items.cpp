/*
 * Turns an item's number into a finished texture: a table gives its size and its painter, and the
 * painter runs on a one-layer canvas over the whole texture. The painters stack marks from back to
 * front, so the order of their calls decides what covers what. Ball and Token are shared building
 * blocks that shade pixel by pixel, while the rest is mostly lines, discs and polygons at fixed
 * pixel positions. Those positions fit the sizes in the table, so changing a size there means
 * redrawing its painter too.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/Canvas.h"
#include "content/pictures/ItemPainters.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/Shading.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {

std::shared_ptr<Texture> PaintItem(Item item) {
    struct Entry {
        float width, height;  // template units
        void (*paint)(Canvas&);
    };
    // Indexed by the value of Item, so the rows must stay in the order of the enumerators; a
    // swapped row would paint the wrong picture without an error.
    static const Entry kItems[] = {
        {1, 1, PaintHammer},
        {1, 1, PaintEraseBomb},
        {1, 1, PaintFlamePiece},
        {1, 1, PaintGravityChangePiece},
        {2, 2, PaintSaw},
        {2, 2, PaintTurbine},
        {2, 2, PaintBlackHole},
        {kCartBodyWidth, 0.5f, PaintCartBody},
        {1, 1, PaintCartUp},
        {1, 1, PaintCartWheel},
        {1, 1, PaintGravityBoxArea},
        {0.5f, 0.5f, PaintGravityArrow},
        {0.4f, 0.4f, PaintHingeGear},
        {1, 1, PaintDropShadow},
    };
    const int index = static_cast<int>(item);
    // A number outside the table is logged and answered with a 1 x 1 texture, before it can index
    // past the rows.
    if (index < 0 || index >= static_cast<int>(std::size(kItems))) {
        Log("PaintItem: INVALID Item = " + std::to_string(index));
        return Texture::Create(1, 1);
    }
    const Entry& entry = kItems[index];
    // Rounded, since a plain cast would lose a pixel if a product such as 0.4 * 100 came out just
    // below a whole number. The lambda copies the function pointer, so it depends on nothing local
    // to this call.
    return Texture::Painted(static_cast<int>(std::lround(entry.width * kPixelsPerUnit)),
                            static_cast<int>(std::lround(entry.height * kPixelsPerUnit)),
                            [paint = entry.paint](Texture& texture) {
                                Canvas canvas(texture);
                                paint(canvas);
                            });
}

void Ball(Canvas& canvas, Vec2 centre, float radius, Color base) {
    // One pixel more than the radius, because the antialiased edge reaches half a pixel beyond it.
    const Vec2 reach{radius + 1, radius + 1};
    canvas.Shade(centre - reach, centre + reach, [&](Vec2 p) {
        const Vec2 n = (p - centre) / radius;
        const float coverage = std::clamp(radius - (p - centre).Length() + 0.5f, 0.0f, 1.0f);
        if (coverage <= 0) return Color{0, 0, 0, 0};
        // Height of the sphere above the canvas at this pixel. Edge pixels can lie slightly
        // outside the unit circle, where the root of a negative number would be NaN without the
        // max.
        const float z = std::sqrt(std::max(0.0f, 1 - Dot(n, n)));
        // Dot product of the surface normal with a light direction of nearly unit length, pointing
        // left, up and towards the viewer.
        const float light = std::max(0.0f, -0.5f * n.x + 0.6f * n.y + 0.62f * z);
        // Repeated squaring leads to the 24th power of light, which keeps the glint small: light 1
        // gives the full 0.8 of white, light 0.9 only about 0.06.
        const float l3 = light * light * light, l6 = l3 * l3, l12 = l6 * l6;
        return WithAlpha(Mix(Scale(base, 0.35f + 0.8f * light), Color{1, 1, 1, 1}, 0.8f * l12 * l12),
                         coverage);
    });
}

void Token(Canvas& canvas, Color rim, Color light, Color dark) {
    const Vec2 c{canvas.Width() / 2.0f, canvas.Height() / 2.0f};
    // The margin of 3 pixels leaves room for the shadow. A canvas of 100 pixels gives a rim radius
    // of 47, a face of 43 and a highlight ring at 41. The smaller side must exceed 14 pixels, or
    // the division by r - 4 below has no positive radius.
    const float r = std::min(c.x, c.y) - 3;
    canvas.Disc(c + Vec2(1.5f, -1.5f), r, Color{0, 0, 0, 0.35f}, 2);
    canvas.Disc(c, r, rim);
    canvas.Shade([&](Vec2 p) {
        const float d = (p - c).Length();
        return WithAlpha(Mix(light, dark, d / (r - 4)), std::clamp(r - 4 - d + 0.5f, 0.0f, 1.0f));
    });
    canvas.Ring(c + Vec2(-0.5f, 0.5f), r - 6, 1.5f, Color{1, 1, 1, 0.35f});
}

void PaintHammer(Canvas& canvas) {
    const Color wood{0.72f, 0.48f, 0.26f, 1}, woodEdge{0.25f, 0.14f, 0.07f, 1};
    // The same stroke twice, dark and wide and then lighter and narrower, so the dark one remains
    // as an outline.
    canvas.Line({22, 18}, {60, 56}, 16, woodEdge);
    canvas.Line({22, 18}, {60, 56}, 12, wood);
    canvas.Line({21, 21}, {54, 54}, 3, Color{0.9f, 0.7f, 0.45f, 0.7f});
    // The head lies across the handle; a runs along it, b across it towards the top-left light.
    const Vec2 c{64, 63}, a{0.7071f, -0.7071f}, b{0.7071f, 0.7071f};
    // Corners in order around the box. Both axes have unit length, so the arguments are pixels
    // from the head's centre.
    auto box = [&](float from, float to, float below, float above) {
        return std::vector<Vec2>{c + a * from + b * below, c + a * to + b * below, c + a * to + b * above,
                                 c + a * from + b * above};
    };
    canvas.Polygon(box(-31, 31, -13, 13), Color{0.60f, 0.63f, 0.68f, 1}, Color{0.14f, 0.15f, 0.18f, 1}, 2);
    canvas.Polygon(box(-29, 29, 4, 11), Color{0.82f, 0.85f, 0.89f, 1});
    canvas.Polygon(box(-31, -26, -13, 13), Color{0.42f, 0.44f, 0.48f, 1});
    canvas.Polygon(box(26, 31, -13, 13), Color{0.42f, 0.44f, 0.48f, 1});
}

void PaintEraseBomb(Canvas& canvas) {
    const Vec2 c{47, 43};
    canvas.Disc(c + Vec2(2, -2), 38, Color{0, 0, 0, 0.35f}, 3);
    // Drawn before the ball, which hides its inner corners: they lie within 30 pixels of the
    // centre, under the radius of 37, while the outer ones stick out at about 46.
    canvas.Polygon({{60, 70}, {72, 82}, {82, 72}, {70, 60}}, Color{0.45f, 0.47f, 0.5f, 1});
    Ball(canvas, c, 37, Color{0.18f, 0.19f, 0.25f, 1});
    const Vec2 fuse[] = {{77, 77}, {80, 83}, {85, 86}, {88, 88}};
    for (size_t k = 1; k < std::size(fuse); ++k)
        canvas.Line(fuse[k - 1], fuse[k], 3, Color{0.55f, 0.42f, 0.25f, 1});
    canvas.Disc({88, 88}, 6, Color{1, 0.55f, 0.1f, 0.8f}, 5);
    canvas.Disc({88, 88}, 3, Color{1, 0.95f, 0.6f, 1});
    canvas.Line({80, 92}, {95, 84}, 1.5f, Color{1, 0.9f, 0.5f, 0.9f});
    canvas.Line({84, 96}, {92, 80}, 1.5f, Color{1, 0.9f, 0.5f, 0.9f});
}

namespace {

// A flame's outline: a teardrop with its tip up and a slight flicker.
std::vector<Vec2> FlamePoints(Vec2 bottom, float halfWidth, float height) {
    std::vector<Vec2> points;
    for (int k = 0; k < 48; ++k) {
        // Goes once around the outline from the tip at k = 0 through the bottom at k = 24. The
        // first point is not repeated at the end.
        const float t = 2 * kPi * k / 48;
        const float up = (std::cos(t) + 1) / 2;  // 1 at the tip
        // The product of sines peaks at about 0.77, so dividing by it makes halfWidth the true
        // half width, reached a third of the way up. It is negative on the second half of the
        // round, which gives the other side.
        const float across = std::sin(t) * std::sin(t / 2) / 0.77f;
        // Shifts both sides the same way and grows from zero at the bottom, so the flame bends
        // without getting wider.
        const float flicker = 0.08f * std::sin(up * 9) * up;
        points.push_back(bottom + Vec2((across + flicker) * halfWidth, up * height));
    }
    return points;
}

// An arrow pointing to -y, its tip at `tip`.
std::vector<Vec2> DownArrowPoints(Vec2 tip, float length, float headWidth, float shaftWidth) {
    // The head takes 45% of the length, 27.9 of 62 pixels for the gravity piece. Both widths are
    // half widths, measured from the centre line.
    const float head = length * 0.45f;
    return {tip,
            tip + Vec2(headWidth, head),
            tip + Vec2(shaftWidth, head),
            tip + Vec2(shaftWidth, length),
            tip + Vec2(-shaftWidth, length),
            tip + Vec2(-shaftWidth, head),
            tip + Vec2(-headWidth, head)};
}

}  // namespace

void PaintFlamePiece(Canvas& canvas) {
    Token(canvas, Color{0.45f, 0.1f, 0.05f, 1}, Color{0.98f, 0.62f, 0.25f, 1}, Color{0.75f, 0.22f, 0.08f, 1});
    // Three nested flames from dark to bright, with tips at y = 82, 64 and 46; only the outermost
    // has an edge.
    canvas.Polygon(FlamePoints({50, 20}, 22, 62), Color{1, 0.42f, 0.08f, 1}, Color{0.5f, 0.1f, 0.02f, 1}, 2);
    canvas.Polygon(FlamePoints({50, 22}, 14, 42), Color{1, 0.8f, 0.25f, 1});
    canvas.Polygon(FlamePoints({50, 24}, 7, 22), Color{1, 0.97f, 0.75f, 1});
}

void PaintGravityChangePiece(Canvas& canvas) {
    Token(canvas, Color{0.14f, 0.12f, 0.36f, 1}, Color{0.50f, 0.45f, 0.92f, 1},
          Color{0.24f, 0.20f, 0.60f, 1});
    const std::vector<Vec2> arrow = DownArrowPoints({50, 18}, 62, 22, 8);
    std::vector<Vec2> shadow;
    for (Vec2 p : arrow) shadow.push_back(p + Vec2(2, -2));
    canvas.Polygon(shadow, Color{0, 0, 0, 0.4f});
    canvas.Polygon(arrow, Color{1, 0.96f, 0.7f, 1}, Color{0.1f, 0.08f, 0.25f, 1}, 2);
}

void PaintGravityArrow(Canvas& canvas) {
    canvas.Polygon(DownArrowPoints({25, 5}, 40, 16, 5.5f), Color{0.85f, 0.95f, 1, 1},
                   Color{0.1f, 0.15f, 0.3f, 1}, 2);
}

// Streaks along +x, bright at their heads and fading behind, over a translucent field.
void PaintGravityBoxArea(Canvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    canvas.Shade([&](Vec2 p) {
        const int row = std::clamp(static_cast<int>(p.y / (h / 5)), 0, 4);
        const float y = (row + 0.5f) * h / 5, dy = std::abs(p.y - y);
        // Position within a streak's period, from 0 to 1, with odd rows shifted by a quarter of
        // the width. On a canvas 100 pixels wide the period is 50, so heads sit at x = 40 and 90
        // in even rows and at 15 and 65 in odd ones.
        const float along = std::fmod(p.x + (row % 2) * w / 4, w / 2) / (w / 2);  // two streaks a row
        const float head = (0.8f - along) * w / 2;                                // pixels behind the head
        float streak = along < 0.8f ? std::clamp(1.6f - dy, 0.0f, 1.0f) * along / 0.8f : 0;
        // Adds an arrowhead whose arms open backwards: 5 pixels behind the tip they are 4.5 pixels
        // from the row's middle. The max keeps the brighter of arm and streak where they meet.
        if (head >= 0 && head < 7)
            streak = std::max(streak, std::clamp(1.5f - std::abs(dy - head * 0.9f), 0.0f, 1.0f));
        return Mix(Color{0.55f, 0.72f, 1, 0.22f}, Color{0.85f, 0.95f, 1, 0.75f}, streak);
    });
    // Inset by half the line width of 3, which keeps the frame on the canvas.
    const Vec2 corners[] = {{1.5f, 1.5f}, {w - 1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, {1.5f, h - 1.5f}};
    for (int k = 0; k < 4; ++k) canvas.Line(corners[k], corners[(k + 1) % 4], 3, Color{0.7f, 0.85f, 1, 0.5f});
}

void PaintDropShadow(Canvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float inset = 14, fade = 12;
    canvas.Shade([&](Vec2 p) {
        // Distance beyond an inner rectangle, zero inside it; combining both axes with a root
        // rounds the corners. The fade of 12 is shorter than the inset of 14, so the shadow ends
        // before the canvas does and shows no cut edge.
        const float dx = std::max(0.0f, std::abs(p.x - w / 2) - (w / 2 - inset));
        const float dy = std::max(0.0f, std::abs(p.y - h / 2) - (h / 2 - inset));
        const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / fade, 0.0f, 1.0f);
        // A smoothstep curve: 6 pixels out, t is 0.5 and the alpha 0.225, with no visible start or
        // end to the fade.
        return Color{0, 0, 0, 0.45f * t * t * (3 - 2 * t)};
    });
}

}  // namespace skew::pictures
