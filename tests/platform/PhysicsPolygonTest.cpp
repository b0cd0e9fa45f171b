/*
 * Checks the splitting of outlines into convex pieces against geometry worked out independently
 * here, then checks the polygon collider that takes such outlines. Each decomposition case is
 * judged by piece count, corner count, convexity, total area and a grid of sample points. The
 * helpers differ in what they accept: the convex test needs counter-clockwise points, while the
 * outline test takes either winding. The collider tests then drop a box into a concave shape and
 * offer an outline that must be refused.
 */
#include <cmath>

#include "PhysicsTestFixture.h"
#include "platform/physics/ConvexDecomposition.h"

namespace skew::test {
namespace {

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones. The unit
// square gives 0 + 1 + 1 + 0 = 2, halved to 1.
float Area(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) twice += Cross(points[i], points[(i + 1) % points.size()]);
    return twice / 2;
}

// The point must lie to the left of every edge, which holds only for counter-clockwise pieces. A
// point on an edge counts as inside, so one on a cut shared by two pieces would count twice.
bool InsideConvex(const std::vector<Vec2>& piece, Vec2 p) {
    for (size_t i = 0; i < piece.size(); ++i)
        if (Cross(piece[(i + 1) % piece.size()] - piece[i], p - piece[i]) < 0) return false;
    return true;
}

// Even-odd rule: each edge crossed by a ray going right from the point flips the answer, so
// winding does not matter. Level edges fail the first half of the condition, which keeps the
// division from ever seeing b.y == a.y.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> Reversed(std::vector<Vec2> points) { return {points.rbegin(), points.rend()}; }

std::vector<Vec2> RegularPolygon(int corners, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) points.push_back(Rotate({radius, 0}, 360.0f * i / corners));
    return points;
}

// Tips at radius 2 alternate with inner corners at 0.8, so five arms give ten points 36 degrees
// apart. The inner corners are the reflex ones that force cuts.
std::vector<Vec2> Star(int arms) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * arms; ++i) points.push_back(Rotate({i % 2 ? 0.8f : 2.0f, 0}, 180.0f * i / arms));
    return points;
}

// Both arms are one unit wide and (1, 1) is the only reflex corner, so a single cut is enough.
const std::vector<Vec2> kL{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
// Teeth pointing down: every tooth must end in its own piece.
const std::vector<Vec2> kComb{{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0},
                              {3, 2}, {4, 2}, {4, 0}, {5, 0}, {5, 3}, {0, 3}};

// The piece count is a range because an outline can be cut up in more than one valid way.
struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
    size_t fewestPieces;
    size_t mostPieces;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class PhysicsDecompositionTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(PhysicsDecompositionTest, PiecesAreSmallConvexAndCoverTheOutlineExactlyOnce) {
    const OutlineCase& c = GetParam();
    const auto pieces = DecomposeConvex(c.outline, 8);
    EXPECT_GE(pieces.size(), c.fewestPieces);
    EXPECT_LE(pieces.size(), c.mostPieces);

    float pieceArea = 0;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
            // Strictly above zero, so a leftover point in the middle of a straight side, whose
            // cross product is 0, fails too.
            EXPECT_GT(Cross(b - a, d - b), 0)
                << "corner " << i << ": not strictly convex and counter-clockwise";
        }
        pieceArea += Area(piece);
    }
    // Clockwise outlines have negative area, hence the fabs. Equal area alone could hide an
    // overlap that makes up for a gap, so the samples below check coverage point by point.
    EXPECT_NEAR(pieceArea, std::fabs(Area(c.outline)), 1e-3f);
    // Points spread over the outline's box at odd offsets, so none lies on an edge.
    Vec2 low = c.outline[0], high = c.outline[0];
    for (Vec2 p : c.outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    for (float u = 0.0137f; u < 1; u += 0.0713f) {
        for (float v = 0.0291f; v < 1; v += 0.0689f) {
            const Vec2 p{low.x + u * (high.x - low.x), low.y + v * (high.y - low.y)};
            int covering = 0;
            // Each piece adds 0 or 1: a total of 0 inside the outline is a gap, 2 an overlap.
            for (const auto& piece : pieces) covering += InsideConvex(piece, p);
            EXPECT_EQ(covering, InsideOutline(c.outline, p) ? 1 : 0) << "at " << p.x << ", " << p.y;
        }
    }
}

// Each cut adds two corners to the total. With at most 8 per piece, two pieces hold 16 of the 22
// that twenty corners would need, while three hold exactly 24, hence the minimum of 3.
INSTANTIATE_TEST_SUITE_P(
    PhysicsOutlines, PhysicsDecompositionTest,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      OutlineCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
                      OutlineCase{"RepeatedAndCollinearPoints",
                                  {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0}},
                                  1,
                                  1},
                      OutlineCase{"L", kL, 2, 2}, OutlineCase{"LClockwise", Reversed(kL), 2, 2},
                      OutlineCase{"Comb", kComb, 3, 5}, OutlineCase{"CombClockwise", Reversed(kComb), 3, 5},
                      OutlineCase{"TwentyCorners", RegularPolygon(20, 1), 3, 4},
                      OutlineCase{"Star", Star(5), 5, 7}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST(PhysicsDecomposition, OutlinesWithoutAreaGiveNoPieces) {
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {2, 0}, {1, 0}}, 8).empty());  // out and back
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {0, 0}, {0, 0}}, 8).empty());
}

TEST(PhysicsDecomposition, NoPieceHasMoreCornersThanAllowed) {
    for (const int most : {3, 4, 8})
        for (const auto& piece : DecomposeConvex(RegularPolygon(24, 1), most))
            EXPECT_LE(piece.size(), size_t(most));
}

class PhysicsNotchTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// Treated as its convex hull, the L would catch the box on a slope above the notch and shed it.
TEST_P(PhysicsNotchTest, ABoxDroppedIntoTheNotchOfAnLComesToRestInIt) {
    GameObject& ell = scene.CreateObject("ell");
    // This puts the top of the foot at y = 0 and the upright's inner side at x = -1. The hull's
    // slope would pass over x = 0 at y = 2, well above where the box must rest.
    ell.SetPosition({-2, -1});
    ell.AddComponent<PolygonCollider>().SetPoints(GetParam() ? kL : Reversed(kL));
    GameObject& box = Box("box", {0, 4}, {0.5f, 0.5f}, BodyType::Dynamic);

    Steps(150);
    EXPECT_NEAR(box.Position().x, 0, 0.1f);
    EXPECT_NEAR(box.Position().y, 0.25f, 0.03f);  // on the foot, whose top is at y = 0
    EXPECT_NEAR(box.GetComponent<RigidBody>()->Velocity().Length(), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWindings, PhysicsNotchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CounterClockwise" : "Clockwise"; });

TEST_F(PhysicsTest, AnOutlineWithoutAreaIsRefusedWithOneLineAndTheOldOneKept) {
    GameObject& plate = scene.CreateObject("plate");
    auto& polygon = plate.AddComponent<PolygonCollider>();
    polygon.SetPoints({{0, 0}, {1, 0}, {1, 1}});
    LogCapture log;
    log.SetQuiet(true);
    polygon.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("plate"));
    EXPECT_EQ(polygon.Points().size(), 3u);
    // The old and the refused outline both have three points, so this query is what tells them
    // apart: it hits only the old triangle.
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0.1f}), &polygon);
}

}  // namespace
}  // namespace skew::test
