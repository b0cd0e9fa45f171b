#include <cmath>

#include "BlockTestFixture.h"
#include "platform/PhysicsTestFixture.h"
#include "blocks/BlockBlackHole.h"
#include "blocks/BlockGravityBox.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {
namespace {

constexpr float kStep = 0.02f;

// Frames of exactly one physics step each, so that counts of pushes and turns are exact.
class GravityPiecesTest : public BlockTest {
protected:
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }
    // A shared particle system as the game scene has it: emitted into by hand only.
    ParticleSystem& SharedParticles(const char* name) {
        auto& system = scene.CreateObject(name).AddComponent<ParticleSystem>();
        system.settings.playOnAwake = false;
        system.settings.emissionRate = 0;
        system.settings.startLifetime = {100, 100};
        system.settings.maxParticles = 10000;
        return system;
    }
    // A unit gravity box as its template makes it: a static trigger area with its corner points.
    GameObject& MakeGravityBox(Vec2 at, float degrees, double force) {
        GameObject& box = scene.CreateObject("082 Gravity Box");
        box.SetPosition(at);
        box.SetRotation(degrees);
        box.AddComponent<b2Body>().force = force;
        box.AddComponent<RigidBody>().SetBodyType(BodyType::Static);
        auto& area = box.AddComponent<BoxCollider>();
        area.SetSize({1, 1});
        area.SetTrigger(true);
        const Vec2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i)
            scene.CreateObject("Corner " + std::to_string(i), &box).SetLocalPosition(Vec3(corners[i]));
        auto& pusher = box.AddComponent<BlockGravityBox>();
        pusher.ApplyTemplateFields(TemplateFields{{"cornerPoints", std::string("Corner 0;Corner 1;Corner 2;Corner 3")}});
        pusher.OnCreate();  // again, now that it has its template fields, as a template would
        return box;
    }
    // A weightless ball of known mass that only the box moves.
    RigidBody& MakeFloatingBall(Vec2 at, BodyType type = BodyType::Dynamic) {
        GameObject& ball = scene.CreateObject("ball");
        ball.SetPosition(at);
        auto& rigidBody = ball.AddComponent<RigidBody>();
        rigidBody.SetBodyType(type);
        rigidBody.SetGravityScale(0);
        ball.AddComponent<CircleCollider>().SetRadius(0.1f);
        rigidBody.SetMass(2);
        return rigidBody;
    }
};

struct PushCase {
    const char* name;
    float degrees;
    double force;
    Vec2 direction;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class GravityBoxPushTest : public GravityPiecesTest, public ::testing::WithParamInterface<PushCase> {};

// One impulse of force x 0.325 along the box's x axis in the step of entering and in every step
// after; the particles stream the same way at the speed of the force.
TEST_P(GravityBoxPushTest, TheBoxPushesAndStreamsAlongItsOwnXAxis) {
    const PushCase& c = GetParam();
    ParticleSystem& particles = SharedParticles("Particle System - Gravity Box Particles");
    GameObject& box = MakeGravityBox({10, 10}, c.degrees, c.force);
    Steps(1);  // the box's first activation
    particles.Clear();
    RigidBody& ball = MakeFloatingBall({10, 10});

    auto& ear = ball.Object().AddComponent<PhysicsEar>();
    const float kick = static_cast<float>(c.force * 0.325 / 2);  // per step, on a mass of 2
    for (int step = 1; step <= 5; ++step) {
        Steps(1);
        // The step of entering and every step inside.
        const int pushes = ear.Count("enter") + ear.Count("inside");
        EXPECT_NEAR(ball.Velocity().x, pushes * c.direction.x * kick, 1e-4f) << "step " << step;
        EXPECT_NEAR(ball.Velocity().y, pushes * c.direction.y * kick, 1e-4f) << "step " << step;
    }
    EXPECT_EQ(ear.Count("enter"), 1);
    EXPECT_GE(ear.Count("inside"), 3);

    ASSERT_EQ(particles.ParticleCount(), 5u);  // one per step
    for (size_t i = 0; i < particles.ParticleCount(); ++i) {
        const Vec2 v = particles.ParticleVelocity(i);
        EXPECT_NEAR(v.x, c.direction.x * c.force, 1e-4f);
        EXPECT_NEAR(v.y, c.direction.y * c.force, 1e-4f);
    }
    if (c.force == 0) {  // at rest where they were born: inside the box
        for (size_t i = 0; i < particles.ParticleCount(); ++i) {
            const Vec2 local = Rotate(particles.ParticlePosition(i) - box.Position().XY(), -c.degrees);
            EXPECT_LE(std::abs(local.x), 0.5f + 1e-4f);
            EXPECT_LE(std::abs(local.y), 0.5f + 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GravityBoxPush, GravityBoxPushTest,
                         ::testing::Values(PushCase{"Unturned", 0, 2, {1, 0}},
                                           PushCase{"TurnedBy90PushesUp", 90, 2, {0, 1}},
                                           PushCase{"TurnedBy180PushesToMinusX", 180, 3, {-1, 0}},
                                           PushCase{"ForceZeroNeitherPushesNorMovesItsParticles", 30, 0, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityPiecesTest, AGravityBoxLeavesBodiesOutsideAndBodiesNotDynamicAlone) {
    MakeGravityBox({10, 10}, 0, 5);
    RigidBody& outside = MakeFloatingBall({12, 10});
    RigidBody& held = MakeFloatingBall({10, 10}, BodyType::Kinematic);
    held.SetVelocity({0, 0.5f});
    Steps(3);
    EXPECT_EQ(outside.Velocity(), (Vec2{0, 0}));
    EXPECT_EQ(held.Velocity(), (Vec2{0, 0.5f}));
}

TEST_F(GravityPiecesTest, TheGravityBoxParticlesFillBothTrianglesOfTheBox) {
    ParticleSystem& particles = SharedParticles("Particle System - Gravity Box Particles");
    GameObject& box = MakeGravityBox({0, 20}, 0, 0);
    Steps(1);
    auto& pusher = *box.GetComponent<BlockGravityBox>();
    for (int i = 0; i < 400; ++i) pusher.EmitParticle();
    int quadrants[4] = {};
    for (size_t i = 0; i < particles.ParticleCount(); ++i) {
        const Vec2 p = particles.ParticlePosition(i) - Vec2{0, 20};
        ASSERT_LE(std::abs(p.x), 0.5f + 1e-4f);
        ASSERT_LE(std::abs(p.y), 0.5f + 1e-4f);
        ++quadrants[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0)];
    }
    for (int count : quadrants) EXPECT_GT(count, 60);
}

// However long the streaks would live, they end where they would leave the box.
TEST_F(GravityPiecesTest, TheGravityBoxStreaksStayInsideTheBox) {
    ParticleSystem& particles = SharedParticles("Particle System - Gravity Box Particles");
    GameObject& box = MakeGravityBox({0, 20}, 30, -3);
    for (int frame = 0; frame < 120; ++frame) {
        Steps(1);
        particles.Simulate(kStep);  // as drawing would, which these frames do not do
        for (size_t i = 0; i < particles.ParticleCount(); ++i) {
            const Vec2 local = Rotate(particles.ParticlePosition(i) - box.Position().XY(), -30);
            ASSERT_LE(std::abs(local.x), 0.5f + 3 * kStep) << "frame " << frame;
            ASSERT_LE(std::abs(local.y), 0.5f + 1e-4f) << "frame " << frame;
        }
    }
    EXPECT_GT(particles.ParticleCount(), 3u);
}

// A black hole in the world at (20, 0), as its template makes it: a kinematic trigger.
class BlackHoleTest : public GravityPiecesTest {
protected:
    BlackHoleTest() {
        levelManager.SetEnabled(false);  // registers itself to score to, loads no level
        hole.SetPosition({20, 0});
        hole.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
        auto& area = hole.AddComponent<CircleCollider>();
        area.SetRadius(0.5f);
        area.SetTrigger(true);
        hole.AddComponent<BlockBlackHole>();
    }
    GameObject& Falling(const char* name, Vec2 at, BodyType type) {
        GameObject& object = MakeBlock(name, 1, &registry);
        object.SetPosition(at);
        object.GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f});
        object.GetComponent<RigidBody>()->SetBodyType(type);
        object.GetComponent<b2Body>()->points = 2;
        return object;
    }

    GameObject& registry = MakeBlockStorage(scene);
    LevelManager& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
    GameObject& hole = scene.CreateObject("093 Black Hole");
};

TEST_F(BlackHoleTest, ItTurnsHalfATurnASecondClockwiseAndItsAngleStaysInRange) {
    auto& spin = *hole.GetComponent<BlockBlackHole>();
    for (int step = 1; step <= 75; ++step) {
        Steps(1);
        ASSERT_GE(spin.m_angle, -180) << "step " << step;
        ASSERT_LT(spin.m_angle, 180) << "step " << step;
        EXPECT_FLOAT_EQ(hole.Rotation(), spin.m_angle) << "step " << step;
    }
    EXPECT_NEAR(spin.m_angle, 90, 1e-3f);  // -270 after 1.5 s, wrapped once
    Steps(1);
    EXPECT_NEAR(spin.m_angle, 86.4f, 1e-3f);
}

TEST_F(BlackHoleTest, ADynamicBlockFallingInVanishesAndScores) {
    GameObject& block = Falling("falling", {20, 1.5f}, BodyType::Dynamic);
    Ref<GameObject> swallowed = &block;
    Steps(40);  // about 1.1 units of fall in 0.8 s
    EXPECT_FALSE(swallowed);
    EXPECT_EQ(levelManager.GetPoints(), 2);
    EXPECT_EQ(registry.ChildCount(), 0u);
}

TEST_F(BlackHoleTest, BlocksNotDynamicAndBodiesWithoutBlockAreNotSwallowed) {
    GameObject& held = Falling("held", {20, 0}, BodyType::Kinematic);
    GameObject& wheel = scene.CreateObject("wheel");
    wheel.SetPosition({20, 0.1f});
    wheel.AddComponent<RigidBody>().SetGravityScale(0);
    wheel.AddComponent<CircleCollider>().SetRadius(0.1f);
    Steps(5);
    EXPECT_FALSE(held.GetComponent<Block>()->IsVanishing());
    EXPECT_FALSE(wheel.IsDestroyPending());
    EXPECT_EQ(levelManager.GetPoints(), 0);

    // Let go of, the held block falls in as soon as it is dynamic.
    held.GetComponent<RigidBody>()->SetBodyType(BodyType::Dynamic);
    held.SetPosition({20, 1.5f});
    Ref<GameObject> swallowed = &held;
    Steps(40);
    EXPECT_FALSE(swallowed);
    EXPECT_EQ(levelManager.GetPoints(), 2);
}

// Redirected gravity: a gravity change piece turned by 90 degrees makes its block fall towards +x
// at 1.25 g, whatever the block's own rotation; the arrow shows the piece's rotation.
TEST_F(GravityPiecesTest, NewGravityPullsTowardsThePiecesDownAndOneArrowShowsIt) {
    ObjectTemplate arrowTree{.name = "Gravity Direction"};
    arrowTree.With("SpriteRenderer");
    core.m_gravityDirectionSpriteTemplate = std::make_shared<const TemplateAsset>(arrowTree);
    block.SetPosition({30, 0});
    block.SetRotation(25);
    body.SetBodyType(BodyType::Dynamic);
    body.SetMass(3);
    Steps(1);

    core.SetNewGravity(90);
    core.SetNewGravity(90);
    int arrows = 0;
    for (size_t i = 0; i < block.ChildCount(); ++i) arrows += block.Child(i)->Name() == "Gravity Direction";
    EXPECT_EQ(arrows, 1);
    ASSERT_TRUE(core.m_gravityDirectionSprite);
    EXPECT_EQ(core.m_gravityDirectionSprite->LocalScale(), (Vec3{2, 2, 1}));

    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    Steps(10);
    const float g = std::abs(PhysicsWorld::kDefaultGravity.y);
    EXPECT_NEAR(body.Velocity().x, 1.25f * g * 10 * kStep, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, 0, 1e-3f);
    EXPECT_NEAR(core.m_gravityDirectionSprite->Rotation(), 90, 1e-3f);

    core.SetNewGravity(-90);  // turned the other way: one arrow still, pointing the new way
    Steps(1);
    EXPECT_NEAR(core.m_gravityDirectionSprite->Rotation(), -90, 1e-3f);
    arrows = 0;
    for (size_t i = 0; i < block.ChildCount(); ++i) arrows += block.Child(i)->Name() == "Gravity Direction";
    EXPECT_EQ(arrows, 1);
}

}  // namespace
}  // namespace skew::test
