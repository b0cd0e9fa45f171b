/*
 * Checks the smaller parts of blocks: that templates know the component classes by name, that
 * lists of child names resolve, and how wood, drop shadows and hinge gears behave. Most tests add
 * one component to the fixture's block, or to a child of it, and read the result directly or after
 * a single frame. The wood tests call its methods by hand and need no frame.
 */
#include <string>

#include "BlockTestFixture.h"
#include "blocks/BlockWood.h"
#include "blocks/DropShadow.h"
#include "blocks/HingeGear.h"
#include "blocks/Twinkler.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"

namespace skew::test {
namespace {

TEST_F(BlockTest, EveryBlockComponentIsKnownToTemplatesByItsClassName) {
    // Templates refer to components by these strings. The list is kept by hand, so a new component
    // is only covered once it is added here.
    for (const char* type : {"b2Body", "Block", "BlockWood", "BlockGlass", "BlockGravity", "BlockGravityBox",
                             "BlockBlackHole", "BlockCart", "BlockMotorHinge", "BlockMotoredCircle",
                             "HingeGear", "SpecialItem", "BlockBG", "DropShadow", "Twinkler"})
        EXPECT_TRUE(ComponentTypes::IsKnown(type)) << type;
}

// The vertices are named out of tree order and one sits deeper down: the list order is kept.
TEST_F(BlockTest, NamedChildListsResolveInListOrderAndSkipUnknownNames) {
    ObjectTemplate inner{.name = "Inner"};
    inner.Child({.name = "D"});
    ObjectTemplate description{.name = "Sparkle"};
    description.With("Twinkler", {{"vertices", std::string("D;A;Nowhere;C")}, {"shape", std::string("Long")}})
        .Child({.name = "A"})
        .Child({.name = "C"})
        .Child(inner);
    // Capturing has to start before Instantiate, because the unknown name is reported while the
    // template is being built.
    LogCapture log;
    log.SetQuiet(true);
    GameObject& made = scene.Instantiate(description, {0, 0}, 0);

    const Twinkler& twinkler = *made.GetComponent<Twinkler>();
    EXPECT_EQ(twinkler.m_shape, TwinkleShape::Long);
    // Four names give three entries: the unknown one is left out and leaves no null gap. D is
    // found although it is a grandchild.
    ASSERT_EQ(twinkler.m_vertices.size(), 3u);
    EXPECT_EQ(twinkler.m_vertices[0]->Name(), "D");
    EXPECT_EQ(twinkler.m_vertices[1]->Name(), "A");
    EXPECT_EQ(twinkler.m_vertices[2]->Name(), "C");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// Heat adds up over the calls: 1.0 + 0.1 = 1.1 does not light the wood, 1.12 does. Catching fire
// also swaps the renderer's shared material, so both are set up first.
TEST_F(BlockTest, WoodCatchesFireOnlyWhenItsHeatPassesTheThreshold) {
    auto burning = Material::Create("Burning");
    block.AddComponent<MeshRenderer>();
    auto& wood = block.AddComponent<BlockWood>();
    wood.m_materialBurning = burning;
    wood.PreBurn(1.0f);
    wood.PreBurn(0.1f);  // 1.1: not yet
    EXPECT_FALSE(wood.IsBurning());
    wood.PreBurn(0.02f);
    EXPECT_TRUE(wood.IsBurning());
    EXPECT_EQ(block.GetComponent<MeshRenderer>()->SharedMaterial(), burning);
}

TEST_F(BlockTest, WoodCornerPointsKeepTheirWorldPlacesWhileTheScaleIsReset) {
    block.SetLocalScale({2, 2, 1});
    GameObject& corner = scene.CreateObject("Corner Point - 1", &block);
    corner.SetLocalPosition({0.5f, 0.5f});
    auto& wood = block.AddComponent<BlockWood>();
    wood.m_cornerPoints = {&corner};
    // The order matters: places are noted under the old scale and restored under the new one.
    // Local 0.5 at scale 2 is world 1; without the second call the corner would shrink to 0.5.
    wood.PreResettingScale();
    block.SetLocalScale({1, 1, 1});
    wood.PostResettingScale();
    EXPECT_EQ(corner.Position(), (Vec3{1, 1}));
}

// With setParent the shadow hangs under an unrelated root and is told what to follow; without it,
// it follows the object it is a child of.
struct ShadowCase {
    const char* name;
    bool setParent;
};

void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.name; }

class BlockDropShadowTest : public BlockTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(BlockDropShadowTest, TheShadowLiesJustBelowLeftAndBehindWhatItFollowsAndTurnsWithIt) {
    block.SetPosition({2, 3, 1});
    block.SetRotation(30);
    GameObject& root = scene.CreateObject("Drop Shadow Root");
    // Off the origin, so that a place wrongly written as local would show up: 1.9 would land at
    // -2.1.
    root.SetPosition({-4, 4});
    GameObject& shadowObject =
        scene.CreateObject("New Sprite - Drop Shadow", GetParam().setParent ? &root : &block);
    auto& shadow = shadowObject.AddComponent<DropShadow>();
    if (GetParam().setParent) shadow.SetParent(&block);
    Frames(1);
    const Vec3 at = shadowObject.Position();
    // The offset of -0.1, -0.1 and +0.1 is in world axes and does not turn with the block. Turned
    // by 30 degrees it would give about 1.963 and 2.863 instead.
    EXPECT_NEAR(at.x, 1.9f, 1e-5f);
    EXPECT_NEAR(at.y, 2.9f, 1e-5f);
    EXPECT_NEAR(at.z, 1.1f, 1e-5f);
    EXPECT_NEAR(shadowObject.Rotation(), 30, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BlockDropShadow, BlockDropShadowTest,
                         ::testing::Values(ShadowCase{"FollowsTheBlockItWasGiven", true},
                                           ShadowCase{"FollowsItsOwnParent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// As a child the gear would inherit the 40 degrees; its component has to cancel them to bring the
// world rotation back to 0.
TEST_F(BlockTest, AHingeGearStaysUprightOnATurningPiece) {
    block.SetRotation(40);
    GameObject& gear = scene.CreateObject("Gear", &block);
    gear.AddComponent<HingeGear>();
    Frames(1);
    EXPECT_NEAR(gear.Rotation(), 0, 1e-4f);
}

}  // namespace
}  // namespace skew::test
