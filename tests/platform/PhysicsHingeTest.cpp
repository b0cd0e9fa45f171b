/*
 * Builds small scenes around a hinge joint, steps the world by hand and reads back angles, speeds
 * and positions. One parameterised test covers the motor; the others cover the anchor, a body that
 * arrives late, a partner that is destroyed and a missing body. A hinge with no connected body is
 * tied to the world, so its connected anchor is then a world point. The last test runs engine
 * frames instead of bare steps.
 */
#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

struct MotorCase {
    const char* name;
    float speed;   // degrees per second
    bool toFrame;  // hinged to a turned static body rather than to the world
};

void PrintTo(const MotorCase& c, std::ostream* out) { *out << c.name; }

class PhysicsMotorTest : public PhysicsTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(PhysicsMotorTest, AHingeMotorTurnsItsBodyAtTheSetSpeed) {
    const MotorCase& c = GetParam();
    GameObject& frame = Box("frame", {0, 2}, {0.2f, 0.2f}, BodyType::Static);
    // The joint angle counts from how the two bodies stood when joined, so this turn must not leak
    // into it: the third case expects 120 degrees, not 120 - 30 = 90.
    frame.SetRotation(30);
    GameObject& wheel = Ball("wheel", {0, 2}, 0.5f, BodyType::Dynamic);
    wheel.GetComponent<Collider>()->SetTrigger(true);  // free of the frame's box
    auto& hinge = wheel.AddComponent<HingeJoint>();
    if (c.toFrame) hinge.SetConnectedBody(frame.GetComponent<RigidBody>());
    hinge.SetMaxMotorTorque(1000);
    hinge.SetMotorSpeed(c.speed);
    hinge.SetUseMotor(true);

    Steps(50);  // one second
    // Fifty steps of 0.02 s at 120 degrees per second make 120 degrees, 2.4 a step, so one lost
    // step would already exceed the tolerance.
    EXPECT_NEAR(hinge.JointAngle(), c.speed, 1.5f);
    EXPECT_NEAR(hinge.JointSpeed(), c.speed, 0.5f);
    EXPECT_NEAR(wheel.Rotation(), c.speed, 1.5f);
    EXPECT_NEAR(wheel.Position().y, 2, 1e-3f);  // held at the axle against gravity
}

INSTANTIATE_TEST_SUITE_P(PhysicsMotors, PhysicsMotorTest,
                         ::testing::Values(MotorCase{"CounterClockwiseToTheWorld", 90, false},
                                           MotorCase{"ClockwiseToTheWorld", -45, false},
                                           MotorCase{"RelativeToATurnedBody", 120, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AHingeHoldsItsAnchorWhereItWasAndLetsTheBodySwing) {
    GameObject& arm = Box("arm", {1, 3}, {2, 0.2f}, BodyType::Dynamic);
    auto& hinge = arm.AddComponent<HingeJoint>();
    hinge.SetAnchor({-1, 0});
    EXPECT_EQ(hinge.ConnectedAnchor(), (Vec2{0, 3}));  // found where the anchor was
    Steps(25);
    EXPECT_LT(arm.Rotation(), -30);  // it swings down, clockwise
    const Vec2 pin = arm.TransformPoint({-1, 0});
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, 3, 0.01f);
}

TEST_F(PhysicsTest, AHingeAddedBeforeItsBodyIsMadeOnceTheBodyExists) {
    GameObject& arm = scene.CreateObject("arm");
    arm.SetPosition({1, 3});
    auto& hinge = arm.AddComponent<HingeJoint>();
    hinge.SetAnchor({-1, 0});
    arm.AddComponent<BoxCollider>().SetSize({2, 0.2f});
    arm.AddComponent<RigidBody>();
    Steps(25);
    EXPECT_NEAR(arm.TransformPoint({-1, 0}).y, 3, 0.01f);
    // A hinge with no joint behind it reads 0, so this also shows that the joint was made.
    EXPECT_LT(hinge.JointAngle(), -30);
}

TEST_F(PhysicsTest, AHingeLetsGoWhenItsConnectedBodyIsDestroyed) {
    GameObject& hook = Box("hook", {0, 5}, {0.2f, 0.2f}, BodyType::Kinematic);
    GameObject& load = Box("load", {0, 4}, {0.5f, 0.5f}, BodyType::Dynamic);
    auto& hinge = load.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(hook.GetComponent<RigidBody>());
    Steps(10);
    EXPECT_NEAR(load.Position().y, 4, 0.01f);
    scene.DestroyImmediate(hook);
    Steps(10);
    EXPECT_EQ(hinge.ConnectedBody(), nullptr);
    EXPECT_EQ(hinge.JointAngle(), 0);
    // Ten steps of free fall cover 9.81 * 0.02 * 0.02 * 55 = 0.22, which takes the load from 4 to
    // about 3.78.
    EXPECT_LT(load.Position().y, 3.9f);
}

TEST_F(PhysicsTest, AHingeWithoutABodyOnItsObjectSaysSoOnceByTheFirstFrame) {
    // Capturing starts before the object exists, so the line is counted whether it comes at
    // creation or in a frame.
    LogCapture log;
    log.SetQuiet(true);
    scene.CreateObject("loose").AddComponent<HingeJoint>();
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'loose'"));
}

}  // namespace
}  // namespace skew::test
