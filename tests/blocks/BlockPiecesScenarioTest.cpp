#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessLevelRun.h"

namespace skew::test {
namespace {

// Every scenario stands on one platform with a brick resting at its far left, so the level is
// neither won nor struck while it runs, and a shape waits in the container.
LevelText Stage() {
    LevelText level;
    level.Box(28, {0, -3}, {12, 0.5f}).Fixed(1, {-5.5f, -2.37f}).Fixed(1, {0, 3.7f});
    return level;
}

const SummaryBlock* Find(const LevelRun& run, int id) {
    for (const SummaryBlock& block : run.blocks)
        if (block.id == id) return &block;
    return nullptr;
}

struct PushCase {
    const char* name;
    float degrees;
    double force;
    Vec2 direction;  // of the brick's travel; zero: it stays
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class GravityBoxScenarioTest : public ::testing::TestWithParam<PushCase> {};

// A brick resting in a gravity box on the platform is pushed the way the box points, once the
// level lets its playfield go after the first half second.
TEST_P(GravityBoxScenarioTest, ABrickInsideTravelsTheWayTheBoxPoints) {
    const PushCase& c = GetParam();
    const Vec2 start{1, -2.56f};
    const LevelRun run = RunLevel(
        Stage().GravityBox({1, -1.75f}, {2.5f, 2}, c.degrees, c.force).Fixed(2, start).Text(), "", 50);
    ASSERT_EQ(run.status, 0) << run.out;
    const SummaryBlock* brick = Find(run, 2);
    ASSERT_TRUE(brick) << run.out;
    const Vec2 moved = brick->at - start;
    if (c.direction == Vec2{0, 0}) {
        EXPECT_LT(moved.Length(), 0.05f) << run.out;
    } else {
        EXPECT_GT(Dot(moved, c.direction), 0.2f) << run.out;
        const Vec2 across{-c.direction.y, c.direction.x};
        EXPECT_LT(std::abs(Dot(moved, across)), 0.05f) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(GravityBoxScenario, GravityBoxScenarioTest,
                         ::testing::Values(PushCase{"PointingRight", 0, 3, {1, 0}},
                                           PushCase{"TurnedBy90PushesUp", 90, 4, {0, 1}},
                                           PushCase{"TurnedBy180PushesLeft", 180, 3, {-1, 0}},
                                           PushCase{"ForceZeroLeavesItAlone", 0, 0, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A brick dropped above a black hole is swallowed and scores its two points; the level goes on.
TEST(BlackHoleScenarioTest, ABrickFallingInVanishesWithItsPoints) {
    const LevelRun run = RunLevel(Stage().Scaled(93, 0.5, {2, -1}).Fixed(2, {2, 1}).Text(), "", 90);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(Find(run, 2)) << run.out;
    EXPECT_EQ(run.points, 2) << run.out;
    EXPECT_FALSE(run.perfectStrike) << run.out;
    const SummaryBlock* hole = Find(run, 93);
    ASSERT_TRUE(hole);
    EXPECT_GE(hole->angle, -180);
    EXPECT_LT(hole->angle, 180);
}

// A brick held over the black hole is kinematic and is not swallowed.
TEST(BlackHoleScenarioTest, ABrickHeldOverItIsNotSwallowed) {
    const char* script =
        "40 down 0 3.7\n"
        "45 move 1 1\n"
        "50 move 2 0.2\n";  // held 1.2 below the finger: right over the hole
    const LevelRun run = RunLevel(Stage().Scaled(93, 0.5, {2, -1}).Text(), script, 90);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.points, 0) << run.out;
    const auto bricks = run.WithId(1);
    ASSERT_EQ(bricks.size(), 2u) << run.out;
    EXPECT_EQ(bricks[1].bodyType, "kinematic");
    EXPECT_NEAR((bricks[1].at - Vec2{2, -1}).Length(), 0, 0.05f) << run.out;
}

// A motor hinge runs from its first activation at its force x 0.7 x -66.6 degrees a second; a
// motored circle starts spinning at force x 1333 on a tap; a tapped motor cart drives off, while
// a cart without a switch stays put when tapped.
TEST(MotorScenarioTest, MotorsRunAsTheirPiecesSayAndTapsSwitchThem) {
    const std::string level = Stage()
                                  .Fixed(87, {-3, 0}, 0, -2)
                                  .Scaled(91, 0.5, {3, 0}, 0, -0.1)
                                  .Cart(85, {0, -2.5f}, {1.5f, 0.4f}, -1)
                                  .Cart(83, {3.5f, -2.5f}, {1.5f, 0.4f}, -1)
                                  .Text();
    const char* taps =
        "30 down 3 0\n31 up\n"          // the motored circle
        "32 down 0 -2.33\n33 up\n"      // the motor cart
        "34 down 3.5 -2.33\n35 up\n";   // the cart without a switch
    const LevelRun early = RunLevel(level, taps, 60);
    const LevelRun later = RunLevel(level, taps, 90);
    ASSERT_EQ(early.status, 0) << early.out;
    ASSERT_EQ(later.status, 0) << later.out;

    const float hingeSpeed = 2 * 0.7f * -66.6f;
    EXPECT_NEAR(Find(early, 87)->angle, hingeSpeed * 1.0f, 0.5f) << early.out;
    EXPECT_NEAR(Find(later, 87)->angle, hingeSpeed * 1.5f, 0.5f) << later.out;

    const float spin = (Find(later, 91)->angle - Find(early, 91)->angle) / 0.5f;
    EXPECT_NEAR(spin, 0.1f * 1333, 1) << later.out;

    EXPECT_LT(Find(later, 85)->at.x, Find(early, 85)->at.x - 0.3f) << later.out;
    EXPECT_NEAR(Find(later, 83)->at.x, 3.5f, 0.01f) << later.out;
}

TEST(MotorScenarioTest, AnUntappedMotoredCircleDoesNotSpin) {
    const LevelRun run = RunLevel(Stage().Scaled(91, 0.5, {3, 0}, 0, -0.1).Text(), "", 60);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NEAR(Find(run, 91)->angle, 0, 1e-3f) << run.out;
}

}  // namespace
}  // namespace skew::test

namespace skew::test {
namespace {

enum class Then { Vanishes, Stays, Rises };

struct ItemCase {
    const char* name;
    int item;
    int target;  // lying at (1, -2.3) on the platform
    Then then;
    int points;    // the target's two when it vanishes, and the item's one when used
    bool itemUsed;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class SpecialItemScenarioTest : public ::testing::TestWithParam<ItemCase> {};

// The player takes the item out of the container and lets go of it over the target.
TEST_P(SpecialItemScenarioTest, AnItemDroppedOnItsTargetActsOnItAndIsUsedUp) {
    const ItemCase& c = GetParam();
    LevelText level = Stage();
    if (c.target == 97) {
        level.Scaled(97, 0.45, {1, -2.3f});
    } else if (c.target == 96) {
        level.Box(96, {1, -2.3f}, {1, 0.8f});
    } else {
        level.Fixed(c.target, {1, -2.3f});
    }
    if (c.item == 80) {
        level.Fixed(80, {3, 3.9f});
    } else {
        level.Scaled(c.item, 1, {3, 3.9f});
    }
    const char* script =
        "40 down 3 3.9\n"
        "45 move 2 1\n"
        "50 move 1 -1.1\n"  // the item 1.2 below the finger, over the target
        "55 up\n";
    const LevelRun run = RunLevel(level.Text(), script, 90);
    ASSERT_EQ(run.status, 0) << run.out;
    const SummaryBlock* target = Find(run, c.target);
    switch (c.then) {
        case Then::Vanishes: EXPECT_FALSE(target) << run.out; break;
        case Then::Stays:
            ASSERT_TRUE(target) << run.out;
            EXPECT_NEAR(target->at.y, -2.3f, 0.2f) << run.out;
            break;
        case Then::Rises:
            ASSERT_TRUE(target) << run.out;
            EXPECT_GT(target->at.y, -1.8f) << run.out;  // the loader turns the piece upside down
            break;
    }
    EXPECT_EQ(run.points, c.points) << run.out;
    const SummaryBlock* item = Find(run, c.item);
    EXPECT_EQ(!item, c.itemUsed) << run.out;
    if (item) {
        EXPECT_EQ(item->bodyType, "kinematic") << "a refused item stays in the hand";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpecialItemScenario, SpecialItemScenarioTest,
    ::testing::Values(ItemCase{"EraseBombErasesABrick", 79, 30, Then::Vanishes, 3, true},
                      ItemCase{"EraseBombRefusedOverGlass", 79, 73, Then::Stays, 0, false},
                      ItemCase{"HammerSmashesGlass", 80, 73, Then::Vanishes, 3, true},
                      ItemCase{"HammerRefusedOverABrick", 80, 30, Then::Stays, 0, false},
                      ItemCase{"FlamePieceMeltsIce", 94, 97, Then::Vanishes, 3, true},
                      ItemCase{"FlamePieceSetsWoodOnFire", 94, 96, Then::Stays, 1, true},
                      ItemCase{"GravityChangePieceLiftsABrick", 92, 30, Then::Rises, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skew::test
