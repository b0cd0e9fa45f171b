#include <string>
#include <vector>

#include "BlockTestFixture.h"
#include "WorldSounds.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockGlass.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/ParticleSystem.h"
#include "play/LevelManager.h"

namespace skew::test {
namespace {

using Sounds = std::vector<std::string>;

// Blocks with the scene's positioned sounds and collision particles, each told the game chosen per
// test as a loader tells it (the level manager is disabled and never loads a level).
class BlockSoundTest : public BlockTest {
protected:
    BlockSoundTest() {
        levelManager.SetEnabled(false);
        ParticleSystem& system =
            scene.CreateObject("Particle System - Collisions").AddComponent<ParticleSystem>();
        system.settings.emissionRate = 0;
        collisions = &system;
    }

    WorldSounds sounds{scene};
    LevelManager& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
    ParticleSystem* collisions = nullptr;
};

struct ToggleSoundCase {
    int id;
    Sounds twoTaps;
};

void PrintTo(const ToggleSoundCase& c, std::ostream* out) { *out << c.id; }

class BlockToggleSoundTest : public BlockSoundTest, public ::testing::WithParamInterface<ToggleSoundCase> {};

// Motor hinges start running at their first activation, so their first tap stops them; a
// block without a motor to switch only ever sounds the stop.
TEST_P(BlockToggleSoundTest, EachTapSoundsTheMotorsNewState) {
    GameObject& piece = MakeBlock("piece", GetParam().id);
    piece.AddComponent<BlockCart>();
    piece.AddComponent<BlockMotorHinge>();
    piece.AddComponent<BlockMotoredCircle>();
    piece.AddComponent<HingeJoint>();
    piece.SetPosition({3, -1});
    Frames(1);
    Block& tapped = *piece.GetComponent<Block>();
    tapped.Toggle();
    tapped.Toggle();
    EXPECT_EQ(sounds.Heard(), GetParam().twoTaps);
    EXPECT_EQ(sounds.Where(0), (Vec3{3, -1, 0}));
}

INSTANTIATE_TEST_SUITE_P(BlockToggleSound, BlockToggleSoundTest,
                         ::testing::Values(ToggleSoundCase{85, {"EngineStart", "EngineStop"}},
                                           ToggleSoundCase{86, {"EngineStart", "EngineStop"}},
                                           ToggleSoundCase{88, {"EngineStop", "EngineStart"}},
                                           ToggleSoundCase{91, {"EngineStart", "EngineStop"}},
                                           ToggleSoundCase{83, {"EngineStop", "EngineStop"}},
                                           ToggleSoundCase{1, {"EngineStop", "EngineStop"}}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

struct HitCase {
    const char* name;
    Game game;
    bool fallingSilent, restingSilent, fallingMetal;
    Sounds heard;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class BlockHitTest : public BlockSoundTest, public ::testing::WithParamInterface<HitCase> {};

// A unit box dropped from a little height onto a resting one. The contact has already stopped
// the falling box when it is reported: only the speed it had before tells it was an impact.
TEST_P(BlockHitTest, ALandingBlockSoundsByGameMetalAndSilentGroup) {
    const HitCase& c = GetParam();
    core.m_game = c.game;
    body.SetBodyType(BodyType::Static);
    core.m_makeNoSoundGroup = c.restingSilent;
    GameObject& falling = MakeBlock("falling");
    falling.SetPosition({0, 1.6f});
    falling.GetComponent<RigidBody>()->SetBodyType(BodyType::Dynamic);
    Block& fallingCore = *falling.GetComponent<Block>();
    fallingCore.m_game = c.game;
    fallingCore.m_makeNoSoundGroup = c.fallingSilent;
    fallingCore.m_isMetal = c.fallingMetal;
    // Step by step up to the landing, at about 3 units per second.
    for (int i = 0; i < 50 && collisions->ParticleCount() == 0; ++i) engine.RunFrame(0.02f);
    EXPECT_EQ(collisions->ParticleCount(), 2u) << "one piece per point of the first contact";
    EXPECT_EQ(sounds.Heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    BlockHit, BlockHitTest,
    ::testing::Values(HitCase{"FirstGame", Game::Skewpoise1, false, false, false, {"HitSP1"}},
                      HitCase{"SecondGame", Game::Skewpoise2, false, false, false, {"HitSP2"}},
                      HitCase{"ThirdGame", Game::Skewpoise3, false, false, false, {"HitSP3"}},
                      HitCase{"Metal", Game::Skewpoise2, false, false, true, {"Metal"}},
                      HitCase{"BothSilent", Game::Skewpoise1, true, true, false, {}},
                      HitCase{"SilentOntoNoisy", Game::Skewpoise1, true, false, false, {"HitSP1"}},
                      HitCase{"NoisyOntoSilent", Game::Skewpoise1, false, true, false, {"HitSP1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockSoundTest, SlowBlocksMeetWithoutParticlesOrSound) {
    body.SetBodyType(BodyType::Static);
    GameObject& resting = MakeBlock("resting");
    resting.SetPosition({0, 1.0f});  // already touching, at rest
    resting.GetComponent<RigidBody>()->SetBodyType(BodyType::Dynamic);
    engine.RunFrame(0.02f);  // the step in which the contact begins, before any continuing step
    EXPECT_TRUE(sounds.Heard().empty());
    EXPECT_EQ(collisions->ParticleCount(), 0u);
}

TEST_F(BlockSoundTest, ContinuingContactsEmitATenthOfTheirPointsAndNoSound) {
    body.SetBodyType(BodyType::Static);
    GameObject& resting = MakeBlock("resting");
    resting.SetPosition({0, 1.0f});
    auto& rigid = *resting.GetComponent<RigidBody>();
    rigid.SetBodyType(BodyType::Dynamic);
    rigid.SetSleepMode(SleepMode::NeverSleep);  // keeps the contact reported every step
    collisions->settings.startLifetime = {100, 100};
    collisions->settings.maxParticles = 10000;
    for (int i = 0; i < 1000; ++i) engine.RunFrame(0.02f);
    // 1000 steps, two points a step, each heard by both blocks: about 400 pieces.
    EXPECT_GT(collisions->ParticleCount(), 300u);
    EXPECT_LT(collisions->ParticleCount(), 500u);
    EXPECT_TRUE(sounds.Heard().empty());
}

struct VanishSoundCase {
    const char* name;
    Game game;
    bool glass, explosionSound;
    Sounds heard;
};

void PrintTo(const VanishSoundCase& c, std::ostream* out) { *out << c.name; }

class BlockVanishSoundTest : public BlockSoundTest, public ::testing::WithParamInterface<VanishSoundCase> {};

TEST_P(BlockVanishSoundTest, TheExplosionSoundComesFirstAndGlassAlwaysBreaksAudibly) {
    const VanishSoundCase& c = GetParam();
    core.m_game = c.game;
    core.m_isGlass = c.glass;
    Frames(1);
    core.Vanish(false, false, c.explosionSound);
    core.Vanish(true, true, true);  // a second call does nothing
    EXPECT_EQ(sounds.Heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    BlockVanishSound, BlockVanishSoundTest,
    ::testing::Values(
        VanishSoundCase{"Quiet", Game::Skewpoise1, false, false, {}},
        VanishSoundCase{"Burnt", Game::Skewpoise2, false, true, {"BlockExplosionSP2"}},
        VanishSoundCase{"GlassQuietly", Game::Skewpoise3, true, false, {"GlassBreakSP3"}},
        VanishSoundCase{"GlassMelted", Game::Skewpoise1, true, true, {"BlockExplosionSP1", "GlassBreakSP1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken by damage in its first phase: the break sound, then the crack of the same step; no
// block explosion sound.
TEST_F(BlockSoundTest, GlassBrokenByDamageBreaksThenCracks) {
    core.m_game = Game::Skewpoise2;
    core.m_isGlass = true;
    core.SetHitPoints(80);
    auto& glass = block.AddComponent<BlockGlass>();
    Frames(1);
    core.AddDamage(80);
    glass.UpdateGlassPhase();
    EXPECT_EQ(sounds.Heard(), (Sounds{"GlassBreakSP2", "GlassCrackSP2"}));
}

}  // namespace
}  // namespace skew::test
