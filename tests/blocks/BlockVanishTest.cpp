/*
 * Checks what a vanishing block does: it leaves its registry, freezes, stops burning, scores once
 * and is gone after the next frame. The derived fixture runs one frame in its constructor, so its
 * tests call Vanish on a block that is already activated and registered. The last two tests use
 * the bare block fixture, to leave out that first frame or the registry and level manager.
 */
#include "BlockTestFixture.h"
#include "blocks/BlockWood.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {
namespace {

// A block of the level: a child of the registry's object, with a level manager to score to.
// The level manager is disabled so that it registers itself but never loads a level, which
// would clear the registry.
class BlockVanishTest : public BlockTest {
protected:
    BlockVanishTest() {
        levelManager.SetEnabled(false);
        registry.SetPosition({1, 2});
        block.SetParent(&registry);
        block.SetLocalPosition({0.5f, 0});
        // MakeBlock leaves bodies kinematic; starting from a dynamic one makes the later check for
        // a kinematic body prove a change.
        body.SetBodyType(BodyType::Dynamic);
        block.GetComponent<b2Body>()->points = 2;
        Frames(1);
    }

    // Members are built before the constructor body runs, so both objects exist by the time the
    // block is moved under the registry.
    GameObject& registry = MakeBlockStorage(scene);
    LevelManager& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
};

TEST_F(BlockVanishTest, AVanishingBlockLeavesTheRegistryAtOnceAndIsGoneAfterTheFrame) {
    // With the registry at (1, 2) and the block at local (0.5, 0) this is (1.5, 2); detaching has
    // to keep it.
    const Vec3 where = block.Position();
    core.SetCanBePickedUp(true);
    Ref<GameObject> vanished = &block;
    core.Vanish(true, true, false);

    EXPECT_EQ(block.Parent(), nullptr);
    EXPECT_EQ(registry.ChildCount(), 0u);
    EXPECT_EQ(block.Position(), where);
    EXPECT_FALSE(core.CanBePickedUp());
    EXPECT_TRUE(core.IsVanishing());
    ASSERT_TRUE(vanished);  // still there for the rest of the frame
    Frames(1);
    EXPECT_FALSE(vanished);
}

TEST_F(BlockVanishTest, AVanishingBlockIsFrozenByTheRegistry) {
    core.Vanish(false, false, false);
    EXPECT_EQ(body.GetBodyType(), BodyType::Kinematic);
    EXPECT_TRUE(block.GetComponent<BoxCollider>()->IsTrigger());
}

TEST_F(BlockVanishTest, AVanishingBlockStopsBurning) {
    auto& wood = block.AddComponent<BlockWood>();
    core.StartToBurn();
    ASSERT_TRUE(wood.IsBurning());
    core.Vanish(false, false, false);
    EXPECT_FALSE(wood.IsBurning());
}

struct PointsCase {
    const char* name;
    bool givePoints;
    int points;
};

void PrintTo(const PointsCase& c, std::ostream* out) { *out << c.name; }

class BlockVanishPointsTest : public BlockVanishTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(BlockVanishPointsTest, ABlockVanishesAndScoresOnce) {
    core.Vanish(GetParam().givePoints, true, false);
    // This call asks for points in both cases, so if it counted, WithPoints would end at 4 and
    // WithoutPoints at 2.
    core.Vanish(true, true, true);  // fire and the registry in one frame
    core.AddDamage(core.GetHitPoints());
    Frames(1);
    EXPECT_EQ(levelManager.GetPoints(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(BlockVanishPoints, BlockVanishPointsTest,
                         ::testing::Values(PointsCase{"WithPoints", true, 2},
                                           PointsCase{"WithoutPoints", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, ABlockThatVanishesBeforeItsFirstActivationStillScores) {
    auto& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
    levelManager.SetEnabled(false);
    block.GetComponent<b2Body>()->points = 2;
    // No frame has run yet, so scoring cannot depend on anything set up at activation.
    core.Vanish(true, true, false);
    EXPECT_EQ(levelManager.GetPoints(), 2);
}

TEST_F(BlockTest, ABlockVanishesWithoutRegistryOrLevelManager) {
    Frames(1);
    Ref<GameObject> vanished = &block;
    core.Vanish(true, true, false);
    Frames(1);
    EXPECT_FALSE(vanished);
}

}  // namespace
}  // namespace skew::test
