/*
 * Tests BrickSheets as a whole: where pictures land, that their coverage matches the shape in
 * every game, that painting is repeatable, and how bad input is answered. The order of calls
 * matters throughout: Add returns a placement, Paint closes the set, and Textures then gives one
 * list per game, indexed by sheet. The pixels themselves are painted only when a texture is first
 * read, so some checks read a texture just to trigger that. Pictures painted singly by PaintShape,
 * PaintItem and PaintSurface are covered where they share the same promises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "content/PictureProbe.h"
#include "content/pictures/Pictures.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

using probe::At;
using probe::Box;

constexpr Game kGames[] = {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3};

// A shape with points that must be fully opaque and points that must be fully transparent, in
// template units around its (0, 0).
struct Probe {
    const char* what;
    Shape shape;
    std::vector<Vec2> inside;   // at least a few pixels from the edge
    std::vector<Vec2> outside;  // within the picture's rectangle
};

// An L and a T (concave, one of each winding), a circle and a "Long" of 1.97 x 0.5.
std::vector<Probe> Probes() {
    const Shape l{{{-0.75f, -0.5f}, {0.75f, -0.5f}, {0.75f, 0}, {-0.25f, 0}, {-0.25f, 0.5f}, {-0.75f, 0.5f}}};
    Shape t{{{-0.75f, 0},
             {-0.25f, 0},
             {-0.25f, -0.5f},
             {0.25f, -0.5f},
             {0.25f, 0},
             {0.75f, 0},
             {0.75f, 0.5f},
             {-0.75f, 0.5f}}};
    // The points above run counter-clockwise, as the L's do, so reversing them supplies the other
    // winding.
    std::reverse(t.outline.begin(), t.outline.end());
    // Some outside points sit just past an edge to catch a picture that is shifted or too large:
    // the L ends at x 0.75 and is probed at 0.765, and the Long ends at 0.985 and is probed at
    // 0.995, one pixel on.
    return {
        {"L",
         l,
         {{-0.5f, -0.25f}, {0.5f, -0.25f}, {-0.5f, 0.25f}},
         {{0.5f, 0.25f}, {0.1f, 0.3f}, {0.765f, -0.2f}}},
        {"T, clockwise", t, {{0, -0.25f}, {0.6f, 0.25f}, {-0.6f, 0.25f}}, {{0.6f, -0.25f}, {-0.5f, -0.4f}}},
        {"circle", {{}, 0.5f}, {{0, 0}, {0.3f, 0.3f}, {-0.45f, 0}}, {{0.45f, 0.45f}, {-0.42f, -0.42f}}},
        {"Long", Box(1.97f, 0.5f), {{0.95f, 0.2f}, {-0.95f, -0.2f}}, {{0, 0.262f}, {0.995f, 0}}},
    };
}

TEST(PictureSheetsTest, ShapesAreOpaqueInsideAndTransparentOutsideWhereThePlacementSaysInEveryGame) {
    const Look looks[] = {Look::Bricks, Look::Helium, Look::Heavy, Look::Gravity,
                          Look::Hinged, Look::Bonus,  Look::Metal};
    BrickSheets sheets;
    // The probe pointer refers into the probes vector below, which must stay alive and unchanged
    // while these are in use.
    struct Placed {
        const Probe* probe;
        Look look;
        Placement placement;
    };
    const std::vector<Probe> probes = Probes();
    std::vector<Placed> placed;
    int next = 0;
    // The 28 pictures are dealt over eight sheets in turn, so the first four sheets get four each
    // and the rest three, with different shapes sharing a sheet.
    for (const Probe& p : probes)
        for (Look look : looks) placed.push_back({&p, look, sheets.Add(next++ % 8, p.shape, look)});
    sheets.Paint();
    for (Game game : kGames)
        for (const Placed& each : placed) {
            SCOPED_TRACE(std::string(each.probe->what) + ", look " +
                         std::to_string(static_cast<int>(each.look)) + ", game " +
                         std::to_string(static_cast<int>(game)));
            // Every outline here has bounds centred on (0, 0), so its pivot is the middle of the
            // rectangle.
            EXPECT_EQ((Vec2{0.5f, 0.5f}), each.placement.pivot);
            const Texture& texture = *sheets.Textures(game)[each.placement.sheet];
            for (Vec2 p : each.probe->inside)
                EXPECT_EQ(255, At(texture, each.placement, p).a) << p.x << ", " << p.y;
            for (Vec2 p : each.probe->outside)
                EXPECT_EQ(0, At(texture, each.placement, p).a) << p.x << ", " << p.y;
        }
}

TEST(PictureSheetsTest, EveryGameHasTheSameLayoutAndCoverageInItsOwnColours) {
    BrickSheets sheets;
    const Placement bricks = sheets.Add(3, Box(2, 1), Look::Bricks);
    const Placement gravity = sheets.Add(3, Box(1, 1), Look::Gravity);
    sheets.Add(5, {{}, 0.75f}, Look::Bonus);
    sheets.Paint();
    // Sheets that were given no picture are compared too, so they must also agree in size between
    // the games.
    for (int sheet = 0; sheet < BrickSheets::kSheetCount; ++sheet) {
        const Texture& first = *sheets.Textures(Game::Skewpoise1)[sheet];
        for (Game game : {Game::Skewpoise2, Game::Skewpoise3}) {
            const Texture& other = *sheets.Textures(game)[sheet];
            ASSERT_EQ(first.Width(), other.Width());
            ASSERT_EQ(first.Height(), other.Height());
            // Alpha is the last of a pixel's four bytes, so starting at 3 and stepping by 4
            // compares coverage and leaves the colours free to differ.
            for (int i = 3; i < first.Width() * first.Height() * 4; i += 4)
                ASSERT_EQ(first.Bytes()[i], other.Bytes()[i]) << "alpha differs on sheet " << sheet;
        }
    }
    // The mean colour inside: clearly apart from game to game.
    auto mean = [&](Game game, const Placement& placement) {
        const Texture& texture = *sheets.Textures(game)[placement.sheet];
        float sum[3] = {};
        int count = 0;
        // The grid stays within 0.45 of the centre, which lies inside both the 2 x 1 and the 1 x 1
        // box, so each sample is a painted pixel.
        for (float x = -0.45f; x <= 0.45f; x += 0.05f)
            for (float y = -0.45f; y <= 0.45f; y += 0.05f, ++count) {
                const Rgba8 p = At(texture, placement, {x, y});
                sum[0] += p.r / 255.0f, sum[1] += p.g / 255.0f, sum[2] += p.b / 255.0f;
            }
        return Color{sum[0] / count, sum[1] / count, sum[2] / count};
    };
    for (const Placement* placement : {&bricks, &gravity})
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                // The differences of the three channels are added up, each on a scale of 0 to 1:
                // 0.1 in every channel makes 0.3 and passes.
                const Color ca = mean(kGames[a], *placement), cb = mean(kGames[b], *placement);
                EXPECT_GT(std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b), 0.25f)
                    << "games " << a << " and " << b << " on sheet " << placement->sheet;
            }
}

TEST(PictureSheetsTest, PicturesOnASheetNeverOverlapStayInsideItAndKeepATransparentBorder) {
    BrickSheets sheets;
    std::vector<Placement> placements;
    for (int k = 0; k < 36; ++k) {
        // The remainders give a repeatable mix of sizes: picture 8 is a box of 1 x 0.5, and
        // picture 9 a circle of radius 0.5. Every fifth picture is a circle, and the pictures
        // alternate between sheets 0 and 1.
        const float width = 0.5f * (1 + k % 7), height = 0.5f * (1 + (k * 5) % 4);
        const Shape shape = k % 5 == 4 ? Shape{{}, 0.25f * (1 + k % 4)} : Box(width, height);
        placements.push_back(sheets.Add(k % 2, shape, Look::Bricks));
    }
    sheets.Paint();
    for (size_t i = 0; i < placements.size(); ++i) {
        const Rect a = placements[i].pixels;
        SCOPED_TRACE("picture " + std::to_string(i));
        for (Game game : kGames) {
            const Texture& texture = *sheets.Textures(game)[placements[i].sheet];
            ASSERT_LE(a.x + a.width, texture.Width());
            ASSERT_LE(a.y + a.height, texture.Height());
            ASSERT_LE(texture.Width(), 2048);
            const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y);
            const int w = static_cast<int>(a.width), h = static_cast<int>(a.height);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Two pixels on each side. Neighbours whose rectangles touch therefore still
                    // have four transparent pixels between their painted parts.
                    const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                    if (border) {
                        ASSERT_EQ(0, texture.GetPixelBytes(x0 + x, y0 + y).a) << x << ", " << y;
                    }
                }
        }
        // Comparing only with earlier pictures visits each pair once.
        for (size_t j = 0; j < i; ++j) {
            const Rect b = placements[j].pixels;
            // Rectangles that share an edge count as apart: one from 0 to 100 and another starting
            // at 100 pass.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(placements[i].sheet != placements[j].sheet || apart) << "overlaps picture " << j;
        }
    }
}

TEST(PictureSheetsTest, EveryPictureComesOutTheSameEveryRun) {
    // The BrickSheets is gone when this returns, and its texture has not been read yet. The
    // returned pointer must therefore keep alive whatever the later painting needs.
    auto paintAll = [] {
        BrickSheets sheets;
        sheets.Add(0, Box(1.5f, 1), Look::Bricks);
        sheets.Add(0, {{}, 0.5f}, Look::Heavy);
        sheets.Paint();
        Placement placement;
        return std::vector<std::shared_ptr<Texture>>{sheets.Textures(Game::Skewpoise3)[0],
                                                     PaintShape(Box(1, 1), Look::GlassCrack2, placement),
                                                     PaintItem(Item::Saw), PaintSurface(Surface::Ice)};
    };
    const auto first = paintAll(), second = paintAll();
    for (size_t i = 0; i < first.size(); ++i) {
        // The sizes are asserted first because the byte comparison takes its length from the first
        // run's picture alone.
        ASSERT_EQ(first[i]->Width(), second[i]->Width());
        ASSERT_EQ(first[i]->Height(), second[i]->Height());
        EXPECT_EQ(
            0, std::memcmp(first[i]->Bytes(), second[i]->Bytes(), first[i]->Width() * first[i]->Height() * 4))
            << "picture " << i;
    }
}

TEST(PictureSheetsTest, AGameSheetPaintsOnlyItsOwnGameAndTheSameAsWithTheOthersPainted) {
    const auto make = [](BrickSheets& sheets) {
        sheets.Add(0, Box(1.5f, 1), Look::Bricks);
        sheets.Add(0, {{}, 0.5f}, Look::Heavy);
        sheets.Paint();
    };
    BrickSheets alone, all;
    make(alone);
    make(all);
    // Reading the bytes makes this one texture paint. The other games' textures must still report
    // that they are unpainted afterwards.
    const Texture& second = *alone.Textures(Game::Skewpoise2)[0];
    (void)second.Bytes();
    EXPECT_FALSE(alone.Textures(Game::Skewpoise1)[0]->IsPainted());
    EXPECT_FALSE(alone.Textures(Game::Skewpoise3)[0]->IsPainted());
    // Painting runs in game order here, so the second game is painted after the first, and
    // anything carried over from one to the next would show in the comparison.
    for (Game game : kGames) (void)all.Textures(game)[0]->Bytes();
    const Texture& together = *all.Textures(Game::Skewpoise2)[0];
    EXPECT_EQ(0, std::memcmp(second.Bytes(), together.Bytes(), second.Width() * second.Height() * 4));
}

TEST(PictureSheetsTest, BadArgumentsLogOneLineAndGiveNeutralResults) {
    LogCapture log;
    log.SetQuiet(true);
    BrickSheets sheets;
    EXPECT_TRUE(sheets.Textures(Game::Skewpoise1).empty());  // nothing before Paint
    struct Case {
        const char* what;
        int sheet;
        Shape shape;
    };
    const Case nowhere[] = {{"sheet 8", 8, Box(1, 1)}, {"sheet -1", -1, Box(1, 1)}};
    for (const Case& c : nowhere) {
        // Clearing before each call makes the count below that call's own.
        log.Clear();
        const Placement placement = sheets.Add(c.sheet, c.shape, Look::Bricks);
        EXPECT_EQ(-1, placement.sheet) << c.what;
        EXPECT_EQ(0, placement.pixels.width) << c.what;
        EXPECT_EQ(1u, log.Lines().size()) << c.what;
    }
    // Unlike a bad sheet number, a bad shape keeps its sheet in the placement and logs one line.
    // The last case is 3000 pixels wide, more than the 2048 a sheet may have.
    const Case empty[] = {{"no outline", 1, Shape{}},
                          {"two points", 1, Shape{{{0, 0}, {1, 0}}}},
                          {"no area", 1, Shape{{{0, 0}, {1, 0}, {2, 0}}}},
                          {"larger than a sheet", 1, Box(30, 1)}};
    std::vector<Placement> emptyPlacements;
    for (const Case& c : empty) {
        log.Clear();
        emptyPlacements.push_back(sheets.Add(c.sheet, c.shape, Look::Bricks));
        EXPECT_EQ(1, emptyPlacements.back().sheet) << c.what;
        EXPECT_EQ(1u, log.Lines().size()) << c.what;
    }
    // Add accepts the unknown look; its log line appears only when the sheet is painted, which is
    // why it is counted further down.
    const Placement oddLook = sheets.Add(2, Box(1, 1), static_cast<Look>(42));
    {
        BrickSheets large;  // a sheet holds four pictures of ten units square, not five
        // Ten units are 1000 pixels, so two pictures fit along 2048 and three do not, which gives
        // two rows of two.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(4, large.Add(4, Box(10, 10), Look::Bricks).sheet);
        log.Clear();
        EXPECT_EQ(-1, large.Add(4, Box(10, 10), Look::Bricks).sheet);
        EXPECT_TRUE(log.Contains("full"));
    }

    log.Clear();
    sheets.Paint();
    // Whatever rectangle a bad shape was given must stay fully transparent.
    for (const Placement& placement : emptyPlacements) {
        const Texture& texture = *sheets.Textures(Game::Skewpoise1)[1];
        const Rect& r = placement.pixels;
        for (int y = 0; y < static_cast<int>(r.height); ++y)
            for (int x = 0; x < static_cast<int>(r.width); ++x)
                EXPECT_EQ(0, texture.GetPixelBytes(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a);
    }
    EXPECT_EQ(0, At(*sheets.Textures(Game::Skewpoise2)[2], oddLook, {0, 0}).a);
    EXPECT_EQ(1u, log.Lines().size());  // the unknown look, once its sheet is painted on first use

    // A copy of the list, so that the comparison after the second Paint tests that the pointers
    // are the same ones.
    const std::vector<std::shared_ptr<Texture>> painted = sheets.Textures(Game::Skewpoise1);
    log.Clear();
    sheets.Paint();
    EXPECT_EQ(1u, log.Lines().size());
    EXPECT_EQ(painted, sheets.Textures(Game::Skewpoise1));  // the same textures, not painted again
    // Once Paint has run the layout is fixed, and a further Add is turned away with sheet -1.
    EXPECT_EQ(-1, sheets.Add(0, Box(1, 1), Look::Bricks).sheet);
    EXPECT_TRUE(sheets.Textures(static_cast<Game>(7)).empty());

    log.Clear();
    Placement placement;
    // Even an empty outline yields a texture, as large as its placement says and transparent in
    // the middle, so the caller gets something it can use.
    const auto shape = PaintShape(Shape{}, Look::Glass, placement);
    EXPECT_EQ(-1, placement.sheet);
    EXPECT_EQ(shape->Width(), placement.pixels.width);
    EXPECT_EQ(0, shape->GetPixelBytes(shape->Width() / 2, shape->Height() / 2).a);
    EXPECT_EQ(1, PaintItem(static_cast<Item>(99))->Width());
    EXPECT_EQ(1, PaintSurface(static_cast<Surface>(99))->Width());
    // One line each for the empty shape, the unknown item and the unknown surface.
    EXPECT_EQ(3u, log.Lines().size());
}

}  // namespace
}  // namespace skew::pictures
