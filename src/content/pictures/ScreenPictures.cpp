/*
 * Draws the parts of the game's screens: boxes, brick lettering, medals, icons, vines and
 * silhouettes. Most functions return a texture with a lambda that paints it later through a
 * Canvas, so the lambdas capture by value and must not refer to a caller's locals. Nothing is
 * cached here, unlike the scenery pictures: a caller that wants to share a picture keeps the
 * pointer. Coordinates are pixels with y upwards from the bottom, and later shapes cover earlier
 * ones, so the order of the drawing calls matters. Helpers such as RoundedRect, Star and Glyph
 * only supply outlines or letter patterns.
 */
#include "content/pictures/ScreenPictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/pictures/Canvas.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shading.h"
#include "platform/render/Texture.h"

// Every picture here is painted when first drawn: the game scene builds all its screens at once,
// and a run shows few of them (a headless run none).
namespace skew::pictures {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.10f, 0.10f, 1};

std::vector<Vec2> RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    // Limited to half the shorter side, so that opposite corners can't cross. The finger in
    // HandPicture is 20 wide with radius 10, which makes its ends half circles.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    std::vector<Vec2> points;
    // The centres of the corner arcs, counter-clockwise from the top right. The order must fit the
    // angles below, where corner c sweeps from c * 90 degrees to the next quarter.
    const Vec2 corners[4] = {{x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius},
                             {x1 - radius, y0 + radius}};
    for (int c = 0; c < 4; ++c) {
        // Seven points a corner, 15 degrees apart with both ends included. The straight sides need
        // no points of their own, as they join the last point of one arc to the first of the next.
        for (int i = 0; i <= 6; ++i) {
            const float angle = (c * 90 + i * 15) * kDegToRad;
            points.push_back(corners[c] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

// Five columns by seven rows, top row first.
const char* const* Glyph(char c) {
    // The letters A to Z come first and the digits follow from entry 26; the lookup below counts
    // on that order.
    static const char* const kGlyphs[][7] = {
        {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
        {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
        {".####", "#....", "#....", "#....", "#....", "#....", ".####"},  // C
        {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
        {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
        {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
        {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."},  // G
        {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},  // I
        {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
        {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
        {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
        {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
        {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"},  // N
        {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
        {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
        {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
        {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
        {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
        {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
        {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."},  // V
        {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"},  // W
        {"#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#"},  // X
        {"#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", "..#.."},  // Y
        {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
        {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},  // 0
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},  // 1
        {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},  // 2
        {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},  // 3
        {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},  // 4
        {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
        {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},  // 6
        {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
        {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
        {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},  // 9
    };
    if (c >= 'A' && c <= 'Z') return kGlyphs[c - 'A'];
    // Small letters share the shapes of the capitals.
    if (c >= 'a' && c <= 'z') return kGlyphs[c - 'a'];
    // The digits follow the 26 letters, so '7' is entry 33.
    if (c >= '0' && c <= '9') return kGlyphs[26 + c - '0'];
    // Other characters, a space among them, have no glyph. Callers must test for null, as
    // BrickWordPicture does.
    return nullptr;
}

// The five-pointed star around a centre.
std::vector<Vec2> Star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees so that one point faces straight up. Steps of 36 degrees alternate
        // between the tips at even i and the notches at odd i.
        const float angle = (90 + i * 36) * kDegToRad;
        points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * (i % 2 ? inner : outer));
    }
    return points;
}

}  // namespace

// Signed distance to a box of half size b with corner radius r centred at the origin, negative
// inside.
float RoundBoxDistance(Vec2 p, Vec2 b, float r) {
    // Folds the point into one quarter and measures it from the centre of the corner arc. For p =
    // (50, 0), b = (40, 20) and r = 5, q is (15, -15), and the result is 15 - 5 = 10, the distance
    // to the side at x = 40.
    const Vec2 q{std::abs(p.x) - b.x + r, std::abs(p.y) - b.y + r};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term counts only outside the inner box and the second only inside it. At the
    // centre of the same box q is (-35, -15), which gives -15 - 5 = -20, the distance to the
    // nearest side.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

namespace {

// Blends the shadow first and then the face, pixel by pixel, both shaped by RoundBoxDistance.
// Because the edges come from a distance, they stay smooth at any size.
std::shared_ptr<Texture> PaintBox(int width, int height, const BoxStyle& style) {
    auto texture = Texture::Create(width, height);
    Canvas canvas(*texture);
    const float s = style.shadow;
    // The box moves up by half the shadow to leave room for it below. With height 100 and shadow
    // 6, the centre is at 53 and the half height 45, so the face spans 8 to 98.
    const Vec2 centre{width / 2.0f, (height + s) / 2.0f};
    // The 2 pixels are a margin for the soft edge, which would otherwise be cut off at the border
    // of the texture.
    const Vec2 half{width / 2.0f - 2, (height - s) / 2.0f - 2};
    // A radius above half the box would break the distance formula, so a large one simply gives
    // round ends.
    const float radius = std::min({style.radius, half.x, half.y});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = RoundBoxDistance(p - centre, half, radius);
            if (s > 0) {
                // Adding s to the point's y measures a box shifted down by s. This comes before
                // the test of the cover, because the shadow also falls on pixels the face doesn't
                // reach.
                const float ds = RoundBoxDistance(p - centre + Vec2{0, s}, half, radius);
                canvas.Blend(x, y, Color{0, 0, 0, 0.3f * Smoothstep(2, -2, ds)});
            }
            // The edge is one pixel soft: a pixel centre 0.25 outside the outline gets a cover of
            // 0.25, one half a pixel outside gets none.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Runs from 0 at the bottom of the face to 1 at its top, and so blends fillBottom into
            // fill.
            const float up = std::clamp((p.y - (centre.y - half.y)) / (2 * half.y), 0.0f, 1.0f);
            Color c = Mix(style.fillBottom, style.fill, up);
            // The shine grows through the upper half and keeps away from the outline: none within
            // 2 pixels of it, full from 10 pixels inwards.
            if (up > 0.5f) c = Mix(c, kWhite, style.gloss * Smoothstep(0.5f, 0.9f, up) * Smoothstep(-2, -10, d));
            // The border lies inside the outline. With an edge width of 5 the fill changes to the
            // edge colour between 5.5 and 4.5 pixels inside. It comes after the gloss so that the
            // shine doesn't lighten it.
            c = Mix(c, style.edge, Smoothstep(-style.edgeWidth - 0.5f, -style.edgeWidth + 0.5f, d));
            // The alpha of fill rules the whole face, border included; the alphas of fillBottom
            // and edge have no effect.
            c.a = cover * style.fill.a;
            canvas.Blend(x, y, c);
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<Texture> BoxPicture(int width, int height, const BoxStyle& style) {
    // The style is captured by value, so the caller's BoxStyle may be a temporary such as the
    // result of GameButtonStyle.
    return Texture::PaintedFrom(width, height, [width, height, style] { return PaintBox(width, height, style); });
}

BoxStyle GameButtonStyle(Game game) {
    const Palette& palette = PaletteOf(game);
    // The lighter or darker look comes from the game's palette, while the sizes are in pixels and
    // don't scale with the box. Designated initialisers must keep the order in which BoxStyle
    // declares its fields.
    return {.fill = palette.brickAlt, .fillBottom = palette.brick, .edge = palette.outline, .edgeWidth = 5,
            .radius = 20, .gloss = 0.3f, .shadow = 6};
}

BoxStyle GamePanelStyle(Game game) {
    const Palette& palette = PaletteOf(game);
    // Built like the button from the mortar colour, with a lighter top, a wider border, a deeper
    // shadow and less gloss.
    return {.fill = Mix(palette.mortar, kWhite, 0.3f), .fillBottom = palette.mortar, .edge = palette.outline,
            .edgeWidth = 6, .radius = 28, .gloss = 0.1f, .shadow = 8};
}

// Sets a word as leaning bricks, one for each '#' of a glyph. The cell is the height of a brick in
// pixels and must be at least 2, since the inset below would otherwise give std::clamp a lower
// bound above the upper one.
std::shared_ptr<Texture> BrickWordPicture(std::string_view word, int cell, Game game) {
    const Palette& palette = PaletteOf(game);
    // With a cell of 20, a brick is 30 wide and the inset is 3; small cells still get an inset of
    // 1.
    const int brickW = cell * 3 / 2, gap = std::max(1, cell / 6);
    // Five columns of bricks and one empty column as the space between letters.
    const int letterW = 5 * brickW + brickW, skew = cell;
    // The extra skew makes room for the lean at the top. Two letters at cell 20 need 2 * 180 + 20
    // + 8 = 388 by 150 pixels.
    const int width = static_cast<int>(word.size()) * letterW + skew + 8, height = 7 * cell + 10;
    const std::string letters(word);  // the painter runs later: it keeps a copy
    return Texture::Painted(width, height, [=](Texture& texture) {
        Canvas canvas(texture);
        // With a single pass, the outline of a later brick would run over the face of the one
        // before it.
        for (int pass = 0; pass < 2; ++pass) {  // the outline first, then the bricks over it
            for (size_t i = 0; i < letters.size(); ++i) {
                const char* const* glyph = Glyph(letters[i]);
                // A character without a glyph draws nothing but keeps its width, since x0 counts
                // it through i. This is how a space works.
                if (!glyph) continue;
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        if (glyph[row][column] != '#') continue;
                        // Glyph rows run from the top while y runs from the bottom, hence 6 - row.
                        // At cell 20 the top row starts at 125 and ends at 145.
                        const float y0 = 5.0f + (6 - row) * cell;
                        // Shifts higher rows further to the right, so the word leans as a whole;
                        // the slant of the single brick is added separately below.
                        const float lean = skew * (y0 / height);
                        const float x0 = 4.0f + i * letterW + column * brickW + lean;
                        const std::vector<Vec2> brick = {{x0, y0}, {x0 + brickW, y0}, {x0 + brickW + cell * 0.3f, y0 + cell},
                                                         {x0 + cell * 0.3f, y0 + cell}};
                        if (pass == 0) {
                            canvas.Polygon(brick, palette.outline, palette.outline, 2.5f);
                            continue;
                        }
                        // The tone hangs on the letter's place and the brick's cell, so a word
                        // keeps its pattern of bricks however often it is painted.
                        const float tone = Hash01(static_cast<int>(i), row * 5 + column);
                        const Color face = Mix(palette.brick, palette.brickAlt, tone);
                        std::vector<Vec2> inner = brick;
                        // Pulls the corners inside a frame that is smaller by the gap. The outline
                        // colour from the first pass stays visible around the face and forms the
                        // joints.
                        for (Vec2& p : inner) p = Vec2{std::clamp(p.x, x0 + gap, x0 + brickW + cell * 0.3f - gap),
                                                       std::clamp(p.y, y0 + gap, y0 + cell - gap)};
                        canvas.Polygon(inner, face);
                        // A light line just under the upper edge of the face, as if lit from
                        // above.
                        canvas.Line({x0 + gap + 2, y0 + cell - gap - 1.5f}, {x0 + brickW - gap, y0 + cell - gap - 1.5f},
                                    1.5f, Color{1, 1, 1, 0.45f});
                    }
                }
            }
        }
    });
}

// Blends from bottom to top with a little grain, which breaks up the bands that smooth colours
// show in eight-bit channels. The alpha goes through the same blend as the colours.
std::shared_ptr<Texture> GradientPicture(int width, int height, Color top, Color bottom) {
    return Texture::Painted(width, height, [=](Texture& texture) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture.SetPixel(x, y, Mix(bottom, top, (y + 0.5f) / height + 0.015f * Grain(x, y, 7)));
    });
}

namespace {

// One stack of game shapes balancing on the horizon, standing on x, at most height tall.
void PaintBalancingStack(Canvas& canvas, float x, float height, int seed, const Ink& ink) {
    // Lower corners first, then the upper ones shifted by tilt. The calls below leave tilt at 0
    // and so get upright boxes.
    auto box = [&](float left, float bottom, float w, float h, float tilt = 0) {
        canvas.Polygon({{left, bottom}, {left + w, bottom}, {left + w + tilt, bottom + h}, {left + tilt, bottom + h}},
                       ink);
    };
    // The shapes are sized in sixths of the height, so a stack scales as a whole.
    const float unit = height / 6;
    // The seed picks one of four kinds, and default takes the last. Different second arguments to
    // the hash keep the choices independent of one another.
    switch (static_cast<int>(Hash01(seed, 1) * 4)) {
    case 0: {  // a tower of boxes, each a little smaller and a little off centre
        float bottom = 0, w = unit * (2.6f + Hash01(seed, 2)), centre = x;
        // Two or three boxes.
        const int count = 2 + static_cast<int>(Hash01(seed, 3) * 2);
        for (int k = 0; k < count && bottom + w * 0.7f <= height; ++k) {
            const float h = w * (0.6f + 0.4f * Hash01(seed, 10 + k));
            // Starts a pixel lower and is a pixel taller, so no seam shows between a box and what
            // carries it. The other stacks overlap their parts for the same reason.
            box(centre - w / 2, bottom - 1, w, h + 1);
            bottom += h;
            // Moves the next box by at most a fifth of this one's width, so its middle always
            // rests on the box below and the tower looks balanced.
            centre += (Hash01(seed, 20 + k) - 0.5f) * w * 0.4f;
            w *= 0.78f;
        }
        break;
    }
    case 1: {  // a seesaw: a plank on a wedge with a box at each end
        const float wedge = unit * 2.2f, plank = unit * 8;
        canvas.Polygon({{x - wedge / 2, -1}, {x + wedge / 2, -1}, {x, wedge * 0.9f}}, ink);
        // The plank lies at the tip of the wedge, about two units up.
        const float top = wedge * 0.9f;
        box(x - plank / 2, top - 1, plank, unit * 0.45f + 1);
        box(x - plank / 2 + 2, top + unit * 0.45f, unit * 1.6f, unit * 1.6f);
        box(x + plank / 2 - unit * 1.8f, top + unit * 0.45f, unit * 1.4f, unit * 1.4f);
        break;
    }
    case 2: {  // a post with a ball resting on it
        const float w = unit * 1.4f, h = unit * (2.5f + 1.5f * Hash01(seed, 4));
        box(x - w / 2, -1, w, h + 1);
        // The centre is one radius above the post, so the ball just touches its top.
        canvas.Disc({x, h + unit * 1.1f}, unit * 1.1f, ink);
        break;
    }
    default: {  // a T on its post, a triangle on one arm
        const float post = unit * 1.2f, h = unit * 2.6f, arm = unit * 5;
        box(x - post / 2, -1, post, h + 1);
        box(x - arm / 2, h - 1, arm, unit + 1);
        // The triangle's middle is 1.3 units right of the post's. It reaches from 0.3 to 2.3 units
        // and so stays on the arm, which ends at 2.5.
        const float tip = x + arm / 2 - unit * 1.2f;
        canvas.Polygon({{tip - unit, h + unit}, {tip + unit, h + unit}, {tip, h + unit * 2.6f}}, ink);
        break;
    }
    }
}

}  // namespace

// Paints one of two strips for the horizon: the rim of the ground below it when hanging is set,
// else the silhouettes standing on it.
std::shared_ptr<Texture> BlackBlocksPicture(int width, int height, bool hanging) {
    return Texture::Painted(width, height, [=](Texture& texture) {
        Canvas canvas(texture);
        if (hanging) {
            // The near rim of the ground under the horizon: a dark lip with pebbles, fading downwards.
            const Color earth{0.30f, 0.17f, 0.11f, 1};
            canvas.Shade([&](Vec2 p) {
                // Measured from the top of the picture, where the rim meets the horizon.
                const float below = height - p.y;
                const int column = static_cast<int>(p.x / 24);
                // Eases between the hashes of two neighbouring columns 24 pixels apart. The
                // weights reach 0 and 1 at the columns, so the lower edge is wavy without jumps.
                const float t = Smoothstep(0, 1, p.x / 24 - column);
                // Lies between 35 and 60 percent of the height: at a height of 100, from 35 to 60
                // pixels below the top.
                const float edge = height * (0.35f + 0.25f * (Hash01(column, 7) * (1 - t) + Hash01(column + 1, 7) * t));
                return Color{earth.r, earth.g, earth.b, below < edge ? 0.85f : 0.85f * Ramp(below - edge, height * 0.5f)};
            });
            // One pebble for every 37 pixels, moved sideways by up to 30 so that the spacing
            // doesn't show.
            for (int i = 0; i * 37.0f < width; ++i) {
                const float r = 2 + 4 * Hash01(i, 8);
                // The radius is part of the offset, so the upper side of a pebble stays 2 to 8
                // pixels below the top, whatever its size.
                canvas.Disc({i * 37.0f + 30 * Hash01(i, 9), height - r - 2 - 6 * Hash01(i, 10)}, r,
                            Color{earth.r * 0.8f, earth.g * 0.8f, earth.b * 0.8f, 0.9f});
            }
            // Ends the painter here; the stacks below belong to the other strip.
            return;
        }
        // Stacks of shapes balancing on the horizon against the evening sky: a hazy row far off, a
        // darker one in front.
        const Ink far(Color{0.45f, 0.33f, 0.36f, 0.55f}), near(Color{0.21f, 0.13f, 0.15f, 1});
        // The hazy row goes first so that the dark one stands in front of it.
        for (int row = 0; row < 2; ++row) {
            const float spacing = row == 0 ? 150.0f : 210.0f, offset = row == 0 ? 40.0f : 110.0f;
            // Runs one spacing past the right edge, so that a stack centred outside the picture
            // can still reach into it.
            for (int i = 0; offset + i * spacing < width + spacing; ++i) {
                // Even seeds for the far row and odd ones for the near row, so the two never
                // repeat each other's stacks.
                const int seed = i * 2 + row;
                const float x = offset + i * spacing + (Hash01(seed, 5) - 0.5f) * spacing * 0.4f;
                const float tall = height * (row == 0 ? 0.5f + 0.3f * Hash01(seed, 6) : 0.75f + 0.25f * Hash01(seed, 6));
                PaintBalancingStack(canvas, x, tall, seed, row == 0 ? far : near);
            }
        }
        // A strip of ground along the horizon carries them.
        canvas.Polygon({{-2, -2}, {width + 2.0f, -2}, {width + 2.0f, 4}, {-2, 4}}, near);
    });
}

std::shared_ptr<Texture> LockPicture() {
    return Texture::Painted(64, 64, [=](Texture& texture) {
        Canvas canvas(texture);
        // A wide dark ring with a thinner grey one over it leaves a dark outline on both sides of
        // the shackle.
        canvas.Ring({32, 38}, 13, 6, kInk);
        canvas.Ring({32, 38}, 13, 3, Color{0.75f, 0.75f, 0.78f, 1});
        // The body ends at the height of the ring's centre and is drawn after it, so only the
        // upper half of the ring shows.
        const std::vector<Vec2> body = RoundedRect(12, 6, 52, 38, 6);
        canvas.Polygon(body, Color{0.95f, 0.76f, 0.22f, 1}, kInk, 3);
        canvas.Disc({32, 24}, 5, kInk);
        canvas.Line({32, 22}, {32, 13}, 4, kInk);
    });
}

std::shared_ptr<Texture> PerfectStrikeIndicatorPicture(bool yes) {
    return Texture::Painted(32, 32, [=](Texture& texture) {
        Canvas canvas(texture);
        // A filled star for yes and a faint hollow dot for no, on the same 32 pixels so that one
        // can replace the other in place.
        if (yes) {
            canvas.Polygon(Star({16, 15}, 14, 6), Color{1, 0.85f, 0.2f, 1}, kInk, 2);
        } else {
            canvas.Disc({16, 16}, 7, Color{0, 0, 0, 0.35f});
            canvas.Ring({16, 16}, 7, 2, Color{1, 1, 1, 0.7f});
        }
    });
}

std::shared_ptr<Texture> SelectionRingPicture() {
    return Texture::Painted(128, 128, [=](Texture& texture) {
        Canvas canvas(texture);
        const Vec2 centre{64, 64};
        for (int i = 0; i < 8; ++i) {
            // Eight arcs, 45 degrees apart and 28 long, with gaps of 17 between them.
            const float a0 = i * 45 * kDegToRad, a1 = (i * 45 + 28) * kDegToRad;
            std::vector<Vec2> arc;
            // Out along the outer radius of 60 and back along the inner one of 50. If both loops
            // ran the same way, the outline would cross itself.
            for (int k = 0; k <= 8; ++k) {
                const float a = a0 + (a1 - a0) * k / 8;
                arc.push_back(centre + Vec2{std::cos(a), std::sin(a)} * 60);
            }
            for (int k = 8; k >= 0; --k) {
                const float a = a0 + (a1 - a0) * k / 8;
                arc.push_back(centre + Vec2{std::cos(a), std::sin(a)} * 50);
            }
            canvas.Polygon(arc, Color{1, 0.95f, 0.55f, 1}, kInk, 2);
        }
    });
}

std::shared_ptr<Texture> MedalPicture(int rank) {
    static const Color kMetals[3][2] = {{{0.80f, 0.50f, 0.25f, 1}, {0.55f, 0.30f, 0.12f, 1}},
                                        {{0.86f, 0.88f, 0.92f, 1}, {0.55f, 0.58f, 0.64f, 1}},
                                        {{1.00f, 0.84f, 0.28f, 1}, {0.76f, 0.52f, 0.08f, 1}}};
    // Points into the static table, so the painter can keep the pointer after this call has
    // returned. A rank outside 0..2 takes the nearest metal.
    const Color* metal = kMetals[std::clamp(rank, 0, 2)];
    return Texture::Painted(160, 160, [=](Texture& texture) {
        Canvas canvas(texture);
        const Vec2 centre{80, 80};
        // A toothed rim around a disc with a star.
        std::vector<Vec2> rim;
        // 48 points alternating between two radii make 24 teeth.
        for (int i = 0; i < 48; ++i) {
            const float a = i * 2 * kPi / 48;
            rim.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? 70.0f : 76.0f));
        }
        canvas.Polygon(rim, metal[1], kInk, 3);
        canvas.Disc(centre, 60, metal[0]);
        canvas.Ring(centre, 54, 3, metal[1]);
        // The star grows with the rank: its outer radius is 32, 36 and 40 for ranks 0, 1 and 2.
        canvas.Polygon(Star(centre, 40 - 4.0f * (2 - rank), 17), metal[1]);
        // A lighter, smaller star moved up and to the left leaves the darker one visible at the
        // lower right, which gives a raised look.
        canvas.Polygon(Star(centre + Vec2{-2, 2}, 36 - 4.0f * (2 - rank), 15), Mix(metal[0], kWhite, 0.35f));
        canvas.Disc(centre + Vec2{-26, 28}, 14, Color{1, 1, 1, 0.35f}, 10);
    });
}

std::shared_ptr<Texture> MedalShadowPicture() {
    return Texture::Painted(160, 160, [=](Texture& texture) {
        Canvas canvas(texture);
        // The picture has the medal's 160 pixels and the same centre, so both can be placed alike;
        // the soft edge replaces the teeth.
        canvas.Disc({80, 80}, 70, Color{0, 0, 0, 0.35f}, 10);
    });
}

std::shared_ptr<Texture> HandPicture() {
    return Texture::Painted(96, 128, [=](Texture& texture) {
        Canvas canvas(texture);
        const Color skin{1.0f, 0.86f, 0.72f, 1}, edge{0.45f, 0.28f, 0.18f, 1};
        // The pointing finger up, the fist below it.
        canvas.Polygon(RoundedRect(36, 56, 56, 122, 10), skin, edge, 3);
        // Drawn over the lower end of the finger, which reaches 16 pixels into the fist, so the
        // two look joined. The thumb follows last and lies over both.
        canvas.Polygon(RoundedRect(20, 8, 80, 72, 18), skin, edge, 3);
        // Three lines at heights 62, 48 and 34 part the folded fingers.
        for (int k = 0; k < 3; ++k) canvas.Line({56, 62.0f - 14 * k}, {76, 62.0f - 14 * k}, 2.5f, edge);
        canvas.Polygon(RoundedRect(10, 30, 32, 60, 10), skin, edge, 3);
        canvas.Disc({46, 112}, 4, Color{1, 1, 1, 0.5f}, 3);
    });
}

std::shared_ptr<Texture> TBlockPicture() {
    const Palette& palette = PaletteOf(Game::Skewpoise1);
    // The palette is a reference outside, but capturing it by value stores a copy of the whole
    // Palette in the painter.
    return Texture::Painted(96, 96, [=](Texture& texture) {
        Canvas canvas(texture);
        const std::vector<Vec2> t = {{4, 92}, {92, 92}, {92, 62}, {63, 62}, {63, 4}, {33, 4}, {33, 62}, {4, 62}};
        canvas.Polygon(t, palette.brick, palette.outline, 3);
        // The mortar lines divide the bar into three bricks and the stem into two. They use the
        // corner coordinates of the outline, so moving the T means moving them too.
        canvas.Line({33, 62}, {63, 62}, 2, palette.mortar);
        canvas.Line({33, 92}, {33, 62}, 2, palette.mortar);
        canvas.Line({63, 92}, {63, 62}, 2, palette.mortar);
        canvas.Line({33, 33}, {63, 33}, 2, palette.mortar);
    });
}

std::shared_ptr<Texture> CentreMarkPicture() {
    return Texture::Painted(32, 32, [=](Texture& texture) {
        Canvas canvas(texture);
        canvas.Line({16, 3}, {16, 29}, 3, kInk);
        canvas.Line({3, 16}, {29, 16}, 3, kInk);
        // The white ring comes over the dark cross, so the mark can be seen on light and on dark
        // ground.
        canvas.Ring({16, 16}, 7, 2.5f, kWhite);
    });
}

std::shared_ptr<Texture> OffsetFieldPicture(int size) {
    return Texture::Painted(size, size, [=](Texture& texture) {
        Canvas canvas(texture);
        const Vec2 centre{size / 2.0f, size / 2.0f};
        // 4 pixels smaller than half the picture, so that the ring on its rim still fits.
        canvas.Disc(centre, size / 2.0f - 4, Color{0.15f, 0.25f, 0.4f, 0.25f});
        canvas.Ring(centre, size / 2.0f - 4, 4, Color{1, 1, 1, 0.85f});
        // 24 ticks, one every 15 degrees, just inside the rim. At size 200 the rim is at 96 and
        // the ticks run from 86 to 92.
        for (int i = 0; i < 24; ++i) {
            const float a = i * 2 * kPi / 24;
            const Vec2 d{std::cos(a), std::sin(a)};
            canvas.Line(centre + d * (size / 2.0f - 14), centre + d * (size / 2.0f - 8), 2, Color{1, 1, 1, 0.6f});
        }
    });
}

// Draws two winding stems from the bottom to the top as short straight pieces, with leaves along
// the way.
std::shared_ptr<Texture> VinesPicture(int width, int height, bool right) {
    return Texture::Painted(width, height, [=](Texture& texture) {
        Canvas canvas(texture);
        const Color stem{0.20f, 0.40f, 0.14f, 1}, leaf{0.34f, 0.62f, 0.22f, 1}, leafLight{0.52f, 0.78f, 0.30f, 1};
        for (int strand = 0; strand < 2; ++strand) {
            Vec2 previous{};
            for (int y = 0; y <= height; y += 4) {
                const float wave = std::sin(y * 0.02f + strand * 2.1f) * width * 0.22f;
                // The first strand swings around 0.3 of the width and the second around 0.6, by
                // 0.22 either way, so both stay inside the picture.
                float x = width * (0.3f + 0.3f * strand) + wave;
                // The right-hand picture mirrors the stems before anything is drawn; the leaves
                // grow from the mirrored point.
                if (right) x = width - x;
                const Vec2 p{x, static_cast<float>(y)};
                // The first point has no predecessor, so it only sets where the stem begins.
                if (y > 0) canvas.Line(previous, p, 4.5f - strand, stem);
                previous = p;
                if (y % 36 == strand * 18) {
                    const float side = (y / 36 + strand) % 2 ? 1.0f : -1.0f;
                    const Vec2 tip = p + Vec2{side * 22, 10};
                    const std::vector<Vec2> shape = {p, p + Vec2{side * 8, 12}, tip, p + Vec2{side * 16, -2}};
                    canvas.Polygon(shape, (y / 36) % 3 ? leaf : leafLight, stem, 1.5f);
                }
            }
        }
    });
}

std::shared_ptr<Texture> RotationIconPicture(int mode) {
    return Texture::Painted(96, 96, [=](Texture& texture) {
        Canvas canvas(texture);
        const Vec2 centre{48, 48};
        canvas.Disc(centre, 44, Color{0.96f, 0.93f, 0.86f, 1});
        canvas.Ring(centre, 44, 4, kInk);
        // Mode 0 shows free turning, 1 shows steps of 22.5 degrees, and other values show steps of
        // 45.
        if (mode == 0) {
            // A smooth arc: the shape turns freely.
            for (int i = 0; i < 40; ++i) {
                // Forty pieces of 7 degrees run from 30 to 310 degrees, which leaves a gap in the
                // circle. The arrow head sits at the 30 degree end.
                const float a0 = (30 + i * 7) * kDegToRad, a1 = (30 + (i + 1) * 7) * kDegToRad;
                canvas.Line(centre + Vec2{std::cos(a0), std::sin(a0)} * 28, centre + Vec2{std::cos(a1), std::sin(a1)} * 28,
                            5, Color{0.2f, 0.45f, 0.8f, 1});
            }
            canvas.Polygon({centre + Vec2{24, 2}, centre + Vec2{36, 18}, centre + Vec2{14, 16}}, Color{0.2f, 0.45f, 0.8f, 1});
        } else {
            // Ticks every step around the dial, and a hand on one of them.
            const float step = mode == 1 ? 22.5f : 45;
            // Both steps are exact as floats, so the sum lands on 360 without rounding, and there
            // are exactly 16 or 8 ticks.
            for (float a = 0; a < 360; a += step) {
                const Vec2 d{std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
                canvas.Line(centre + d * 26, centre + d * 36, mode == 1 ? 3.0f : 5.0f, kInk);
            }
            // Points at the first tick clockwise from the top: 67.5 degrees in mode 1, otherwise
            // 45.
            const Vec2 hand{std::cos((90 - step) * kDegToRad), std::sin((90 - step) * kDegToRad)};
            canvas.Line(centre, centre + hand * 24, 6, Color{0.85f, 0.3f, 0.2f, 1});
            canvas.Disc(centre, 6, kInk);
        }
    });
}

std::shared_ptr<Texture> ScoreBarPicture() {
    return Texture::Painted(16, 64, [=](Texture& texture) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 16; ++x) {
                // Distance from the middle, from 0.06 in the two centre columns to 0.94 at the
                // sides, so the bar is bright in the middle like a tube. The rows are alike, so
                // stretching the bar in height doesn't distort it.
                const float across = std::abs(x + 0.5f - 8) / 8;
                texture.SetPixel(x, y, Mix(Color{1, 0.9f, 0.45f, 1}, Color{0.85f, 0.5f, 0.1f, 1}, across));
            }
    });
}

// Only the frame follows the given size. The box, triangle and ball stand at fixed pixels up to
// about x = 240 and y = 60, so a picture that shows them whole must be larger than that.
std::shared_ptr<Texture> ShapeContainerPicture(int width, int height) {
    return Texture::Painted(width, height, [=](Texture& texture) {
        Canvas canvas(texture);
        canvas.Polygon(RoundedRect(2, 2, width - 2.0f, height - 2.0f, 10), Color{0.2f, 0.3f, 0.45f, 0.35f},
                       Color{1, 1, 1, 0.8f}, 3);
        canvas.Polygon(RoundedRect(30, 20, 70, 60, 4), Color{0.86f, 0.5f, 0.24f, 1}, kInk, 2);
        canvas.Polygon({{110, 20}, {170, 20}, {140, 60}}, Color{0.2f, 0.42f, 0.72f, 1}, kInk, 2);
        canvas.Disc({220, 40}, 20, Color{0.34f, 0.62f, 0.24f, 1});
        canvas.Ring({220, 40}, 20, 2, kInk);
    });
}

}  // namespace skew::pictures
