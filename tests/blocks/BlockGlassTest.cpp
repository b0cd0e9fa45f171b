#include <string>

#include "BlockTestFixture.h"
#include "blocks/BlockGlass.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew::test {
namespace {

// A glass block of 90 hit points, dynamic without gravity so that the velocities set stay put,
// with its two crack pictures and the scene's explosion particles, which count the crack bursts
// (121 pieces each for its opaque unit picture, at the crack step of 0.1).
class BlockGlassTest : public BlockTest {
protected:
    static constexpr size_t kCrackBurst = 11 * 11;

    BlockGlassTest() {
        core.m_isGlass = true;
        core.SetHitPoints(90);
        SpriteOf(block).SetSprite(Sprite::FromTexture(Texture::Create(100, 100, {0.8f, 0.9f, 1, 0.6f})));
        glass.m_spritePhase1 = Sprite::FromTexture(Texture::Create(100, 100, {1, 0, 0, 1}));
        glass.m_spritePhase2 = Sprite::FromTexture(Texture::Create(100, 100, {0, 1, 0, 1}));
        for (RigidBody* rigid : {&body, &otherBody}) {
            rigid->SetBodyType(BodyType::Dynamic);
            rigid->SetGravityScale(0);
        }
        other.SetPosition({5, 0});
        ParticleSystem& system =
            scene.CreateObject("Particle System - Explosions").AddComponent<ParticleSystem>();
        system.settings.emissionRate = 0;
        system.settings.maxParticles = 10000;
        explosions = &system;
        Frames(1);
        contact.otherBody = &otherBody;
        contact.otherObject = &other;
    }

    size_t Cracks() const { return explosions->ParticleCount() / kCrackBurst; }

    BlockGlass& glass = block.AddComponent<BlockGlass>();
    GameObject& other = MakeBlock("other");
    RigidBody& otherBody = *other.GetComponent<RigidBody>();
    ParticleSystem* explosions = nullptr;
    Contact contact;
};

struct DamageCase {
    const char* name;
    float ownMass, otherMass;
    Vec2 ownVelocity, otherVelocity;
    float ownSpin, otherSpin;  // degrees per second
    float weight;
    float damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class BlockGlassDamageTest : public BlockGlassTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BlockGlassDamageTest, DamageGrowsWithBothMassesTheRelativeSpeedAndEachSpin) {
    const DamageCase& c = GetParam();
    body.SetMass(c.ownMass);
    otherBody.SetMass(c.otherMass);
    body.SetVelocity(c.ownVelocity);
    otherBody.SetVelocity(c.otherVelocity);
    body.SetAngularVelocity(c.ownSpin);
    otherBody.SetAngularVelocity(c.otherSpin);
    glass.AddContactDamage(contact, c.weight);
    EXPECT_NEAR(core.GetDamage(), c.damage, 1e-4f);
}

// (m_o (0.4 |w_o| + 3.5 s) + m_s (0.4 |w_s| + 3.5 s)) x 0.01 x weight, s = |v_o - v_s|.
INSTANTIATE_TEST_SUITE_P(
    BlockGlassDamage, BlockGlassDamageTest,
    ::testing::Values(
        DamageCase{"HeadOnBeginning", 1, 2, {1, 0}, {-1, 0}, 0, 0, 5, (2 * 7 + 1 * 7) * 0.05f},
        DamageCase{"HeavierStrikerHitsHarder", 1, 8, {0, 0}, {0, -2}, 0, 0, 1, (8 * 7 + 1 * 7) * 0.01f},
        DamageCase{"SameVelocityNoDamage", 1, 2, {3, 1}, {3, 1}, 0, 0, 5, 0},
        DamageCase{"SpinCountsForItsOwnMassOnly", 1, 4, {0, 0}, {0, 0}, 0, -100, 1, 4 * 40 * 0.01f},
        DamageCase{
            "StayingInContact", 2, 2, {0, 0.5f}, {0, -0.5f}, 10, 0, 1, (2 * 3.5f + 2 * (4 + 3.5f)) * 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockGlassTest, ABodyWithoutRigidBodyDoesNoDamage) {
    contact.otherBody = nullptr;
    body.SetVelocity({10, 0});
    glass.AddContactDamage(contact, 5);
    EXPECT_EQ(core.GetDamage(), 0);
    EXPECT_EQ(glass.m_glassPhase, 0);
}

// The glass keeps its own body and block between contacts: it must see them go and come.
TEST_F(BlockGlassTest, ContactsFollowTheGlassLosingAndRegainingItsOwnBody) {
    otherBody.SetVelocity({-1, 0});
    glass.AddContactDamage(contact, 1);
    const float first = core.GetDamage();
    ASSERT_GT(first, 0);

    scene.DestroyImmediate(body);
    glass.AddContactDamage(contact, 1);
    EXPECT_EQ(core.GetDamage(), first);

    RigidBody& again = block.AddComponent<RigidBody>();
    again.SetBodyType(BodyType::Dynamic);
    again.SetGravityScale(0);
    glass.AddContactDamage(contact, 1);
    EXPECT_GT(core.GetDamage(), first);
}

struct PhaseCase {
    const char* name;
    std::vector<float> damages;  // total damage after each contact step
    int phase;
    size_t cracks;
    bool secondPicture;
};

void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

class BlockGlassPhaseTest : public BlockGlassTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(BlockGlassPhaseTest, CracksShowFromAThirdAndFromTwoThirdsOfTheHitPoints) {
    const PhaseCase& c = GetParam();
    for (float damage : c.damages) {
        core.m_damage = damage;
        glass.UpdateGlassPhase();
    }
    EXPECT_EQ(glass.m_glassPhase, c.phase);
    EXPECT_EQ(Cracks(), c.cracks);
    const auto& shown = SpriteOf(block).GetSprite();
    if (c.phase > 0) { EXPECT_EQ(shown, c.secondPicture ? glass.m_spritePhase2 : glass.m_spritePhase1); }
}

INSTANTIATE_TEST_SUITE_P(
    BlockGlassPhase, BlockGlassPhaseTest,
    ::testing::Values(PhaseCase{"JustBelowAThird", {29.99f}, 0, 0, false},
                      PhaseCase{"ExactlyAThird", {30}, 1, 1, false},
                      PhaseCase{"StillInTheFirstPhase", {30, 40, 50}, 1, 1, false},
                      PhaseCase{"ExactlyTwoThirds", {30, 60}, 2, 2, true},
                      // The first step already past two thirds: the second picture at once,
                      // phase 1, one crack; the next step takes phase 2 and cracks again.
                      PhaseCase{"StraightPastTwoThirds", {70}, 1, 1, true},
                      PhaseCase{"StraightPastTwoThirdsThenAgain", {70, 71}, 2, 2, true},
                      PhaseCase{"NoThirdCrack", {30, 60, 70, 80}, 2, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken in its first phase: it bursts into its pieces, then cracks in the same step.
TEST_F(BlockGlassTest, GlassBrokenByOneBlowVanishesAndCracks) {
    Ref<GameObject> glassObject = &block;
    body.SetMass(1);
    otherBody.SetMass(100);
    otherBody.SetVelocity({0, -10});
    glass.AddContactDamage(contact, 5);
    EXPECT_TRUE(core.IsVanishing());
    EXPECT_EQ(glass.m_glassPhase, 1);
    EXPECT_EQ(explosions->ParticleCount(), 41u * 41u + kCrackBurst);
    Frames(1);
    EXPECT_FALSE(glassObject);
}

TEST_F(BlockGlassTest, AStrikeInTheWorldDamagesTheGlass) {
    otherBody.SetGravityScale(1);
    body.SetBodyType(BodyType::Static);
    other.SetPosition({0, 2});  // a unit above the glass: it lands after about 0.45 s
    Frames(6);
    EXPECT_GT(core.GetDamage(), 0);
}

}  // namespace
}  // namespace skew::test
