/*
 * Checks the state a block keeps from frame to frame: the time it has been at rest, its blink, its
 * damage and the point sprite that follows it, along with what it sets up on first activation.
 * Tests change the shared fixture's block or build one from a template, then call Frames, since
 * most of this state moves on by one step per frame. A frame here lasts 1/8 s, and the expected
 * times and blink values are worked out from that. Parameterised suites run the same steps over
 * tables of cases.
 */
#include <vector>

#include "BlockTestFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace skew::test {
namespace {

using Direction = Block::BlinkDirection;

// Four frames of 1/8 s make exactly 0.5, because eighths have an exact binary form. This allows
// the equality check and shows that the limit itself already counts as stable.
TEST_F(BlockTest, ABlockAtRestForExactlyHalfASecondIsStable) {
    Frames(3);
    EXPECT_FALSE(core.IsStable());  // 0.375 s
    Frames(1);
    EXPECT_EQ(core.m_stableTime, 0.5f);
    EXPECT_TRUE(core.IsStable());
}

// One motion given to a resting block for a single frame; resets says whether it is enough to
// throw the rest time back to 0.
struct MotionCase {
    const char* name;
    Vec2 velocity;
    float angularVelocity;  // degrees per second
    bool resets;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

class BlockRestTest : public BlockTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BlockRestTest, OneFrameOfMotionResetsTheRestTime) {
    const MotionCase& c = GetParam();
    // Three frames gather 0.375 s first, so the fourth tells the two outcomes apart: it either
    // completes 0.5 s or drops the time to 0. The last velocity is recorded in both cases.
    Frames(3);
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.angularVelocity);
    Frames(1);
    EXPECT_EQ(core.m_stableTime, c.resets ? 0.0f : 0.5f);
    EXPECT_NEAR(core.m_lastVelocity.x, c.velocity.x, 1e-6f);
    EXPECT_NEAR(core.m_lastVelocity.y, c.velocity.y, 1e-6f);
}

// The cases lie close on both sides of the limits: 0.09 passes as rest and 0.11 does not, for
// speed as for turning in either direction. The diagonal case fails if the components are judged
// one by one instead of by their length.
INSTANTIATE_TEST_SUITE_P(BlockRest, BlockRestTest,
                         ::testing::Values(MotionCase{"FastAlongX", {0.11f, 0}, 0, true},
                                           MotionCase{"SlowAlongX", {0.09f, 0}, 0, false},
                                           // Each component is slow, the speed (about 0.113) is not.
                                           MotionCase{"FastDiagonally", {0.08f, -0.08f}, 0, true},
                                           MotionCase{"TurningClockwise", {}, -0.11f, true},
                                           MotionCase{"TurningCounterClockwise", {}, 0.11f, true},
                                           MotionCase{"TurningSlowly", {}, 0.09f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, ABlockWithoutRigidBodyNeverCountsRest) {
    // This object gets no RigidBody, so there is no motion to judge, and four frames that would
    // make the fixture's block stable must leave its time at 0.
    GameObject& loose = scene.CreateObject("loose");
    Block& looseCore = loose.AddComponent<Block>();
    Frames(4);
    EXPECT_EQ(looseCore.m_stableTime, 0);
    EXPECT_FALSE(looseCore.IsStable());
}

TEST_F(BlockTest, TheBlinkRampsUpAndDownAndEveryValueReachesTheSprite) {
    core.Blink(true);
    // A frame's step is 5 / 8 = 0.625. From 0.625 the next step would reach 1.25, is held at 1 and
    // turns the direction; 1 falls to 0.375, and the step after that would reach -0.25, is held at
    // 0 and turns again. The direction therefore changes in the frame that reaches the end, not in
    // the next one.
    struct Expected {
        float value;
        Direction direction;
    };
    // 5 per second in frames of 1/8 s, clamped at both ends.
    const std::vector<Expected> ramp{{0.625f, Direction::GoingUp},
                                     {1, Direction::GoingDown},
                                     {0.375f, Direction::GoingDown},
                                     {0, Direction::GoingUp},
                                     {0.625f, Direction::GoingUp}};
    for (size_t frame = 0; frame < ramp.size(); ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(core.m_blinkValue, ramp[frame].value) << "frame " << frame;
        EXPECT_EQ(core.m_blinkDirection, ramp[frame].direction) << "frame " << frame;
        EXPECT_FLOAT_EQ(SpriteOf(block).FlashAmount(), ramp[frame].value) << "frame " << frame;
    }
}

TEST_F(BlockTest, BlinkingOnAgainContinuesTheRunningRamp) {
    core.Blink(true);
    // Two frames bring the blink to its top, already turned downwards. A restart would show as a
    // value of 0 or an upward direction after the second call.
    Frames(2);
    core.Blink(true);
    EXPECT_EQ(core.m_blinkDirection, Direction::GoingDown);
    EXPECT_EQ(core.m_blinkValue, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(core.m_blinkValue, 0.375f);
}

TEST_F(BlockTest, BlinkingOffEndsAtZeroAndTheSpriteShowsIt) {
    core.Blink(true);
    Frames(1);
    // Switching off resets value and direction within the call, while the sprite is checked after
    // a further frame. That frame has to pass on the 0, or the sprite would stay at its last flash
    // of 0.625.
    core.Blink(false);
    EXPECT_EQ(core.m_blinkValue, 0);
    EXPECT_EQ(core.m_blinkDirection, Direction::None);
    Frames(1);
    EXPECT_EQ(core.m_blinkValue, 0);
    EXPECT_EQ(SpriteOf(block).FlashAmount(), 0);

    core.Blink(true);  // a fresh blink starts from the bottom
    Frames(1);
    EXPECT_FLOAT_EQ(core.m_blinkValue, 0.625f);
}

// The flash amount belongs to the renderer. Written to the shared material, it would light up each
// block drawn with that material, so the material's own value has to stay 0.
TEST_F(BlockTest, TheFlashShowsOnTheBlinkingBlockAloneThoughTheMaterialIsShared) {
    GameObject& neighbour = MakeBlock("002 Box");
    core.Blink(true);
    Frames(1);
    EXPECT_FLOAT_EQ(SpriteOf(block).FlashAmount(), 0.625f);
    EXPECT_EQ(SpriteOf(neighbour).FlashAmount(), 0);
    EXPECT_EQ(material->GetFloat(Material::kFlashWhite), 0);
}

// This block has a MeshRenderer and no SpriteRenderer, so the blink has to find the other kind of
// renderer and still leave the shared material alone.
TEST_F(BlockTest, AMeshDrawnBlockFlashesThroughItsMeshRenderer) {
    GameObject& drawnByMesh = scene.CreateObject("027 BGBall");
    auto& mesh = drawnByMesh.AddComponent<MeshRenderer>();
    mesh.SetSharedMaterial(material);
    Block& meshCore = drawnByMesh.AddComponent<Block>();
    meshCore.Blink(true);
    Frames(1);
    EXPECT_FLOAT_EQ(mesh.FlashAmount(), 0.625f);
    EXPECT_EQ(material->GetFloat(Material::kFlashWhite), 0);
}

// Damage adds up over calls, and reaching the limit is enough: 20 of 30 leaves the block whole, 30
// of 30 breaks it. The object is then marked for destruction but can still be read, as the last
// check does.
TEST_F(BlockTest, DamageThatReachesTheHitPointsExactlyBreaksTheBlock) {
    core.SetHitPoints(30);
    core.AddDamage(10);
    core.AddDamage(10);
    EXPECT_FALSE(core.IsVanishing());
    EXPECT_EQ(core.GetDamage(), 20);
    core.AddDamage(10);
    EXPECT_TRUE(core.IsVanishing());
    EXPECT_TRUE(block.IsDestroyPending());
}

struct HitPointsCase {
    const char* name;
    TemplateFields fields;
    float hitPoints;
};

void PrintTo(const HitPointsCase& c, std::ostream* out) { *out << c.name; }

class BlockHitPointsTest : public BlockTest, public ::testing::WithParamInterface<HitPointsCase> {};

// A frame runs after the block is made, so the check also covers the first activation, which must
// not overwrite the value taken from the template.
TEST_P(BlockHitPointsTest, TheTemplatesHitPointsSurviveCreation) {
    ObjectTemplate description{.name = "072 BoxGlass"};
    description.With("b2Body").With("RigidBody").With("BoxCollider").With("Block", GetParam().fields);
    GameObject& made = scene.Instantiate(description, {0, 0}, 0);
    Frames(1);
    EXPECT_EQ(made.GetComponent<Block>()->GetHitPoints(), GetParam().hitPoints);
}

// A whole number in the template has to arrive as the same float value, and a template without the
// field leaves the block at its default of 1000.
INSTANTIATE_TEST_SUITE_P(BlockHitPoints, BlockHitPointsTest,
                         ::testing::Values(HitPointsCase{"SetByTheTemplate", {{"hitPoints", 80.0f}}, 80},
                                           HitPointsCase{"GivenAsWholeNumber", {{"hitPoints", 250}}, 250},
                                           HitPointsCase{"Absent", {}, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextureCase {
    const char* name;
    bool isTextured;
};

void PrintTo(const TextureCase& c, std::ostream* out) { *out << c.name; }

class BlockFirstActivationTest : public BlockTest, public ::testing::WithParamInterface<TextureCase> {};

// An untextured block has its sprite's material replaced by the plain one, while a textured block
// keeps what the sprite child came with. The drop shadow gets its own material and the Background
// layer in both cases.
TEST_P(BlockFirstActivationTest, SpriteAndDropShadowGetTheirMaterialsAndTheShadowGoesBehind) {
    auto plain = Material::Create("Plain");
    plain->color = {0.2f, 0.3f, 0.4f, 1};
    auto shadow = Material::Create("Shadow");
    ObjectTemplate spriteChild{.name = "New Sprite"};
    // The cast gives the field value the base type Asset, though the pointer still refers to the
    // same material.
    spriteChild.With("SpriteRenderer", {{"material", std::static_pointer_cast<Asset>(material)}});
    ObjectTemplate shadowChild{.name = "New Sprite - Drop Shadow"};
    shadowChild.With("SpriteRenderer");
    ObjectTemplate description{.name = "003 Box"};
    description.With("b2Body")
        .With("RigidBody")
        .With("BoxCollider")
        .With("Block", {{"isTextured", GetParam().isTextured},
                        {"materialSprite", std::static_pointer_cast<Asset>(plain)},
                        {"materialDropShadow", std::static_pointer_cast<Asset>(shadow)}})
        .Child(spriteChild)
        .Child(shadowChild);
    GameObject& made = scene.Instantiate(description, {0, 0}, 0);
    Frames(1);

    // By colour: the flash works on the renderer's own copy of its material.
    EXPECT_EQ(SpriteOf(made).SharedMaterial()->color, (GetParam().isTextured ? material : plain)->color);
    GameObject& shadowObject = *made.FindChild("New Sprite - Drop Shadow");
    EXPECT_EQ(shadowObject.GetComponent<SpriteRenderer>()->SharedMaterial(), shadow);
    // Layers are compared by number, looked up from the name.
    EXPECT_EQ(shadowObject.Layer(), GameObject::LayerFromName("Background"));
    EXPECT_EQ(made.GetComponent<Block>()->m_body.Get(), made.GetComponent<b2Body>());
}

INSTANTIATE_TEST_SUITE_P(BlockFirstActivation, BlockFirstActivationTest,
                         ::testing::Values(TextureCase{"Textured", true}, TextureCase{"Untextured", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwinkleCase {
    int id;
    bool scaled;
};

class BlockTwinkleScaleTest : public BlockTest, public ::testing::WithParamInterface<TwinkleCase> {};

// The block's width multiplies both components of the twinkle shape: with a scale of (3, 1, 1),
// the shape (1, 2) becomes (3, 6). For other ids it stays as it was, even though the block is just
// as wide.
TEST_P(BlockTwinkleScaleTest, TwinklingBlocksStretchTheirTwinklesWithTheirWidth) {
    GameObject& pole = MakeBlock("pole", GetParam().id);
    pole.SetLocalScale({3, 1, 1});
    auto& twinkles = scene.CreateObject("Particle System - Twinkles", &pole).AddComponent<ParticleSystem>();
    twinkles.settings.shapeScale = {1, 2};
    Frames(1);
    const Vec2 expected = GetParam().scaled ? Vec2{3, 6} : Vec2{1, 2};
    EXPECT_EQ(twinkles.settings.shapeScale, expected);
}

// Ids 66 and 71 stretch their twinkles, while their outer neighbours 65 and 72 do not.
INSTANTIATE_TEST_SUITE_P(BlockTwinkleScale, BlockTwinkleScaleTest,
                         ::testing::Values(TwinkleCase{65, false}, TwinkleCase{66, true},
                                           TwinkleCase{71, true}, TwinkleCase{72, false}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST_F(BlockTest, APointSpriteFollowsTheBlockUntilItIsPutAway) {
    GameObject& points = scene.CreateObject("Point Sprite");
    core.AddPointSprite(&points);
    block.SetPosition({1, 2});
    Frames(1);
    EXPECT_EQ(points.Position(), block.Position());

    // A frame with the point sprite inactive makes the block drop its reference. Activating the
    // sprite again does not bring the link back, so it stays at (1, 2) while the block moves on to
    // (-3, 0).
    points.SetActive(false);
    Frames(1);
    EXPECT_FALSE(core.m_pointSprite);
    points.SetActive(true);
    block.SetPosition({-3, 0});
    Frames(1);
    EXPECT_EQ(points.Position(), (Vec3{1, 2}));
}

}  // namespace
}  // namespace skew::test
