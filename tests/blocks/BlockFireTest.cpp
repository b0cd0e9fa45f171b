#include <string>

#include "BlockTestFixture.h"
#include "blocks/BlockWood.h"
#include "platform/render/ParticleSystem.h"

namespace skew::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// A static wood plank with a wood block, an ice block and a plain block resting on it, each in
// contact from the first steps on. The plank's four corner points place its flames.
class BlockFireTest : public BlockTest {
protected:
    BlockFireTest() {
        plank.SetLocalScale({6, 1, 1});
        plank.GetComponent<RigidBody>()->SetBodyType(BodyType::Static);
        const Vec3 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i)
            scene.CreateObject("Corner Point - " + std::to_string(i + 1), &plank)
                .SetLocalPosition(corners[i]);
        woodOnTop.SetPosition({-2, 1});
        iceOnTop.SetPosition({0, 1});
        iceOnTop.GetComponent<Block>()->m_isIce = true;
        plainOnTop.SetPosition({2, 1});
        for (GameObject* top : {&woodOnTop, &iceOnTop, &plainOnTop})
            top->GetComponent<RigidBody>()->SetBodyType(BodyType::Dynamic);
        ParticleSystem& system =
            scene.CreateObject("Particle System - Burning").AddComponent<ParticleSystem>();
        system.settings.playOnAwake = false;
        system.settings.emissionRate = 0;
        flames = &system;
        Steps(10);  // everything has settled into its contacts
    }

    static BlockWood& MakeWood(GameObject& object) {
        object.GetComponent<Block>()->m_isWood = true;
        auto& wood = object.AddComponent<BlockWood>();
        return wood;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }

    GameObject& plank = MakeBlock("096 OrientedWoodBox", 96);
    GameObject& woodOnTop = MakeBlock("095 WoodBall", 95);
    GameObject& iceOnTop = MakeBlock("098 OrientedIceBox", 98);
    GameObject& plainOnTop = MakeBlock("001 Box", 1);
    BlockWood& fire = MakeWood(plank);
    BlockWood& neighbour = MakeWood(woodOnTop);
    ParticleSystem* flames = nullptr;
};

TEST_F(BlockFireTest, OnlyWoodAndIceInContactAreListed) {
    ASSERT_EQ(fire.m_touchingWood.size(), 1u);
    EXPECT_EQ(fire.m_touchingWood[0].Get(), woodOnTop.GetComponent<Block>());
    ASSERT_EQ(fire.m_touchingIce.size(), 1u);
    EXPECT_EQ(fire.m_touchingIce[0].Get(), iceOnTop.GetComponent<Block>());
}

// Steps of 0.02 s: the neighbour's heat passes 1.1 in step 56, the ice melts in step 51 (just
// after one second) and the plank burns away in step 167 (just after 10/3 s).
TEST_F(BlockFireTest, FireSpreadsMeltsAndBurnsAwayOnItsTimeline) {
    Ref<GameObject> ice = &iceOnTop;
    Ref<GameObject> burning = &plank;
    fire.StartToBurn();
    Steps(50);
    EXPECT_TRUE(ice) << "melted after exactly one second";
    Steps(1);
    EXPECT_FALSE(ice);
    Steps(4);
    EXPECT_FALSE(neighbour.IsBurning()) << "caught fire after 1.1 s of heat";
    Steps(1);
    EXPECT_TRUE(neighbour.IsBurning());
    Steps(110);
    EXPECT_TRUE(burning);
    Steps(1);
    EXPECT_FALSE(burning);
    EXPECT_GT(flames->ParticleCount(), 0u);
}

TEST_F(BlockFireTest, HeatFromABrokenContactCountsTowardsTheNext) {
    fire.StartToBurn();
    Steps(30);
    woodOnTop.SetPosition({-2, 2});  // lifted off the plank; it falls back onto it
    Steps(2);
    ASSERT_TRUE(fire.m_touchingWood.empty());
    const float heat = neighbour.m_preBurnTime;
    EXPECT_NEAR(heat, 0.6f, 0.05f);
    Steps(2);
    EXPECT_EQ(neighbour.m_preBurnTime, heat) << "no heat without contact, and none lost";
    int stepsInTheSecondContact = 0;
    for (int i = 0; i < 200 && !neighbour.IsBurning(); ++i) {
        Steps(1);
        stepsInTheSecondContact += !fire.m_touchingWood.empty();
    }
    EXPECT_TRUE(neighbour.IsBurning());
    EXPECT_LT(stepsInTheSecondContact, 30);
}

TEST_F(BlockFireTest, StartingToBurnAgainKeepsTheBurnTime) {
    fire.StartToBurn();
    Steps(20);
    const float burnt = fire.m_burnTime;
    fire.StartToBurn();
    EXPECT_EQ(fire.m_burnTime, burnt);
    // A box's flames come from its two triangles: inside the plank's outline, in front of it.
    for (size_t i = 0; i < flames->ParticleCount(); ++i) {
        const Vec2 p = flames->ParticlePosition(i), v = flames->ParticleVelocity(i);
        EXPECT_LE(std::abs(p.x), 3.01f);
        EXPECT_GE(v.y, 0.5f);
        EXPECT_LE(v.y, 1);
        EXPECT_EQ(v.x, 0);
    }
}

// A wood block that came without its fire component cannot be heated; a fire next to it goes
// on as if it were not there.
TEST_F(BlockFireTest, AListedWoodBlockWithoutFireIsSkipped) {
    scene.DestroyImmediate(neighbour);
    fire.StartToBurn();
    Steps(60);
    EXPECT_TRUE(fire.IsBurning());
}

TEST_F(BlockTest, ABurningBallFlamesWithinTheRadiusOfItsOneCornerPoint) {
    ParticleSystem& flames = scene.CreateObject("Particle System - Burning").AddComponent<ParticleSystem>();
    flames.settings.emissionRate = 0;
    flames.settings.maxParticles = 1000;
    block.SetPosition({1, 1});
    scene.CreateObject("Corner Point - 1", &block).SetLocalPosition({0.4f, 0});
    auto& wood = block.AddComponent<BlockWood>();
    Frames(1);
    wood.m_cornerPoints = {block.FindChild("Corner Point - 1")};
    for (int i = 0; i < 500; ++i) wood.EmitFireParticle();
    ASSERT_EQ(flames.ParticleCount(), 500u);
    int nearCentre = 0;
    for (size_t i = 0; i < flames.ParticleCount(); ++i) {
        const float r = (flames.ParticlePosition(i) - Vec2{1, 1}).Length();
        EXPECT_LE(r, 0.4001f);
        nearCentre += r < 0.2f;
    }
    // Uniform in radius: half of them within half the radius (a uniform disc would give a quarter).
    EXPECT_GT(nearCentre, 200);
}

}  // namespace
}  // namespace skew::test
