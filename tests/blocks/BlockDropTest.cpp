#include <string>
#include <vector>

#include "BlockTestFixture.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"

namespace skew::test {
namespace {

enum class Kind { Circle, Box, Polygon };

struct DropCase {
    const char* name;
    Kind kind;
    float overlap;  // how far the held block reaches into its neighbour
    bool touching;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

// A held block of one unit across (circle of radius 0.5, unit box or unit square outline) to
// the left of a resting neighbour whose left side is at x = 0; held blocks are kinematic with
// trigger colliders.
class BlockDropTest : public BlockTest, public ::testing::WithParamInterface<DropCase> {
protected:
    GameObject& MakeHeld(Kind kind, float x) {
        GameObject& held = scene.CreateObject("held");
        held.AddComponent<b2Body>().iD = 20;
        held.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
        Collider* collider = nullptr;
        switch (kind) {
            case Kind::Circle:
                collider = &held.AddComponent<CircleCollider>();
                break;
            case Kind::Box:
                collider = &held.AddComponent<BoxCollider>();
                break;
            case Kind::Polygon: {
                auto& polygon = held.AddComponent<PolygonCollider>();
                polygon.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
                collider = &polygon;
                break;
            }
        }
        collider->SetTrigger(true);
        held.AddComponent<Block>();
        held.SetPosition({x, 0});
        return held;
    }

    BlockDropTest() {
        block.SetPosition({0.5f, 0});  // the fixture's unit box is the neighbour
        body.SetBodyType(BodyType::Static);
    }
};

TEST_P(BlockDropTest, AHeldBlockMayBeDroppedWhereItOnlyTouches) {
    const DropCase& c = GetParam();
    GameObject& held = MakeHeld(c.kind, -0.5f + c.overlap);
    Block& heldCore = *held.GetComponent<Block>();
    Frames(1);
    ASSERT_EQ(heldCore.CountTouchingBlocks(), c.overlap > 0 ? 1 : 0);  // the plain overlap list
    const std::vector<Vec2> outline =
        c.kind == Kind::Polygon ? held.GetComponent<PolygonCollider>()->Points() : std::vector<Vec2>{};

    EXPECT_EQ(heldCore.IsTouchingABlock(), c.touching);

    // Everything shrunk for the test is put back, and the physics steps on its own again.
    EXPECT_TRUE(scene.Physics().IsAutoStepping());
    if (auto* circle = held.GetComponent<CircleCollider>()) { EXPECT_EQ(circle->Radius(), 0.5f); }
    if (auto* box = held.GetComponent<BoxCollider>()) { EXPECT_EQ(box->Size(), (Vec2{1, 1})); }
    if (auto* polygon = held.GetComponent<PolygonCollider>()) { EXPECT_EQ(polygon->Points(), outline); }
}

INSTANTIATE_TEST_SUITE_P(
    BlockDrop, BlockDropTest,
    ::testing::Values(DropCase{"CircleTouching", Kind::Circle, 0.05f, false},
                      DropCase{"CircleOverlapping", Kind::Circle, 0.3f, true},
                      DropCase{"BoxTouching", Kind::Box, 0.1f, false},
                      DropCase{"BoxOverlapping", Kind::Box, 0.3f, true},
                      // The corners move 0.2 along the diagonal, the sides about 0.14 inwards.
                      DropCase{"PolygonTouching", Kind::Polygon, 0.1f, false},
                      DropCase{"PolygonOverlapping", Kind::Polygon, 0.3f, true},
                      DropCase{"CircleApart", Kind::Circle, -0.2f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces smaller than the margins keep a sliver of a collider while they are tested, and get
// their own size back.
TEST_F(BlockDropTest, ATinyPieceIsShrunkToASliverNotBelowNothing) {
    for (const Kind kind : {Kind::Circle, Kind::Box}) {
        GameObject& held = MakeHeld(kind, -0.3f);
        if (auto* circle = held.GetComponent<CircleCollider>()) circle->SetRadius(0.15f);
        if (auto* box = held.GetComponent<BoxCollider>()) box->SetSize({0.3f, 0.3f});
        Frames(1);
        EXPECT_FALSE(held.GetComponent<Block>()->IsTouchingABlock());
        if (auto* circle = held.GetComponent<CircleCollider>()) { EXPECT_EQ(circle->Radius(), 0.15f); }
        if (auto* box = held.GetComponent<BoxCollider>()) { EXPECT_EQ(box->Size(), (Vec2{0.3f, 0.3f})); }
        scene.DestroyImmediate(held);
    }
}

TEST_F(BlockTest, AGravityBoxIsNoObstacleToDropping) {
    block.GetComponent<b2Body>()->iD = 82;
    block.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& held = scene.CreateObject("held");
    held.AddComponent<b2Body>().iD = 1;
    held.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    held.AddComponent<BoxCollider>().SetTrigger(true);
    Block& heldCore = held.AddComponent<Block>();
    Frames(1);
    EXPECT_EQ(heldCore.CountTouchingBlocks(), 0);
    EXPECT_FALSE(heldCore.IsTouchingABlock());
}

// A block can be destroyed while it overlaps the held one; it must not keep the held block
// from being dropped.
TEST_F(BlockTest, OnlyLiveObjectsCountAsTouching) {
    GameObject& gone = scene.CreateObject("gone");
    core.m_touchingBlocks.emplace_back(&gone);
    core.m_touchingBlocks.emplace_back(&scene.CreateObject("here"));
    scene.DestroyImmediate(gone);
    EXPECT_EQ(core.CountTouchingBlocks(), 1);
}

TEST_F(BlockTest, TheOverlapListHoldsBlocksOnceAndLosesThemWhenTheyLeave) {
    block.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& other = MakeBlock("other");
    GameObject& loose = scene.CreateObject("no record");  // not a block: never listed
    loose.AddComponent<BoxCollider>();
    Frames(2);
    ASSERT_EQ(core.m_touchingBlocks.size(), 1u);
    EXPECT_EQ(core.m_touchingBlocks[0].Get(), &other);
    other.SetPosition({5, 0});
    Frames(1);
    EXPECT_TRUE(core.m_touchingBlocks.empty());
}

}  // namespace
}  // namespace skew::test
