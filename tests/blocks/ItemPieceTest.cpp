/*
 * Checks how a held item picks its targets among the blocks near it, makes the nearest one blink
 * and acts on that one when applied. A test places an item and some blocks around y = 10, runs
 * short steps to let the item collect them, then reads its target list and the blocks' flags
 * directly. The list is ordered nearest first and filtered by the item's kind. Further tests move
 * the item, put it down, destroy it or take its targets away, and expect list and blinking to
 * follow.
 */
#include <cmath>

#include "BlockTestFixture.h"
#include "blocks/BlockWood.h"
#include "blocks/ItemPiece.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {
namespace {

enum class Kind { Hammer, EraseBomb, GravityChangePiece, FlamePiece };
// Plain sets no material flag, and neither does Hinged, which adds a HingeJoint instead. Inside
// this namespace the name hides the renderer's Material that the fixture uses.
enum class Material { Plain, Glass, Wood, Ice, Hinged };

// An item held over a row of weightless blocks at y = 10, apart from one another, and a level to
// score to. The item is held as the hand holds it: kinematic, its collider a trigger.
class SpecialItemTest : public BlockTest {
protected:
    static constexpr float kStep = 0.02f;

    SpecialItemTest() {
        // Disabled before any frame runs, since an active level manager would load a level and
        // clear the registry that holds these blocks.
        levelManager.SetEnabled(false);
        block.SetPosition({-30, 0});  // the fixture's own block stays out of the way
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }
    // The item is itself a block under the registry, with a tiny box and a circle whose radius is
    // its reach. The kind sets one of the four flags. The item comes back active, meaning held, so
    // a test of one that is not held has to switch it off.
    SpecialItem& MakeItem(Kind kind, Vec2 at, float radius = 1.5f) {
        GameObject& object = MakeBlock("item", 90, &registry);
        object.SetPosition(at);
        object.GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f});
        object.GetComponent<BoxCollider>()->SetTrigger(true);
        auto& area = object.AddComponent<CircleCollider>();
        area.SetRadius(radius);
        area.SetTrigger(true);
        auto& item = object.AddComponent<SpecialItem>();
        item.m_isHammer = kind == Kind::Hammer;
        item.m_isEraseBomb = kind == Kind::EraseBomb;
        item.m_isGravityChangePiece = kind == Kind::GravityChangePiece;
        item.m_isFlamePiece = kind == Kind::FlamePiece;
        item.SetActive(true);
        return item;
    }
    // A target is a 0.4 wide square worth 2 points, with gravity scale 0 so that a dynamic body
    // does not fall away during the steps. Glass and ice are just flags, but wood also gets a
    // BlockWood component, from which the tests read whether it burns.
    Block& Target(const std::string& name, Material material, Vec2 at, BodyType type = BodyType::Dynamic) {
        GameObject& object = MakeBlock(name, 1, &registry);
        object.SetPosition(at);
        object.GetComponent<BoxCollider>()->SetSize({0.4f, 0.4f});
        auto& rigidBody = *object.GetComponent<RigidBody>();
        rigidBody.SetBodyType(type);
        rigidBody.SetGravityScale(0);
        object.GetComponent<b2Body>()->points = 2;
        Block& target = *object.GetComponent<Block>();
        target.m_isGlass = material == Material::Glass;
        target.m_isWood = material == Material::Wood;
        target.m_isIce = material == Material::Ice;
        if (material == Material::Wood) object.AddComponent<BlockWood>();
        if (material == Material::Hinged) object.AddComponent<HingeJoint>();
        return target;
    }
    static std::vector<std::string> TargetNames(const SpecialItem& item) {
        std::vector<std::string> names;
        // A reference to a destroyed object tests false, so a stale entry appears as "(gone)" in
        // the comparison and is not dereferenced.
        for (const Ref<GameObject>& target : item.m_targets) names.push_back(target ? target->Name() : "(gone)");
        return names;
    }

    GameObject& registry = MakeBlockStorage(scene);
    LevelManager& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
};

using Names = std::vector<std::string>;

struct TargetCase {
    // Becomes the suffix of the generated test name, so it has to be unique in its suite and free
    // of spaces and punctuation.
    const char* name;
    Kind kind;
    Names targets;  // nearest first, of: plain (nearest), glass, wood, ice, hinged, frozen
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class SpecialItemTargetTest : public SpecialItemTest, public ::testing::WithParamInterface<TargetCase> {};

// Every kind of block lies under the item, nearer the further left it lies; each item takes
// only what it acts on, nearest first, and only the nearest blinks.
TEST_P(SpecialItemTargetTest, AnItemCollectsWhatItActsOnNearestFirstAndOnlyTheNearestBlinks) {
    // Distances from the item are about 0.54 for plain, 0.7 for glass, 1.12 for wood, 1.3 for ice
    // and 1.7 for hinged, all within the radius of 2. They fix the order of the expected lists.
    SpecialItem& item = MakeItem(GetParam().kind, {0, 10}, 2);
    // Directly under the item and so the nearest of all, yet in none of the expected lists: being
    // kinematic has to rule it out for each kind.
    Target("frozen", Material::Plain, {0, 10}, BodyType::Kinematic);
    Target("plain", Material::Plain, {0.2f, 10.5f});
    Target("glass", Material::Glass, {0.7f, 10});
    Target("wood", Material::Wood, {1.0f, 10.5f});
    Target("ice", Material::Ice, {1.2f, 9.5f});
    Target("hinged", Material::Hinged, {1.7f, 10});
    Steps(2);

    EXPECT_EQ(TargetNames(item), GetParam().targets);
    for (size_t i = 0; i < registry.ChildCount(); ++i) {
        GameObject& object = *registry.Child(i);
        // The item is a child of the registry as well and would otherwise be checked as if it were
        // a target.
        if (&object == &item.Object()) continue;
        // The empty check comes first because front() on an empty vector is undefined.
        const bool nearest = !GetParam().targets.empty() && object.Name() == GetParam().targets.front();
        EXPECT_EQ(object.GetComponent<Block>()->m_blink, nearest) << object.Name();
    }
    EXPECT_EQ(item.CanBeApplied(), !GetParam().targets.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SpecialItemTarget, SpecialItemTargetTest,
    ::testing::Values(TargetCase{"HammerTakesGlassOnlyThoughOthersAreNearer", Kind::Hammer, {"glass"}},
                      TargetCase{"EraseBombTakesNeitherGlassNorHinged", Kind::EraseBomb, {"plain", "wood", "ice"}},
                      TargetCase{"FlamePieceTakesIceAndWood", Kind::FlamePiece, {"wood", "ice"}},
                      TargetCase{"GravityChangePieceTakesEveryMovableBlock", Kind::GravityChangePiece,
                                 {"plain", "glass", "wood", "ice", "hinged"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialItemTest, AnEraseBombOverGlassAloneCannotBeAppliedAndAppliesNothing) {
    SpecialItem& item = MakeItem(Kind::EraseBomb, {0, 10});
    Block& glass = Target("glass", Material::Glass, {0.3f, 10});
    Steps(2);
    EXPECT_FALSE(item.CanBeApplied());
    // Called although CanBeApplied is false: the glass is within reach but of the wrong kind, and
    // Apply must leave it alone.
    item.Apply();
    EXPECT_FALSE(glass.IsVanishing());
}

TEST_F(SpecialItemTest, AnItemNotHeldCollectsNothing) {
    SpecialItem& item = MakeItem(Kind::EraseBomb, {0, 10});
    // MakeItem returns the item active, so it is switched off before the first step can collect
    // anything.
    item.SetActive(false);
    Block& plain = Target("plain", Material::Plain, {0.3f, 10});
    Steps(2);
    EXPECT_TRUE(item.m_targets.empty());
    EXPECT_FALSE(plain.m_blink);
}

TEST_F(SpecialItemTest, MovingTheItemMovesTheBlinkToTheNewNearestBlockInTheSameStep) {
    SpecialItem& item = MakeItem(Kind::EraseBomb, {0, 10}, 2);
    Block& left = Target("left", Material::Plain, {-1, 10});
    Block& right = Target("right", Material::Plain, {1, 10});
    // Left is now 0.5 away and right 1.5, both inside the radius of 2, so both are listed and the
    // order alone decides which one blinks.
    item.Object().SetPosition({-0.5f, 10});
    Steps(1);
    EXPECT_EQ(TargetNames(item), (Names{"left", "right"}));
    EXPECT_TRUE(left.m_blink);
    EXPECT_FALSE(right.m_blink);

    item.Object().SetPosition({0.5f, 10});
    Steps(1);
    EXPECT_EQ(TargetNames(item), (Names{"right", "left"}));
    EXPECT_TRUE(right.m_blink);
    EXPECT_FALSE(left.m_blink);

    // Right is now 3 away and left 5; even the near edge of right, at 2.8, lies outside the
    // radius.
    item.Object().SetPosition({4, 10});  // off both: they leave the list and stop blinking
    Steps(1);
    EXPECT_TRUE(item.m_targets.empty());
    EXPECT_FALSE(right.m_blink);
    EXPECT_FALSE(left.m_blink);
}

enum class Outcome { Vanishes, Burns, FallsTowardsPlusX };

struct ApplyCase {
    const char* name;
    Kind kind;
    Material material;
    Outcome outcome;
};

void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class SpecialItemApplyTest : public SpecialItemTest, public ::testing::WithParamInterface<ApplyCase> {};

// Applied, the item acts on its nearest target only; the others and the target stop blinking.
TEST_P(SpecialItemApplyTest, ApplyActsOnTheNearestTargetAlone) {
    const ApplyCase& c = GetParam();
    SpecialItem& item = MakeItem(c.kind, {0, 10});
    // Set for each kind, but the expectations depend on it just for the gravity change, where it
    // decides the direction of the pull.
    item.Object().SetRotation(90);
    // Both blocks have the same material, so the further one is an equally valid target and is
    // spared for its distance alone.
    Block& nearest = Target("nearest", c.material, {0.3f, 10});
    Block& further = Target("further", c.material, {0.9f, 10});
    Steps(2);
    ASSERT_TRUE(item.CanBeApplied());
    item.Apply();

    EXPECT_EQ(nearest.IsVanishing(), c.outcome == Outcome::Vanishes);
    EXPECT_EQ(levelManager.GetPoints(), c.outcome == Outcome::Vanishes ? 2 : 0);
    auto* wood = nearest.Object().GetComponent<BlockWood>();
    // Blocks of other materials have no BlockWood, so the pointer is null for them and the
    // expression is false, as expected.
    EXPECT_EQ(wood && wood->IsBurning(), c.outcome == Outcome::Burns);
    EXPECT_EQ(nearest.m_usingNewGravity, c.outcome == Outcome::FallsTowardsPlusX);
    // The angle is in radians. A rotation of 90 has to give one whose cosine is -1, such as pi, so
    // that -cos a is 1.
    if (c.outcome == Outcome::FallsTowardsPlusX) {
        // World gravity points down (g < 0): the pull is along -(cos a, sin a), here +x.
        EXPECT_NEAR(-std::cos(nearest.m_newGravityAngle), 1, 1e-5f);
    }

    EXPECT_FALSE(further.IsVanishing());
    EXPECT_FALSE(further.m_usingNewGravity);
    // No step has run since Apply, so Apply itself has to end the blinking; waiting for the next
    // collection would be too late.
    EXPECT_FALSE(further.m_blink);
    EXPECT_FALSE(nearest.m_blink);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialItemApply, SpecialItemApplyTest,
    ::testing::Values(ApplyCase{"EraseBombErasesABlock", Kind::EraseBomb, Material::Plain, Outcome::Vanishes},
                      ApplyCase{"HammerSmashesGlass", Kind::Hammer, Material::Glass, Outcome::Vanishes},
                      ApplyCase{"FlamePieceMeltsIce", Kind::FlamePiece, Material::Ice, Outcome::Vanishes},
                      ApplyCase{"FlamePieceSetsWoodOnFire", Kind::FlamePiece, Material::Wood, Outcome::Burns},
                      ApplyCase{"GravityChangePieceTurnedBy90", Kind::GravityChangePiece, Material::Plain,
                                Outcome::FallsTowardsPlusX}),
    [](const auto& info) { return std::string(info.param.name); });

// A target may vanish (or be destroyed) elsewhere while the item is held: the item then acts on
// the next one, or on none, and never on a block that is already leaving.
TEST_F(SpecialItemTest, TargetsThatVanishedOrWereDestroyedMeanwhileAreDroppedFirst) {
    SpecialItem& item = MakeItem(Kind::EraseBomb, {0, 10});
    Block& nearest = Target("nearest", Material::Plain, {0.3f, 10});
    Block& middle = Target("middle", Material::Plain, {0.6f, 10});
    Block& further = Target("further", Material::Plain, {0.9f, 10});
    Steps(2);
    ASSERT_EQ(TargetNames(item), (Names{"nearest", "middle", "further"}));

    nearest.Vanish(true, false, false);
    // The block is gone at once and the reference to it dangles from here on, so it must not be
    // used again. Its 2 points are not scored.
    scene.DestroyImmediate(middle.Object());
    // No step runs after the two removals, so the list must be pruned and the blink passed on to
    // the next block without a new collection.
    ASSERT_TRUE(item.CanBeApplied());
    EXPECT_EQ(TargetNames(item), (Names{"further"}));
    EXPECT_TRUE(further.m_blink);
    item.Apply();
    EXPECT_TRUE(further.IsVanishing());
    EXPECT_EQ(levelManager.GetPoints(), 4);  // the vanished one and the erased one, once each

    // The last target is already vanishing, so nothing usable remains in the list.
    further.Vanish(true, true, false);
    EXPECT_FALSE(item.CanBeApplied());
}

TEST_F(SpecialItemTest, AnItemPutBackOrGoneLeavesNoBlockBlinking) {
    SpecialItem& item = MakeItem(Kind::GravityChangePiece, {0, 10});
    Block& under = Target("under", Material::Plain, {0.3f, 10});
    Steps(2);
    ASSERT_TRUE(under.m_blink);
    // The blink has to end inside this call, as no step follows before the check.
    item.SetActive(false);  // back in the container
    EXPECT_FALSE(under.m_blink);
    EXPECT_FALSE(item.CanBeApplied());

    // Held again, the item must find the block anew in a single step; this sets up the second way
    // of losing an item, its destruction.
    item.SetActive(true);
    Steps(1);
    ASSERT_TRUE(under.m_blink);
    // The item reference is dead after this line, so the check reads the block alone.
    scene.DestroyImmediate(item.Object());
    EXPECT_FALSE(under.m_blink);
}

}  // namespace
}  // namespace skew::test
