#include <gtest/gtest.h>

#include <string>

#include "HeadlessLevelRun.h"

namespace skew::test {
namespace {

// A platform with a brick resting at its far left, so that the level is never struck empty.
LevelText Platform() {
    LevelText level;
    level.Box(28, {0, -4}, {12, 0.5f}).Fixed(1, {-5.5f, -3.37f});
    return level;
}

bool Has(const LevelRun& run, int id) { return !run.WithId(id).empty(); }

// The flame piece waits in the container; the script drops it on the wood box at (-1, -3.25),
// the finger 1.2 above where the piece is held.
constexpr const char* kLightTheWood =
    "40 down 0 3.8\n"
    "45 move -1 -1\n"
    "50 move -1 -2.05\n"
    "55 up\n";

// Two wood boxes side by side and an ice box against the right one. The flame lights the left
// box at frame 55; the right box heats for 1.1 s and catches fire; the ice melts a second after
// that; each box burns away 10/3 s after it caught fire. Meanwhile the level, all its shapes
// placed, waits for the fire: a burning block keeps the balance from being judged.
TEST(FireScenarioTest, FireSpreadsThroughTheWoodMeltsTheIceAndHoldsTheBalanceBack) {
    const std::string level = Platform()
                                  .Box(96, {-1, -3.25f}, {2, 1})
                                  .Box(96, {1.5f, -3.25f}, {3, 1})
                                  .Box(98, {3.5f, -3.25f}, {1, 1})
                                  .Scaled(94, 1, {0, 3.8f})
                                  .Text();
    const LevelRun heating = RunLevel(level, kLightTheWood, 55 + 60);
    const LevelRun melting = RunLevel(level, kLightTheWood, 55 + 66 + 70);
    const LevelRun burning = RunLevel(level, kLightTheWood, 55 + 195);
    const LevelRun burnt = RunLevel(level, kLightTheWood, 55 + 66 + 210);
    for (const LevelRun* run : {&heating, &melting, &burning, &burnt}) ASSERT_EQ(run->status, 0) << run->out;

    EXPECT_EQ(heating.WithId(96).size(), 2u) << heating.out;
    EXPECT_TRUE(Has(heating, 98)) << "the ice touches the right box, not yet alight";

    EXPECT_FALSE(Has(melting, 98)) << melting.out;
    EXPECT_EQ(melting.points, 1 + 2) << "the flame piece and the ice";

    ASSERT_EQ(burning.WithId(96).size(), 2u) << burning.out;
    EXPECT_NE(burning.out.find("\"levelMode\":\"FirstRound\""), std::string::npos);

    EXPECT_FALSE(Has(burnt, 96)) << burnt.out;
    EXPECT_EQ(burnt.points, 1 + 2 + 2 + 2) << burnt.out;
    EXPECT_FALSE(burnt.perfectStrike) << burnt.out;
}

// The same level with the flame used on the ice instead: nothing burns, and the level is won
// long before the wood above would have burnt away.
TEST(FireScenarioTest, WithoutFireTheSameLevelIsWonAtOnce) {
    const std::string level = Platform()
                                  .Box(96, {-1, -3.25f}, {2, 1})
                                  .Box(96, {1.5f, -3.25f}, {3, 1})
                                  .Box(98, {3.5f, -3.25f}, {1, 1})
                                  .Scaled(94, 1, {0, 3.8f})
                                  .Text();
    const LevelRun run =
        RunLevel(level, "40 down 0 3.8\n45 move 3.5 -1\n50 move 3.5 -2.05\n55 up\n", 55 + 195);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(Has(run, 98)) << run.out;
    EXPECT_EQ(run.WithId(96).size(), 2u) << run.out;
    EXPECT_NE(run.out.find("\"levelMode\":\"Completed\""), std::string::npos) << run.out;
}

// Without the flame the wood lies there for good.
TEST(FireScenarioTest, WoodDoesNotBurnByItself) {
    const LevelRun run = RunLevel(Platform().Box(96, {-1, -3.25f}, {2, 1}).Text(), "", 300);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run, 96)) << run.out;
    EXPECT_EQ(run.points, 0);
}

// A motored circle pinned just above a pane of glass, spinning once tapped: the glass takes
// damage on every step of the contact, cracks and breaks with its two points.
TEST(GlassScenarioTest, ASpinningWheelGrindsThePaneToPieces) {
    const std::string level = Platform().Fixed(74, {-2, -3.55f}).Scaled(91, 0.5, {-2, -2.9f}, 0, 0.3).Text();
    const LevelRun untapped = RunLevel(level, "", 120);
    const LevelRun tapped = RunLevel(level, "40 down -2 -2.9\n41 up\n", 120);
    ASSERT_EQ(untapped.status, 0) << untapped.out;
    ASSERT_EQ(tapped.status, 0) << tapped.out;
    EXPECT_TRUE(Has(untapped, 74)) << untapped.out;
    EXPECT_EQ(untapped.points, 0);
    EXPECT_FALSE(Has(tapped, 74)) << tapped.out;
    EXPECT_EQ(tapped.points, 2) << tapped.out;
}

}  // namespace
}  // namespace skew::test
