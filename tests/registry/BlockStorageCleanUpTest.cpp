/*
 * Checks how the registry freezes, damps and removes the blocks that are its children. The tests
 * build those children by hand through the fixture, call the storage directly and read back
 * bodies, triggers, records and the points that reached the level manager. No frame runs, so a
 * block taken out by a clean-up leaves the child list at once but exists until FlushDestroyed. The
 * three aliases name one fixture and only group the tests.
 */
#include <functional>

#include "registry/BlockStorageFixture.h"

namespace skew::test {
namespace {

using BlockStorageFreezing = BlockStorageFixture;
using BlockStorageDamping = BlockStorageFixture;
using BlockStorageCleanUp = BlockStorageFixture;

TEST_F(BlockStorageFreezing, FreezingMakesDynamicBodiesKinematicAndEveryBodyATrigger) {
    const struct {
        BodyType before, after;
    } cases[] = {{BodyType::Dynamic, BodyType::Kinematic},
                 {BodyType::Kinematic, BodyType::Kinematic},
                 {BodyType::Static, BodyType::Static}};
    // The trigger flag is set whatever the body type, so even a static block, whose type stays as
    // it was, stops being solid.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        GameObject& block = AddBlock(20, {0, 0}, c.before);
        storage.FreezeBlock(block);
        EXPECT_EQ(Rigid(block).GetBodyType(), c.after);
        EXPECT_TRUE(Box(block).IsTrigger());
    }
}

TEST_F(BlockStorageFreezing, UnfreezingMakesKinematicBodiesDynamicSolidAndStill) {
    GameObject& held = AddBlock(20, {0, 0}, BodyType::Kinematic);
    storage.FreezeBlock(held);
    // Set after the freeze, so that the zero speeds checked below can only come from
    // UnFreezeBlock.
    Rigid(held).SetVelocity({1, 2});
    Rigid(held).SetAngularVelocity(30);
    storage.UnFreezeBlock(held);
    EXPECT_EQ(Rigid(held).GetBodyType(), BodyType::Dynamic);
    EXPECT_FALSE(Box(held).IsTrigger());
    EXPECT_EQ(Rigid(held).Velocity(), Vec2(0, 0));
    EXPECT_EQ(Rigid(held).AngularVelocity(), 0);

    // Unfreezing makes a body dynamic only if it is kinematic; a static piece gets its solid box
    // back and stays static.
    GameObject& fixedPiece = AddBlock(93, {1, 0}, BodyType::Static);
    storage.FreezeBlock(fixedPiece);
    storage.UnFreezeBlock(fixedPiece);
    EXPECT_EQ(Rigid(fixedPiece).GetBodyType(), BodyType::Static);
    EXPECT_FALSE(Box(fixedPiece).IsTrigger());
}

TEST_F(BlockStorageFreezing, AtLoadShapesAboveTheLineAreFrozenAndPickableTheRestWorthTwo) {
    // The line itself still counts as playfield: a block at exactly 2.85 stays dynamic, one at
    // 2.86 is frozen.
    GameObject& onLine = AddBlock(20, {0, 2.85f});
    GameObject& waiting = AddBlock(20, {1, 2.86f});
    // Above the line but without a body, box or record, so the freeze has to pass over it instead
    // of reaching for those components.
    GameObject& stray = AddStray({2, 4});
    AddStray({2, 0});  // no record to give points to

    storage.StartFreezeShapeContainer();
    storage.FixPointsAtStart();

    EXPECT_EQ(Rigid(onLine).GetBodyType(), BodyType::Dynamic);
    EXPECT_FALSE(Box(onLine).IsTrigger());
    EXPECT_FALSE(Behaviour(onLine).m_canBePickedUp);
    // Lying blocks are raised to 2 points, while the waiting one below keeps 1.
    EXPECT_EQ(Record(onLine).points, 2);

    EXPECT_EQ(Rigid(waiting).GetBodyType(), BodyType::Kinematic);
    EXPECT_TRUE(Box(waiting).IsTrigger());
    EXPECT_TRUE(Behaviour(waiting).m_canBePickedUp);
    EXPECT_EQ(Record(waiting).points, 1);
    EXPECT_TRUE(IsChild(stray));
}

TEST_F(BlockStorageFreezing, HoldingThePlayfieldStillStopsOnlyDynamicBodiesBelowTheLine) {
    GameObject& lying = AddBlock(20, {0, 2.85f});
    GameObject& drifting = AddBlock(20, {0, 4});
    // Below the line too, but kinematic: the body type, not just the height, decides what is
    // stopped, so this one keeps its speed.
    GameObject& held = AddBlock(20, {2, 0}, BodyType::Kinematic);
    for (GameObject* block : {&lying, &drifting, &held}) {
        Rigid(*block).SetVelocity({0.5f, 1});
        Rigid(*block).SetAngularVelocity(20);
    }
    storage.StartFreezePlayfield();
    EXPECT_EQ(Rigid(lying).Velocity(), Vec2(0, 0));
    EXPECT_EQ(Rigid(lying).AngularVelocity(), 0);
    EXPECT_EQ(Rigid(drifting).Velocity(), Vec2(0.5f, 1));
    EXPECT_EQ(Rigid(held).Velocity(), Vec2(0.5f, 1));
}

TEST_F(BlockStorageDamping, OnlySlowMotionOfMovableBlocksOnThePlayfieldLosesFivePercent) {
    // Speed and turning are judged separately, each against its own limit, and whichever is slow
    // is multiplied by 0.95. In the first row 0.4 becomes 0.38 while the turning of 1 stays; in
    // the third 0.6 stays while 0.04 becomes 0.038.
    const struct {
        int id;
        Vec2 at;
        Vec2 velocity;
        float angular;
        Vec2 dampedVelocity;
        float dampedAngular;
    } cases[] = {
        {20, {0, 0}, {0.4f, 0}, 1, {0.38f, 0}, 1},             // slow move, turning on
        {20, {0, 0}, {0, -0.5f}, 0, {0, -0.475f}, 0},          // 0.5 units per second is still slow
        {20, {0, 0}, {0.6f, 0}, 0.04f, {0.6f, 0}, 0.038f},     // moving on, barely turning
        {20, {0, 0}, {0, 0}, -0.06f, {0, 0}, -0.06f},          // turning at 0.05 or more
        {20, {0, 3}, {0.4f, 0}, 0.04f, {0.4f, 0}, 0.04f},      // in the container
        {45, {0, 0}, {0.4f, 0}, 0.04f, {0.4f, 0}, 0.04f},      // fixed piece
    };
    // All rows are set up before the one Damp call, so a single pass has to tell them apart. They
    // may overlap, as no physics step runs.
    std::vector<GameObject*> blocks;
    for (const auto& c : cases) {
        blocks.push_back(&AddBlock(c.id, c.at));
        Rigid(*blocks.back()).SetVelocity(c.velocity);
        Rigid(*blocks.back()).SetAngularVelocity(c.angular);
    }
    storage.Damp();
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Rigid(*blocks[i]).Velocity().x, cases[i].dampedVelocity.x, 1e-6);
        EXPECT_NEAR(Rigid(*blocks[i]).Velocity().y, cases[i].dampedVelocity.y, 1e-6);
        EXPECT_NEAR(Rigid(*blocks[i]).AngularVelocity(), cases[i].dampedAngular, 1e-6);
    }
    storage.Damp();  // each call takes 5 % of what is left
    // 0.4 * 0.95 * 0.95 = 0.361.
    EXPECT_NEAR(Rigid(*blocks[0]).Velocity().x, 0.361f, 1e-6);
}

TEST_F(BlockStorageCleanUp, BlocksOffThePlayfieldVanishWithTheirPointsExceptBackgroundAndSpared) {
    // Ids 27 and 28 are the background: both lie far outside and are still kept.
    GameObject& ball = AddBlock(27, {10, 0}, BodyType::Static);
    GameObject& bgBox = AddBlock(28, {0, -7}, BodyType::Static);
    // The two carts bracket the limit on the right: 7.5 is still inside for a cart, 8.5 is not.
    GameObject& cartOneBeyond = AddBlock(83, {7.5f, 0});
    GameObject& cartTwoBeyond = AddBlock(84, {8.5f, 0});
    GameObject& fallen = AddBlock(20, {-3, -5.5f});
    GameObject& held = AddBlock(20, {0, 6}, BodyType::Kinematic);
    GameObject& resting = AddBlock(20, {0, 0});
    Record(fallen).points = 2;
    const Ref<GameObject> fallenRef(&fallen);

    // The result is a sum of points, not a number of blocks: 2 for the fallen one and 1 for the
    // far cart. The held block at height 6 is outside as well and stays only because it is passed
    // in.
    EXPECT_EQ(storage.DestroyOutOfBoundsBlocks(&held), 3);
    EXPECT_EQ(levelManager.GetPoints(), 3);
    for (GameObject* kept : {&ball, &bgBox, &cartOneBeyond, &held, &resting}) EXPECT_TRUE(IsChild(*kept)) << kept->Name();
    // Gone from the list at once, so a second scan in the same frame does not count them again.
    EXPECT_FALSE(IsChild(cartTwoBeyond));
    EXPECT_FALSE(IsChild(fallen));
    EXPECT_EQ(storage.DestroyOutOfBoundsBlocks(&held), 0);
    EXPECT_EQ(levelManager.GetPoints(), 3);

    // The Ref turns null once the object is destroyed, which a plain reference cannot show, so the
    // reference must not be used after the flush.
    ASSERT_TRUE(fallenRef);  // the object itself lives until the end of the frame
    scene.FlushDestroyed();
    EXPECT_FALSE(fallenRef);

    EXPECT_EQ(storage.DestroyOutOfBoundsBlocks(nullptr), 1);  // nothing held any more
    EXPECT_FALSE(IsChild(held));
}

TEST_F(BlockStorageCleanUp, DestroyingAllBlocksTakesTheMovableOnesWaitingOrNot) {
    GameObject& lying = AddBlock(20, {0, 0});
    GameObject& waiting = AddBlock(1, {0, 4}, BodyType::Kinematic);
    // Dynamic like the lying block, yet it stays, and the kinematic waiting one goes: the choice
    // does not follow the body type.
    GameObject& cart = AddBlock(83, {2, 0});
    GameObject& hinge = AddBlock(45, {3, 0}, BodyType::Static);
    GameObject& ball = AddBlock(27, {0, -3}, BodyType::Static);
    Record(lying).points = 2;

    // 2 for the lying block and 1 for the waiting one.
    EXPECT_EQ(storage.DestroyAllBlocks(), 3);
    EXPECT_EQ(levelManager.GetPoints(), 3);
    EXPECT_FALSE(IsChild(lying));
    EXPECT_FALSE(IsChild(waiting));
    for (GameObject* kept : {&cart, &hinge, &ball}) EXPECT_TRUE(IsChild(*kept)) << kept->Name();
}

TEST_F(BlockStorageCleanUp, ABodyWithoutBlockLeavesWithItsPointsButNoEffectsAStrayChildStays) {
    const struct {
        const char* name;
        std::function<int(BlockStorage&)> cleanUp;
    } cleanUps[] = {{"out of bounds", [](BlockStorage& s) { return s.DestroyOutOfBoundsBlocks(nullptr); }},
                    {"all blocks", [](BlockStorage& s) { return s.DestroyAllBlocks(); }}};
    for (const auto& c : cleanUps) {
        SCOPED_TRACE(c.name);
        // Both children are far outside on either side, so position is not what saves the stray;
        // having no record or body is.
        GameObject& stray = AddStray({20, 0});
        GameObject& bare = AddBodyWithoutBlock(20, {-20, 0});
        Record(bare).points = 2;
        const Ref<GameObject> bareRef(&bare), strayRef(&stray);

        EXPECT_EQ(c.cleanUp(storage), 2);
        EXPECT_FALSE(IsChild(bare));
        EXPECT_EQ(c.cleanUp(storage), 0);  // counted once
        // The 2 points appear only in the return value. Without a Block component nothing passes
        // them on to the level manager.
        EXPECT_EQ(levelManager.GetPoints(), 0);
        scene.FlushDestroyed();
        EXPECT_FALSE(bareRef);
        ASSERT_TRUE(strayRef);
        EXPECT_TRUE(IsChild(stray));
        // The stray outlives the clean-up, so it is removed by hand to give the next round an
        // empty registry.
        scene.DestroyImmediate(stray);
    }
}

TEST_F(BlockStorageCleanUp, DestroyChildrenRemovesEveryChildWithinTheCall) {
    GameObject& block = AddBlock(20, {0, 0});
    // Gives the block a child of its own, so a whole subtree has to go.
    scene.CreateObject("New Sprite", &block);
    const Ref<GameObject> refs[] = {&block, &AddStray({0, 0}), &AddBlock(27, {0, 20}, BodyType::Static)};
    storage.DestroyChildren();
    EXPECT_EQ(registry.ChildCount(), 0u);
    // No FlushDestroyed comes before this: unlike the clean-ups above, DestroyChildren ends the
    // objects themselves before it returns, the background one included.
    for (const Ref<GameObject>& ref : refs) EXPECT_FALSE(ref);
    EXPECT_EQ(BlockStorage::GetInstance().Get(), &storage);
}

}  // namespace
}  // namespace skew::test
