/*
 * Runs the physics world beside a twin built straight on Box2D and expects the same positions
 * after the same number of steps. This pins down what a step is: its length, iteration counts,
 * default gravity and density, and how frame time turns into steps. The comparison holds only
 * while both sides create the same bodies in the same order, so a change to one setup must be made
 * in the other. The last test leaves the twin aside and checks gravity.
 */
#include <box2d/box2d.h>

#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

// The same three bodies built directly with Box2D, in the same order, with our defaults.
struct RawWorld {
    b2World world{b2Vec2(PhysicsWorld::kDefaultGravity.x, PhysicsWorld::kDefaultGravity.y)};
    b2Body* crate = nullptr;
    b2Body* ball = nullptr;

    RawWorld() {
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.5f);
        b2PolygonShape floorShape;
        // SetAsBox takes half sizes, so this is the fixture's 40 by 1 floor.
        floorShape.SetAsBox(20, 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1);

        b2BodyDef crateDef;
        crateDef.type = b2_dynamicBody;
        // With a half height of 0.5 the crate starts 0.01 deep in the floor, so contact solving
        // matters from the first step.
        crateDef.position.Set(0.3f, 0.49f);
        crateDef.linearVelocity.Set(1, -2);
        // Box2D wants radians per second, while SetAngularVelocity takes degrees.
        crateDef.angularVelocity = 30 * kDegToRad;
        crate = world.CreateBody(&crateDef);
        b2PolygonShape crateShape;
        crateShape.SetAsBox(0.5f, 0.5f);
        crate->CreateFixture(&crateShape, 1);

        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ballDef.position.Set(3, 4);
        ball = world.CreateBody(&ballDef);
        b2CircleShape ballShape;
        ballShape.m_radius = 0.5f;
        ball->CreateFixture(&ballShape, 1);
    }
    void Step() {
        world.Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations,
                   PhysicsWorld::kPositionIterations);
    }
};

class PhysicsSteppingTest : public PhysicsTest {
protected:
    // Must run first in each test, as crate and ball are null until then.
    void Build() {
        Floor();
        crate = &Box("crate", {0.3f, 0.49f}, {1, 1}, BodyType::Dynamic);
        crate->GetComponent<RigidBody>()->SetVelocity({1, -2});
        crate->GetComponent<RigidBody>()->SetAngularVelocity(30);
        ball = &Ball("ball", {3, 4}, 0.5f, BodyType::Dynamic);
    }
    void ExpectSameAs(const RawWorld& raw) {
        EXPECT_NEAR(crate->Position().x, raw.crate->GetPosition().x, 1e-6f);
        EXPECT_NEAR(crate->Position().y, raw.crate->GetPosition().y, 1e-6f);
        EXPECT_NEAR(crate->Rotation() * kDegToRad, raw.crate->GetAngle(), 1e-6f);
        EXPECT_NEAR(ball->Position().y, raw.ball->GetPosition().y, 1e-6f);
    }
    GameObject* crate = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PhysicsSteppingTest, StepOnceAdvancesExactlyOneRawBox2DStep) {
    Build();
    physics.SetAutoStepping(false);
    RawWorld raw;
    physics.StepOnce();
    raw.Step();
    ExpectSameAs(raw);
    // The second step also compares what the solver carries over from the first.
    physics.StepOnce();
    raw.Step();
    ExpectSameAs(raw);
}

TEST_F(PhysicsSteppingTest, WithAutomaticSteppingOffFramesLeaveTheWorldStill) {
    Build();
    physics.SetAutoStepping(false);
    for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1.0f / 60);
    // A full step's worth of time, handed over directly, must do nothing either while the flag is
    // off.
    physics.AutoStep(PhysicsWorld::kFixedStep);
    RawWorld raw;
    ExpectSameAs(raw);

    physics.StepOnce();  // whatever the flag
    raw.Step();
    ExpectSameAs(raw);
}

TEST_F(PhysicsSteppingTest, ASecondOfFramesRunsFiftyAutomaticSteps) {
    Build();
    RawWorld raw;
    // A frame of 1/60 s is shorter than a step of 0.02 s, so leftover time must carry over between
    // frames for 60 of them to give 50 steps.
    for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0f / 60);
    for (int step = 0; step < 50; ++step) raw.Step();
    ExpectSameAs(raw);
}

TEST_F(PhysicsTest, GravityIsReadableAndSettingItWakesSleepers) {
    EXPECT_EQ(physics.Gravity(), (Vec2{0, -9.81f}));
    Floor();
    GameObject& crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    Steps(200);
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    physics.SetGravity({0, 2});
    EXPECT_EQ(physics.Gravity(), (Vec2{0, 2}));
    // A sleeping body ignores gravity and would stay at 0.5. Awake, it rises 2 * 0.02 * 0.02 *
    // 1275 = 1.02, to about 1.52.
    Steps(50);
    EXPECT_GT(crate.Position().y, 1.4f);
}

}  // namespace
}  // namespace skew::test
