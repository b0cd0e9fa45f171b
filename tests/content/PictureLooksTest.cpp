/*
 * Checks what tells the looks apart once they are painted: patterns that hold across the games'
 * colours, pins, chevrons and cracks in glass. Brick looks go through BrickSheets: shapes are
 * added and their placements kept, Paint is called, and each game's texture is then read through
 * the same placement. Glass is painted one shape at a time with PaintShape, which fills in the
 * placement. Most checks work on luminance sampled one pixel apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/PictureProbe.h"
#include "content/pictures/Pictures.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

using probe::At;
using probe::Box;
using probe::Luma;

constexpr Game kGames[] = {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3};

// The luminance of a picture's inside, sampled on a grid of template units and brought to
// zero mean and unit spread: what is left is the pattern, whatever the colours.
std::vector<float> Pattern(const Texture& texture, const Placement& placement, Vec2 half) {
    // A step of 0.01 unit is one pixel. Callers that compare two patterns must pass the same half,
    // so that sample i is the same point in both lists.
    std::vector<float> lumas;
    for (float y = -half.y; y <= half.y; y += 0.01f)
        for (float x = -half.x; x <= half.x; x += 0.01f)
            lumas.push_back(Luma(At(texture, placement, {x, y})));
    // Subtracting the mean and dividing by the deviation removes brightness and contrast: lumas
    // 0.2 and 0.4 become about -1 and 1, and so do 0.4 and 0.8. The small term under the root
    // keeps a flat picture from dividing by zero.
    float mean = 0, spread = 0;
    for (float l : lumas) mean += l / lumas.size();
    for (float l : lumas) spread += (l - mean) * (l - mean) / lumas.size();
    for (float& l : lumas) l = (l - mean) / std::sqrt(spread + 1e-6f);
    return lumas;
}

// The mean absolute difference, 0 for equal patterns. The length of a drives the loop, so b must
// be at least as long and a must not be empty.
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / a.size();
}

TEST(PictureLooksTest, EachLookHasItsOwnPatternNotOnlyItsOwnColours) {
    struct Case {
        const char* name;
        Look look;
    };
    const Case looks[] = {{"Bricks", Look::Bricks},   {"Helium", Look::Helium}, {"Heavy", Look::Heavy},
                          {"Gravity", Look::Gravity}, {"Bonus", Look::Bonus},   {"Metal", Look::Metal}};
    const Shape shape = Box(2, 1);
    // Three pixels short of the box's edges, which keeps the outline out of the pattern.
    const Vec2 half{0.97f, 0.47f};
    BrickSheets sheets;
    std::vector<Placement> placements;
    for (const Case& c : looks) placements.push_back(sheets.Add(0, shape, c.look));
    sheets.Paint();
    // The same look in another game's colours keeps its pattern...
    float sameLook = 0;
    for (const Placement& placement : placements)
        for (Game game : {Game::Skewpoise2, Game::Skewpoise3})
            sameLook =
                std::max(sameLook, Distance(Pattern(*sheets.Textures(Game::Skewpoise1)[0], placement, half),
                                            Pattern(*sheets.Textures(game)[0], placement, half)));
    // ...while two looks differ in it by far more, in every game.
    for (Game game : kGames)
        for (size_t a = 0; a < placements.size(); ++a)
            for (size_t b = a + 1; b < placements.size(); ++b) {
                // The limit scales with the largest drift a look showed between games: a drift of
                // 0.1 asks for more than 0.4 between two looks.
                const Texture& texture = *sheets.Textures(game)[0];
                EXPECT_GT(
                    Distance(Pattern(texture, placements[a], half), Pattern(texture, placements[b], half)),
                    2 * sameLook + 0.2f)
                    << looks[a].name << " and " << looks[b].name << " in game " << static_cast<int>(game);
            }
}

TEST(PictureLooksTest, HingedPiecesShowAPinAtEveryPinPointAndAreBricksElsewhere) {
    Shape shape = Box(1.5f, 0.5f);
    shape.pins = {{-0.5f, 0}, {0.5f, 0}};
    BrickSheets sheets;
    // Both looks get the same shape, pins included, so the plain bricks serve as the reference for
    // every pixel of the hinged piece.
    const Placement bricks = sheets.Add(0, shape, Look::Bricks), hinged = sheets.Add(1, shape, Look::Hinged);
    sheets.Paint();
    for (Game game : kGames) {
        const Texture &plain = *sheets.Textures(game)[0], &pinned = *sheets.Textures(game)[1];
        for (Vec2 pin : shape.pins) EXPECT_LT(Luma(At(pinned, hinged, pin)), 0.2f) << "the pin's bore";
        int changed = 0;
        for (float y = -0.24f; y <= 0.24f; y += 0.01f)
            for (float x = -0.74f; x <= 0.74f; x += 0.01f) {
                const Rgba8 a = At(plain, bricks, {x, y}), b = At(pinned, hinged, {x, y});
                // The comparison is exact, so away from its pins the hinged look has to repeat the
                // brick look to the byte.
                if (a == b) continue;
                ++changed;
                const float nearest =
                    std::min((Vec2{x, y} - shape.pins[0]).Length(), (Vec2{x, y} - shape.pins[1]).Length());
                EXPECT_LT(nearest, 0.15f) << "changed at " << x << ", " << y;
            }
        // A disc 20 pixels across covers about 314 pixels, so two give some 628, well over the
        // limit, while one alone falls short.
        EXPECT_GT(changed, 2 * 200);  // both pins drawn, each some 20 pixels across
    }
}

// The rows of a brick that hold its chevron ink, lowest first: how wide each row's ink spreads.
std::vector<int> InkSpreadByRow(const Texture& texture, const Placement& placement, Vec2 centre) {
    // The window reaches 22 pixels each way from the centre. Rows without ink are skipped, so the
    // first entry is the lowest ink, wherever it lies.
    std::vector<int> spreads;
    for (int row = -22; row <= 22; ++row) {
        int lo = 99, hi = -99;
        for (int column = -22; column <= 22; ++column)
            if (Luma(At(texture, placement, centre + Vec2(column, row) * 0.01f)) > 0.7f) {
                lo = std::min(lo, column);
                hi = std::max(hi, column);
            }
        if (hi >= lo) spreads.push_back(hi - lo + 1);
    }
    return spreads;
}

TEST(PictureLooksTest, GravityChevronsPointToTheShapesOwnDown) {
    BrickSheets sheets;
    const Placement gravity =
        sheets.Add(0, Box(1.5f, 0.5f), Look::Gravity);  // the "G" goes in the middle brick
    sheets.Paint();
    for (Game game : kGames)
        for (float x : {-0.5f, 0.5f}) {
            const std::vector<int> spreads = InkSpreadByRow(*sheets.Textures(game)[0], gravity, {x, 0});
            ASSERT_GT(spreads.size(), 10u);
            // Only the lower half is searched, so the ink has to widen soon above its tip. A tip 4
            // pixels wide needs a row of at least 9.
            const int widest = *std::max_element(spreads.begin(), spreads.begin() + spreads.size() / 2);
            EXPECT_LT(spreads.front() * 2, widest)
                << "the lowest ink is a chevron's tip, in game " << static_cast<int>(game);
        }
}

TEST(PictureLooksTest, GlassIsTranslucentWithAFirmerRimAndItsCracksGrowPhaseByPhase) {
    const Shape shape = Box(1.5f, 1);
    Placement whole, first, second;
    const auto glass = PaintShape(shape, Look::Glass, whole);
    const auto crack1 = PaintShape(shape, Look::GlassCrack1, first);
    const auto crack2 = PaintShape(shape, Look::GlassCrack2, second);
    // Equal rectangles let the loop below read all three textures through the one placement.
    EXPECT_EQ(whole.pixels, first.pixels);
    EXPECT_EQ(whole.pixels, second.pixels);
    // A shape painted on its own belongs to no sheet.
    EXPECT_EQ(-1, whole.sheet);

    std::vector<float> alphas;
    int cracked1 = 0, cracked2 = 0, grown = 0;
    for (float y = -0.47f; y <= 0.47f; y += 0.01f)
        for (float x = -0.72f; x <= 0.72f; x += 0.01f) {
            const Rgba8 g = At(*glass, whole, {x, y});
            alphas.push_back(g.a / 255.0f);
            EXPECT_GT(g.a, 0.1f * 255) << "explosions would see no glass at " << x << ", " << y;
            // A pixel counts as cracked when its luminance differs from the whole glass by more
            // than 0.15, whether lighter or darker.
            const bool in1 = std::abs(Luma(At(*crack1, whole, {x, y})) - Luma(g)) > 0.15f;
            const bool in2 = std::abs(Luma(At(*crack2, whole, {x, y})) - Luma(g)) > 0.15f;
            cracked1 += in1;
            cracked2 += in2;
            grown += in1 && in2;
        }
    // This puts the median in the middle slot without a full sort. The median stands for the pane
    // itself, since a few odd pixels barely move it.
    std::nth_element(alphas.begin(), alphas.begin() + alphas.size() / 2, alphas.end());
    const float median = alphas[alphas.size() / 2];
    EXPECT_GT(median, 0.4f);
    EXPECT_LT(median, 0.65f);
    // The top edge is at 0.5, so this point is two pixels inside it and the next is one pixel
    // outside.
    EXPECT_GT(At(*glass, whole, {0, 0.48f}).a / 255.0f, median + 0.2f) << "the rim";
    EXPECT_EQ(0, At(*glass, whole, {0, 0.51f}).a);
    EXPECT_GT(cracked1, 100);
    // With 200 pixels in the first crack, the second needs at least 401 and must share at least
    // 161 with the first.
    EXPECT_GT(cracked2, 2 * cracked1);
    EXPECT_GT(grown, cracked1 * 8 / 10) << "the second crack keeps the first";
}

}  // namespace
}  // namespace skew::pictures
