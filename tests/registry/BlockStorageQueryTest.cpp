/*
 * Checks the questions the block registry answers about its children: which pieces can be moved,
 * whether they lie on the playfield or in the shape container, whether they are at rest and
 * whether one burns. A block's id decides if it is movable, its position and body type where it
 * counts, and a child without a record is left out of the counts. Most tests build a small
 * registry and ask about it, often changing one thing and asking again. The last one repeats the
 * scans after each kind of change, as their results must not go stale.
 */
#include <functional>
#include <ostream>
#include <set>

#include "blocks/BlockWood.h"
#include "registry/BlockStorageFixture.h"

namespace skew::test {
namespace {

using BlockStorageQueries = BlockStorageFixture;

TEST_F(BlockStorageQueries, RegistersItselfAsTheInstanceUntilDestroyed) {
    EXPECT_EQ(BlockStorage::GetInstance().Get(), &storage);
    // From here on the test asks only the static accessor, because storage goes with its object.
    scene.DestroyImmediate(registry);
    EXPECT_FALSE(BlockStorage::GetInstance());
}

TEST_F(BlockStorageQueries, OnlyTheFixedPiecesAreNotMovable) {
    // The loop compares every id from -2 to 301 with this set, so a piece that becomes fixed or
    // movable in the registry has to be added or removed here too.
    const std::set<int> fixed{27, 28, 41, 44, 45, 51, 58, 59, 60, 62, 63, 65, 81, 82,
                              83, 84, 85, 86, 87, 88, 89, 90, 91, 93};
    // Unknown ids (0, 99, 100, negative ones) are movable too.
    for (int id = -2; id <= 301; ++id) EXPECT_EQ(BlockStorage::IsBlockMovable(id), !fixed.contains(id)) << id;
}

TEST_F(BlockStorageQueries, AChildWithoutRecordIsNeitherMovableNorOnThePlayfield) {
    GameObject& stray = AddStray({0, 0});
    EXPECT_FALSE(storage.IsBlockMovable(stray));
    EXPECT_FALSE(storage.IsInsidePlayfield(stray));
    EXPECT_FALSE(storage.IsDynamic(stray));
    // Height 3 lies above the container's line, so only the position can make the next answer
    // true.
    stray.SetPosition({0, 3});
    EXPECT_TRUE(storage.IsInsideShapeContainer(stray));  // needs no record
}

// A block at height 2.85 is still outside the container and one at 2.86 is inside, so a block
// exactly on the line belongs to the playfield.
TEST_F(BlockStorageQueries, TheShapeContainerBeginsStrictlyAboveTheLine) {
    EXPECT_FALSE(storage.IsInsideShapeContainer(AddBlock(20, {0, 2.85f})));
    EXPECT_TRUE(storage.IsInsideShapeContainer(AddBlock(20, {0, 2.86f})));
}

TEST_F(BlockStorageQueries, OnlyADynamicRigidBodyIsDynamic) {
    EXPECT_TRUE(storage.IsDynamic(AddBlock(20, {0, 0}, BodyType::Dynamic)));
    EXPECT_FALSE(storage.IsDynamic(AddBlock(20, {0, 0}, BodyType::Kinematic)));
    EXPECT_FALSE(storage.IsDynamic(AddBlock(20, {0, 0}, BodyType::Static)));
}

struct PlayfieldCase {
    int id;
    Vec2 at;
    bool inside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlayfieldCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PlayfieldCase& c, std::ostream* out) {
    *out << "id " << c.id << " at (" << c.at.x << ", " << c.at.y << ")";
}

class BlockStoragePlayfieldBox : public BlockStorageFixture, public ::testing::WithParamInterface<PlayfieldCase> {};

// Ordinary pieces count as inside up to 6.5 sideways and 5 up or down, both included. The carts,
// ids 83 to 86, may go further out sideways: 7.9 and -8 are inside, 8.1 is not. They gain nothing
// in height, as the cart at 5.01 shows.
TEST_P(BlockStoragePlayfieldBox, BoundsAreInclusiveAndCartsHaveAMargin) {
    const PlayfieldCase& c = GetParam();
    EXPECT_EQ(storage.IsInsidePlayfield(AddBlock(c.id, c.at)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(BlockStorage, BlockStoragePlayfieldBox,
                         ::testing::Values(PlayfieldCase{20, {6.5f, 0}, true}, PlayfieldCase{20, {-6.5f, 0}, true},
                                           PlayfieldCase{20, {6.6f, 0}, false}, PlayfieldCase{20, {-6.6f, 0}, false},
                                           PlayfieldCase{20, {0, 5}, true}, PlayfieldCase{20, {0, -5}, true},
                                           PlayfieldCase{20, {0, 5.01f}, false}, PlayfieldCase{20, {0, -5.01f}, false},
                                           PlayfieldCase{83, {7.9f, 0}, true}, PlayfieldCase{86, {-8, 0}, true},
                                           PlayfieldCase{84, {8.1f, 0}, false}, PlayfieldCase{85, {0, 5.01f}, false},
                                           // Motorised pieces next to the carts get no margin.
                                           PlayfieldCase{82, {7, 0}, false}, PlayfieldCase{87, {7, 0}, false}));

// With no blocks the count is 0 and not -1, since -1 means that a movable block is still waiting
// above the line.
TEST_F(BlockStorageQueries, AnEmptyRegistryAnswersNeutrally) {
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), 0);
    EXPECT_TRUE(storage.AreAllBlocksStable());
    EXPECT_TRUE(storage.AreThereBlocksOnlyInShapeContainer(nullptr));
    EXPECT_TRUE(storage.IsPlayfieldEmpty());
    EXPECT_FALSE(storage.IsABlockBurning());
}

TEST_F(BlockStorageQueries, AllBlocksOnThePlayfieldCountsMovableBlocksOrSaysOneIsWaiting) {
    AddBlock(20, {-1, 0});
    // Exactly on the line, so this one is still counted.
    AddBlock(1, {1, 2.85f});
    AddBlock(83, {0, 4}, BodyType::Static);  // fixed pieces in the band do not count
    AddBlock(45, {2, 4}, BodyType::Static);
    AddStray({3, 4});
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), 2);

    // The third movable block is just above the line, which turns the result into -1 instead of a
    // count of 3.
    AddBlock(20, {0, 2.86f}, BodyType::Kinematic);
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), -1);
}

// One waiting shape gives two different answers: not all blocks are placed, yet the playfield
// counts as cleared. Making its body dynamic changes only the second answer, so that question
// looks at the body type as well as the height.
TEST_F(BlockStorageQueries, OneShapeLeftInTheContainerIsNotYetPlacedButLeavesThePlayfieldCleared) {
    GameObject& waiting = AddBlock(20, {0, 3.5f}, BodyType::Kinematic);
    AddBlock(45, {0, 0}, BodyType::Static);
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), -1);
    EXPECT_TRUE(storage.AreThereBlocksOnlyInShapeContainer(nullptr));

    // A helium shape drifting up through the band is on the playfield for the clearing test.
    Rigid(waiting).SetBodyType(BodyType::Dynamic);
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), -1);
    EXPECT_FALSE(storage.AreThereBlocksOnlyInShapeContainer(nullptr));
}

TEST_F(BlockStorageQueries, TheHeldBlockNeverKeepsThePlayfieldFromCountingAsCleared) {
    AddBlock(20, {-2, 3.5f}, BodyType::Kinematic);
    GameObject& held = AddBlock(20, {0, 0}, BodyType::Kinematic);
    EXPECT_FALSE(storage.AreThereBlocksOnlyInShapeContainer(nullptr));
    // Same registry as in the line before; only the block named as held is left out.
    EXPECT_TRUE(storage.AreThereBlocksOnlyInShapeContainer(&held));

    AddBlock(20, {2, 0}, BodyType::Kinematic);  // placed before the held one was picked up
    EXPECT_FALSE(storage.AreThereBlocksOnlyInShapeContainer(&held));
}

TEST_F(BlockStorageQueries, OnlyCartsAndFixedPiecesLeft) {
    // The cart has a dynamic body here, but its id still makes it a fixed piece, so it is neither
    // counted nor waited for.
    AddBlock(83, {7, 0}, BodyType::Dynamic);
    AddBlock(93, {0, 0}, BodyType::Static);
    AddBlock(27, {0, -3}, BodyType::Static);
    EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), 0);
    EXPECT_TRUE(storage.AreThereBlocksOnlyInShapeContainer(nullptr));
    EXPECT_TRUE(storage.AreAllBlocksStable());
    EXPECT_FALSE(storage.IsPlayfieldEmpty());  // the cart is still there
}

TEST_F(BlockStorageQueries, ThePlayfieldIsEmptyWithoutCartsAndMovableBlocks) {
    AddBlock(93, {0, 0}, BodyType::Static);
    // Id 87 is a motorised piece and not a cart, so it does not keep the playfield from being
    // empty.
    AddBlock(87, {1, 0}, BodyType::Static);
    AddStray({0, 0});
    EXPECT_TRUE(storage.IsPlayfieldEmpty());

    AddBlock(20, {0, 3.5f}, BodyType::Kinematic);  // a shape still waiting counts
    EXPECT_FALSE(storage.IsPlayfieldEmpty());
}

TEST_F(BlockStorageQueries, OnlyMovableBlocksMustBeAtRest) {
    GameObject& shape = AddBlock(20, {0, 0});
    GameObject& hinge = AddBlock(45, {1, 0}, BodyType::Static);
    // A stable time of 0.5 is just enough to count as at rest, and 0.49 further down is not. The
    // hinge with 0 is ignored because id 45 is fixed.
    Behaviour(shape).m_stableTime = 0.5f;
    Behaviour(hinge).m_stableTime = 0;
    EXPECT_TRUE(storage.AreAllBlocksStable());

    Behaviour(AddBlock(1, {0, 3.5f}, BodyType::Kinematic)).m_stableTime = 0.49f;
    EXPECT_FALSE(storage.AreAllBlocksStable());
}

TEST_F(BlockStorageQueries, ABurningWoodBlockAnywhereIsFound) {
    GameObject& plank = AddBlock(34, {0, 0});
    BlockWood& wood = plank.AddComponent<BlockWood>();
    AddBlock(20, {1, 0});
    EXPECT_FALSE(storage.IsABlockBurning());
    // Only the flag changes between the two calls, not the registry, so the scan has to read it
    // afresh each time.
    wood.m_isBurning = true;
    EXPECT_TRUE(storage.IsABlockBurning());
}

// The scans keep what they found between calls: each change of the registry since the last
// scan must show in the next one.
TEST_F(BlockStorageQueries, EveryScanSeesTheRegistryAsItIsNow) {
    const struct {
        const char* what;
        // A std::function and not a plain function pointer, because several of the changes capture
        // the test to reach its scene.
        std::function<void(GameObject& second)> change;
        int onThePlayfield;
        bool burning;
        bool stable;
    } cases[] = {
        {"nothing", [](GameObject&) {}, 2, false, true},
        {"a burning wood part added to a block",
         [](GameObject& second) { second.AddComponent<BlockWood>().m_isBurning = true; }, 2, true, true},
        {"a block taken out of the registry", [](GameObject& second) { second.SetParent(nullptr); }, 1,
         false, true},
        {"a block destroyed at once", [this](GameObject& second) { scene.DestroyImmediate(second); }, 1,
         false, true},
        {"its behaviour destroyed at once",
         [this](GameObject& second) { scene.DestroyImmediate(Behaviour(second)); }, 2, false, true},
        {"a block added that has not come to rest", [this](GameObject&) { AddBlock(20, {0, 1}); }, 3, false,
         false},
        {"a shape put back into the band", [this](GameObject&) { AddBlock(1, {0, 3.5f}); }, -1, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts down so that removing a child does not shift the ones still to be visited;
        // counting up would skip every other child.
        for (size_t i = registry.ChildCount(); i-- > 0;) scene.DestroyImmediate(*registry.Child(i));
        Behaviour(AddBlock(20, {-1, 0})).m_stableTime = 1;
        GameObject& second = AddBlock(20, {1, 0});
        Behaviour(second).m_stableTime = 1;
        // These scans come before the change on purpose: they let the registry keep its findings,
        // which the change then has to make out of date.
        ASSERT_EQ(storage.AreAllBlocksOnThePlayfield(), 2);
        ASSERT_FALSE(storage.IsABlockBurning());
        ASSERT_TRUE(storage.AreAllBlocksStable());

        c.change(second);
        // A block whose behaviour was destroyed still counts as placed, so that case expects 2,
        // and it does not hold up the answer on stability.
        EXPECT_EQ(storage.AreAllBlocksOnThePlayfield(), c.onThePlayfield);
        EXPECT_EQ(storage.IsABlockBurning(), c.burning);
        EXPECT_EQ(storage.AreAllBlocksStable(), c.stable);
    }
}

}  // namespace
}  // namespace skew::test
