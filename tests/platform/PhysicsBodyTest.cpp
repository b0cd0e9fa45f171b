/*
 * Checks that game objects and their physics bodies stay in agreement, and that bodies respond to
 * mass, forces, type, sleep and removal. A typical test builds boxes or balls in the fixture's
 * scene, runs fixed steps, and compares object poses with body readings and point queries on the
 * world. Poses travel both ways: writing an object's pose moves its body at once, while a step
 * moves the body and then writes the result back to the object. Parameterised suites repeat one
 * scenario for several body types, ways of losing a support, and sleep modes. Many expected values
 * rest on unit boxes of density 1, whose mass is 1.
 */
#include <cmath>
#include <functional>

#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

// An empty parameter stands for a collider without any RigidBody, which has to follow its object
// just as the three body types do.
class PhysicsPoseWriteTest : public PhysicsTest,
                             public ::testing::WithParamInterface<std::optional<BodyType>> {};

TEST_P(PhysicsPoseWriteTest, WritingAnObjectsPoseMovesItsBodyAtOnce) {
    GameObject& plank = Box("plank", {0, 0}, {4, 0.5f}, GetParam());
    Steps(1);
    plank.SetPosition({10, 5});
    plank.SetRotation(90);
    // No step in between: the physics already has it there, standing upright.
    const Collider* collider = plank.GetComponent<Collider>();
    // Upright, the plank covers x 9.75 to 10.25 and y 3 to 7. This point is inside only if the
    // rotation arrived; the next one would be inside only if the plank still lay flat.
    EXPECT_EQ(physics.OverlapPoint({10, 6.5f}), collider);
    EXPECT_EQ(physics.OverlapPoint({11.5f, 5}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    // The collider-only case has no body to compare.
    if (const RigidBody* body = plank.GetComponent<RigidBody>()) {
        EXPECT_EQ(body->Position(), (Vec2{10, 5}));
        EXPECT_NEAR(body->Rotation(), 90, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsBodyTypes, PhysicsPoseWriteTest,
                         ::testing::Values(BodyType::Dynamic, BodyType::Kinematic, BodyType::Static,
                                           std::nullopt),
                         [](const auto& info) {
                             if (!info.param) return std::string("StaticCollider");
                             switch (*info.param) {
                                 case BodyType::Dynamic:
                                     return std::string("Dynamic");
                                 case BodyType::Kinematic:
                                     return std::string("Kinematic");
                                 // Leaves the switch for the return below it, whose name differs
                                 // from the one for the bare collider because test names within a
                                 // suite must be unique.
                                 case BodyType::Static:
                                     break;
                             }
                             return std::string("StaticBody");
                         });

TEST_F(PhysicsTest, MovingBodiesAreWrittenBackToTheirObjectsAfterEachStep) {
    GameObject& crate = Box("crate", {0, 5}, {1, 1}, BodyType::Dynamic);
    // Gives the rotation something to carry over; without spin both angles could be 0 and the
    // comparison would prove nothing.
    crate.GetComponent<RigidBody>()->SetAngularVelocity(45);
    Steps(10);
    const RigidBody& body = *crate.GetComponent<RigidBody>();
    EXPECT_EQ(crate.Position().XY(), body.Position());
    EXPECT_NEAR(crate.Rotation(), body.Rotation(), 1e-4f);
    EXPECT_LT(crate.Position().y, 5);
}

// Writing a parent drags its children along; bodies further down must be written after it.
TEST_F(PhysicsTest, BodiesBelowOtherBodiesObjectsEndWhereTheirOwnBodiesAre) {
    GameObject& parent = Box("parent", {0, 5}, {1, 1}, BodyType::Dynamic);
    GameObject& child = scene.CreateObject("child", &parent);
    // Offsets of 3 per level put the child at x = 3 and the grandchild at x = 6, both at the
    // parent's height of 5.
    child.SetLocalPosition({3, 0});
    child.AddComponent<RigidBody>().SetGravityScale(0);
    child.AddComponent<BoxCollider>();
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    grandchild.SetLocalPosition({3, 0});
    grandchild.AddComponent<RigidBody>().SetGravityScale(0);
    grandchild.AddComponent<BoxCollider>();
    Steps(20);
    // The parent has to fall clearly, or children dragged along by it could not be told from
    // children that stayed.
    EXPECT_LT(parent.Position().y, 4.5f);
    // Neither falls: gravity scale 0.
    EXPECT_NEAR(child.Position().x, 3, 1e-4f);
    EXPECT_NEAR(child.Position().y, 5, 1e-4f);
    EXPECT_NEAR(grandchild.Position().x, 6, 1e-4f);
    EXPECT_NEAR(grandchild.Position().y, 5, 1e-4f);
}

TEST_F(PhysicsTest, AnExplicitMassOverridesDensityAndKeepsTheCentreOfMass) {
    GameObject& crate = Box("crate", {0, 0}, {1, 1}, BodyType::Dynamic);
    physics.SetGravity({0, 0});
    auto& body = *crate.GetComponent<RigidBody>();
    crate.GetComponent<Collider>()->SetDensity(5);
    // The box has an area of 1, so its mass equals the density.
    EXPECT_NEAR(body.Mass(), 5, 1e-4f);

    body.SetMass(2);
    EXPECT_NEAR(body.Mass(), 2, 1e-4f);
    body.AddImpulse({4, 0});
    // The impulse of 4 divided by the mass of 2.
    EXPECT_NEAR(body.Velocity().x, 2, 1e-4f);
    crate.GetComponent<BoxCollider>()->SetSize({2, 2});  // rebuilt fixtures keep it
    EXPECT_NEAR(body.Mass(), 2, 1e-4f);
    body.SetMass(0);
    // A mass of 0 gives the choice back to the density: 2 * 2 * 5 = 20 for the resized box.
    EXPECT_NEAR(body.Mass(), 20, 1e-3f);

    // Off-centre weight: a push through its centre does not turn it.
    GameObject& hammer = Box("hammer", {10, 0}, {0.2f, 0.2f}, BodyType::Dynamic);
    GameObject& head = scene.CreateObject("head", &hammer);
    head.SetLocalPosition({2, 0});
    // The head weighs 10 at x = 12 and the handle 0.04 at x = 10, so the common centre lies near x
    // = 11.99.
    head.AddComponent<BoxCollider>().SetDensity(10);
    auto& hammerBody = *hammer.GetComponent<RigidBody>();
    hammerBody.SetMass(7);
    // The push goes in about 0.01 from that centre. Were the explicit mass to move the centre back
    // to the handle, the lever arm would be almost 2 and the hammer would spin.
    hammerBody.AddForceAtPosition({0, 100}, {11.98f, 0});
    Steps(1);
    // The tolerance of 2 degrees per second covers the small remaining lever arm.
    EXPECT_NEAR(hammerBody.AngularVelocity(), 0, 2);
    EXPECT_GT(hammerBody.Velocity().y, 0.2f);
}

TEST_F(PhysicsTest, ForcesImpulsesAndTorquesAct) {
    physics.SetGravity({0, 0});
    auto& pushed = *Box("pushed", {0, 0}, {1, 1}, BodyType::Dynamic).GetComponent<RigidBody>();
    auto& kicked = *Box("kicked", {5, 0}, {1, 1}, BodyType::Dynamic).GetComponent<RigidBody>();
    auto& spun = *Box("spun", {10, 0}, {1, 1}, BodyType::Dynamic).GetComponent<RigidBody>();
    auto& levered = *Box("levered", {15, 0}, {1, 1}, BodyType::Dynamic).GetComponent<RigidBody>();
    auto& anchored = *Box("anchored", {20, 0}, {1, 1}, BodyType::Static).GetComponent<RigidBody>();
    pushed.AddForce({10, 0});
    kicked.AddImpulse({0, 3});
    spun.AddTorque(1);
    levered.AddForceAtPosition({0, 10}, {15.5f, 0});
    anchored.AddImpulse({100, 0});
    EXPECT_NEAR(kicked.Velocity().y, 3, 1e-5f);  // an impulse acts at once
    Steps(1);
    EXPECT_NEAR(pushed.Velocity().x, 10 * PhysicsWorld::kFixedStep, 1e-5f);
    // A unit square of mass 1 has a moment of inertia of 1/6, so a torque of 1 accelerates it by 6
    // radians per second squared; the last factor turns the result into degrees.
    EXPECT_NEAR(spun.AngularVelocity(), 1 / (1.0f / 6) * PhysicsWorld::kFixedStep * kRadToDeg, 1e-2f);
    EXPECT_GT(levered.AngularVelocity(), 0);  // counter-clockwise
    // A static body does not take up impulses, however large.
    EXPECT_EQ(anchored.Velocity(), (Vec2{0, 0}));
    Steps(1);
    EXPECT_NEAR(pushed.Velocity().x, 10 * PhysicsWorld::kFixedStep, 1e-5f);  // a force lasts one step
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
    physics.SetGravity({0, 0});
    GameObject& wheel = Ball("wheel", {0, 0}, 0.5f, BodyType::Dynamic);
    wheel.GetComponent<RigidBody>()->SetAngularVelocity(90);
    // Fifty steps make one second, so 90 degrees per second has to end at 90 degrees.
    Steps(50);
    EXPECT_NEAR(wheel.GetComponent<RigidBody>()->AngularVelocity(), 90, 1e-3f);
    EXPECT_NEAR(wheel.Rotation(), 90, 0.01f);
}

TEST_F(PhysicsTest, TheBodyTypeChangesAtRunTime) {
    Floor();
    GameObject& crate = Box("crate", {0, 5}, {1, 1}, BodyType::Dynamic);
    auto& body = *crate.GetComponent<RigidBody>();
    body.SetMass(2);
    Steps(10);
    body.SetBodyType(BodyType::Static);
    const float held = crate.Position().y;
    Steps(10);
    // Compared exactly, since a static body must not drift at all.
    EXPECT_EQ(crate.Position().y, held);
    EXPECT_EQ(body.Mass(), 0);

    body.SetBodyType(BodyType::Dynamic);
    EXPECT_NEAR(body.Mass(), 2, 1e-4f);  // the explicit mass comes back with it
    Steps(100);
    // The floor's top is at 0 and the crate is 1 high, so it rests with its centre at 0.5.
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

// A block leaving play is made kinematic and a trigger before it goes; whatever slept on it must
// fall, not hang where it was.
struct SupportLoss {
    const char* name;
    // Takes the sleeping crate's support away; it runs once the stack has settled.
    std::function<void(Scene& scene, GameObject& support)> take;
};

// GoogleTest finds this by argument-dependent lookup and shows the name of the case instead of the
// raw bytes of the struct.
void PrintTo(const SupportLoss& c, std::ostream* out) { *out << c.name; }

class PhysicsSupportLossTest : public PhysicsTest, public ::testing::WithParamInterface<SupportLoss> {};

TEST_P(PhysicsSupportLossTest, WhatSleptOnALostSupportFalls) {
    Floor();
    GameObject& support = Box("support", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    GameObject& crate = Box("crate", {0, 1.5f}, {1, 1}, BodyType::Dynamic);
    Steps(300);
    // Fatal on purpose: a crate that is still awake would fall anyway, and the test would pass
    // without checking the wake-up.
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    GetParam().take(scene, support);
    Steps(120);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsSupportLosses, PhysicsSupportLossTest,
    ::testing::Values(SupportLoss{"FrozenKinematicTrigger",
                                  [](Scene&, GameObject& s) {
                                      // Kinematic keeps the support in place, as gravity does not
                                      // move it. The crate can then fall only because the trigger
                                      // no longer carries it.
                                      s.GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
                                      s.GetComponent<BoxCollider>()->SetTrigger(true);
                                  }},
                      SupportLoss{"MadeKinematicThenMovedAway",
                                  [](Scene&, GameObject& s) {
                                      s.GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
                                      s.SetPosition({5, 0.5f});
                                  }},
                      SupportLoss{"Destroyed", [](Scene& scene, GameObject& s) { scene.DestroyImmediate(s); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SleepCase {
    const char* name;
    SleepMode mode;
    // Whether the crate has dropped within ten steps without being woken.
    bool fallsAtOnce;
    bool sleepsOnceSettled;
};

void PrintTo(const SleepCase& c, std::ostream* out) { *out << c.name; }

class PhysicsSleepTest : public PhysicsTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(PhysicsSleepTest, SleepModesDecideWhetherTheBodyStartsAndEndsAsleep) {
    Floor();
    GameObject& crate = scene.CreateObject("crate");
    crate.SetPosition({0, 2});
    auto& body = crate.AddComponent<RigidBody>();
    // Set before the collider is added and before the first step, so that the mode governs how the
    // body starts.
    body.SetSleepMode(GetParam().mode);
    crate.AddComponent<BoxCollider>();
    Steps(10);
    EXPECT_EQ(crate.Position().y < 2, GetParam().fallsAtOnce);
    // The crate that started asleep would hang at its height of 2 without this; the others are
    // already moving.
    body.WakeUp();
    Steps(300);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(body.IsSleeping(), GetParam().sleepsOnceSettled);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSleepModes, PhysicsSleepTest,
                         ::testing::Values(SleepCase{"StartAwake", SleepMode::StartAwake, true, true},
                                           SleepCase{"StartAsleep", SleepMode::StartAsleep, false, true},
                                           SleepCase{"NeverSleep", SleepMode::NeverSleep, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AnInactiveObjectsBodyLeavesTheWorldUntilItComesBack) {
    GameObject& crate = Box("crate", {0, 5}, {1, 1}, BodyType::Dynamic);
    crate.SetActive(false);
    Steps(10);
    // Compared exactly: while the object is inactive, no step may touch its pose.
    EXPECT_EQ(crate.Position().y, 5);
    EXPECT_EQ(physics.OverlapPoint({0, 5}), nullptr);

    crate.SetPosition({3, 5});  // moved while away
    crate.SetActive(true);
    // Found without a step in between, so the returning body takes the object's present pose and
    // not the one it left with.
    EXPECT_EQ(physics.OverlapPoint({3, 5}), crate.GetComponent<Collider>());
    Steps(10);
    EXPECT_LT(crate.Position().y, 5);
    EXPECT_NEAR(crate.Position().x, 3, 1e-5f);
}

TEST_F(PhysicsTest, BodiesGoWithTheirObjectsAtOnceAtFrameEndAndWithTheScene) {
    Floor();
    GameObject& a = Box("a", {0, 1}, {1, 1}, BodyType::Dynamic);
    GameObject& b = Box("b", {2, 1}, {1, 1}, BodyType::Dynamic);
    GameObject& c = Ball("c", {4, 1}, 0.5f, BodyType::Kinematic);
    // The sensor has no body of its own and joins that of its parent, so the count below is the
    // floor, a, b and c.
    scene.CreateObject("sensor", &c).AddComponent<CircleCollider>().SetTrigger(true);
    Steps(5);
    ASSERT_EQ(physics.BodyCount(), 4);

    const Ref<GameObject> aRef(&a);
    scene.DestroyImmediate(a);
    // The reference turns empty as soon as its object is destroyed.
    EXPECT_FALSE(aRef);
    EXPECT_EQ(physics.BodyCount(), 3);
    scene.Destroy(b);
    EXPECT_EQ(physics.BodyCount(), 3);  // until the end of the frame
    engine.RunFrame(0.02f);
    EXPECT_EQ(physics.BodyCount(), 2);
    // Removes only the ball's own collider. The object, its body and the child with the sensor
    // remain.
    scene.DestroyImmediate(*c.GetComponent<CircleCollider>());
    EXPECT_EQ(physics.BodyCount(), 2);  // the body stays, with the sensor on it
    Steps(5);

    Scene& next = engine.LoadEmptyScene("next");  // the old scene goes with its bodies
    EXPECT_EQ(next.Physics().BodyCount(), 0);
}

}  // namespace
}  // namespace skew::test
