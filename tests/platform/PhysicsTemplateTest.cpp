/*
 * Builds objects from templates that name components and fields as strings, then checks the live
 * components and their behaviour in the world. The first test covers valid values, including a
 * hinge that finds its partner by object path. The second covers values that match nothing, which
 * must be logged and leave the defaults in place. The component types have to be registered before
 * a template is instantiated.
 */
#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
protected:
    // Runs before each test, so the types are registered again whenever both tests share a
    // process.
    void SetUp() override { RegisterPhysicsComponentTypes(); }
};

TEST_F(PhysicsTemplateTest, TemplatesBuildPhysicsComponentsFromTheirFields) {
    ObjectTemplate machine{.name = "Machine"};
    machine.Child(ObjectTemplate{.name = "Frame"}
                      .With("RigidBody", {{"bodyType", std::string("static")}})
                      .With("BoxCollider", {{"size", Vec2{4, 0.2f}}, {"offset", Vec2{0, -1}}}));
    // The hinge is listed ahead of the body it needs and names its partner by a path from the
    // root. The polygon's corners reach 1.41 from the axle and would hit the frame 0.9 below, so
    // it is a trigger; the solid circle reaches only 0.75.
    machine.Child(
        ObjectTemplate{.name = "Rotor"}
            .With("HingeJoint", {{"connectedBody", std::string("Machine/Frame")},
                                 {"useMotor", true},
                                 {"motorSpeed", 90.0f},
                                 {"maxMotorTorque", 500}})
            .With("RigidBody",
                  {{"mass", 3.0f}, {"gravityScale", 0.5f}, {"sleepMode", std::string("neverSleep")}})
            .With("PolygonCollider",
                  {{"points", std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}}}, {"isTrigger", true}})
            .With("CircleCollider", {{"radius", 0.25f}, {"density", 2.0f}, {"offset", Vec2{0.5f, 0}}}));
    GameObject& root = scene.Instantiate(machine, {0, 3}, 0);

    GameObject& frame = *root.FindChild("Frame");
    GameObject& rotor = *root.FindChild("Rotor");
    EXPECT_EQ(frame.GetComponent<RigidBody>()->GetBodyType(), BodyType::Static);
    EXPECT_EQ(frame.GetComponent<BoxCollider>()->Size(), (Vec2{4, 0.2f}));
    // The offset puts the frame's box around (0, 2), from x = -2 to 2, so this point is near its
    // right end.
    EXPECT_EQ(physics.OverlapPoint({1.9f, 2}), frame.GetComponent<Collider>());
    const auto& body = *rotor.GetComponent<RigidBody>();
    // The mass field wins over what the colliders' densities would give.
    EXPECT_NEAR(body.Mass(), 3, 1e-4f);
    EXPECT_EQ(body.GravityScale(), 0.5f);
    EXPECT_EQ(body.GetSleepMode(), SleepMode::NeverSleep);
    EXPECT_TRUE(rotor.GetComponent<PolygonCollider>()->IsTrigger());
    EXPECT_EQ(rotor.GetComponent<CircleCollider>()->Radius(), 0.25f);
    EXPECT_EQ(rotor.GetComponent<CircleCollider>()->Density(), 2);
    EXPECT_EQ(rotor.GetComponent<CircleCollider>()->Offset(), (Vec2{0.5f, 0}));

    const auto& hinge = *rotor.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge.ConnectedBody(), frame.GetComponent<RigidBody>());
    Steps(50);
    EXPECT_NEAR(hinge.JointAngle(), 90, 1.5f);
    EXPECT_NEAR(rotor.Position().y, 3, 1e-3f);
}

TEST_F(PhysicsTemplateTest, UnknownFieldValuesLogOneLineEachAndKeepTheDefaults) {
    ObjectTemplate odd{.name = "Odd"};
    odd.With("RigidBody", {{"bodyType", std::string("floaty")}, {"sleepMode", std::string("dozing")}})
        .With("BoxCollider")
        .With("HingeJoint", {{"connectedBody", std::string("Nowhere")}});
    LogCapture log;
    log.SetQuiet(true);
    GameObject& root = scene.Instantiate(odd, {0, 0}, 0);
    // One line for each of the three bad values, and none for the box without fields.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("floaty"));
    EXPECT_TRUE(log.Contains("dozing"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(root.GetComponent<RigidBody>()->GetBodyType(), BodyType::Dynamic);
    Steps(10);
    // A hinge whose named partner is not found must not fall back to being tied to the world,
    // which would hold the object at 0.
    EXPECT_LT(root.Position().y, 0);  // falls freely: no joint was made
}

}  // namespace
}  // namespace skew::test
