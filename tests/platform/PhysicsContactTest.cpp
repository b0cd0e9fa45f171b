#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

// Steps until the ear has heard a contact begin; false when none came within the limit.
bool StepUntilBegin(PhysicsWorld& physics, const PhysicsEar& ear, int limit = 100) {
    for (int i = 0; i < limit && ear.Count("begin") == 0; ++i) physics.StepOnce();
    return ear.Count("begin") > 0;
}

TEST_F(PhysicsTest, ContactBeginStayEndReachBothBodiesWithPointsAndFacingNormals) {
    GameObject& floor = Floor();
    GameObject& crate = Box("crate", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
    PhysicsEar& floorEar = Ear(floor);
    PhysicsEar& crateEar = Ear(crate);

    ASSERT_TRUE(StepUntilBegin(physics, crateEar));
    ASSERT_EQ(floorEar.Count("begin", "crate"), 1);
    const PhysicsEar::Heard& crateSaw = *crateEar.First("begin");
    const PhysicsEar::Heard& floorSaw = *floorEar.First("begin");
    EXPECT_EQ(crateSaw.other, "floor");
    EXPECT_EQ(crateSaw.ownCollider, crate.GetComponent<Collider>());
    EXPECT_EQ(crateSaw.pointCount, 2);  // a face lying on a face
    EXPECT_NEAR(crateSaw.firstPoint.y, 0, 0.05f);
    EXPECT_NEAR(crateSaw.firstPoint.x, 0, 0.55f);
    EXPECT_NEAR(crateSaw.normal.y, -1, 1e-4);  // from the crate towards the floor
    EXPECT_NEAR(floorSaw.normal.y, 1, 1e-4);

    Steps(5);
    EXPECT_EQ(crateEar.Count("stay", "floor"), 5);
    EXPECT_EQ(floorEar.Count("stay", "crate"), 5);
    EXPECT_EQ(crateEar.Count("begin"), 1);

    crate.SetPosition({0, 5});
    Steps(3);
    EXPECT_EQ(crateEar.Count("end", "floor"), 1);
    EXPECT_EQ(floorEar.Count("end", "crate"), 1);
    EXPECT_EQ(crateEar.heard.back().kind, "end");
    EXPECT_EQ(crateEar.heard.back().pointCount, 0);
}

TEST_F(PhysicsTest, StayStopsOnceBothBodiesSleep) {
    GameObject& floor = Floor();
    Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    PhysicsEar& floorEar = Ear(floor);
    Steps(200);  // settles and falls asleep
    ASSERT_TRUE(scene.Find("crate")->GetComponent<RigidBody>()->IsSleeping());
    const int stays = floorEar.Count("stay");
    Steps(10);
    EXPECT_EQ(floorEar.Count("stay"), stays);
    EXPECT_EQ(floorEar.Count("end"), 0);  // still touching
}

// Events nobody listens to are never made; a script added later must still hear what goes on.
TEST_F(PhysicsTest, AScriptAddedToTouchingObjectsHearsTheTouchesAlreadyGoingOn) {
    Floor();
    GameObject& crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    crate.GetComponent<RigidBody>()->SetSleepMode(SleepMode::NeverSleep);
    GameObject& zone = Box("zone", {0, 0.5f}, {2, 2}, std::nullopt);
    zone.GetComponent<Collider>()->SetTrigger(true);
    Steps(10);
    PhysicsEar& ear = Ear(crate);
    Steps(3);
    EXPECT_EQ(ear.Count("stay", "floor"), 3);
    EXPECT_EQ(ear.Count("inside", "zone"), 3);
    crate.SetPosition({10, 5});
    Steps(1);
    EXPECT_EQ(ear.Count("end", "floor"), 1);
    EXPECT_EQ(ear.Count("exit", "zone"), 1);
}

TEST_F(PhysicsTest, AShapeTouchingWithSeveralPiecesMakesOneContact) {
    // An arch: its two legs are separate convex pieces, both standing on the floor.
    GameObject& floor = Floor();
    GameObject& arch = scene.CreateObject("arch");
    arch.SetPosition({0, 0.02f});
    arch.AddComponent<RigidBody>();
    arch.AddComponent<PolygonCollider>().SetPoints(
        {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}});
    PhysicsEar& floorEar = Ear(floor);
    PhysicsEar& archEar = Ear(arch);

    ASSERT_TRUE(StepUntilBegin(physics, archEar));
    Steps(3);
    EXPECT_EQ(archEar.Count("begin"), 1);
    EXPECT_EQ(floorEar.Count("begin"), 1);
    EXPECT_EQ(archEar.Count("stay"), 3);
    EXPECT_EQ(archEar.heard.back().pointCount, 4);  // two per leg
}

TEST_F(PhysicsTest, ContactOfAChildColliderReachesTheBodyObjectToo) {
    Floor();
    GameObject& cart = scene.CreateObject("cart");
    cart.SetPosition({0, 0.6f});
    cart.AddComponent<RigidBody>();
    GameObject& wheel = scene.CreateObject("wheel", &cart);
    wheel.SetLocalPosition({1, 0});
    wheel.AddComponent<CircleCollider>();
    PhysicsEar& cartEar = Ear(cart);
    PhysicsEar& wheelEar = Ear(wheel);

    ASSERT_TRUE(StepUntilBegin(physics, cartEar));
    EXPECT_EQ(wheelEar.Count("begin", "floor"), 1);
    EXPECT_EQ(cartEar.First("begin")->ownCollider, wheel.GetComponent<Collider>());
    EXPECT_NEAR(cartEar.First("begin")->firstPoint.x, 1, 0.05f);  // the wheel's place on the cart
}

// Destroys the object on the other side of the first contact it hears with a victim's name.
class Crusher : public Component {
public:
    std::string victim;
    void OnContactBegin(const Contact& contact) override {
        if (contact.otherObject->Name() == victim) GetScene().DestroyImmediate(*contact.otherObject);
    }
};

TEST_F(PhysicsTest, AHandlerDestroyingABodyAtOnceLeavesNoEventNamingItAfterwards) {
    GameObject& floor = Floor();
    PhysicsEar& floorEar = Ear(floor);
    floor.AddComponent<Crusher>().victim = "doomed";
    GameObject& doomed = Box("doomed", {-1, 0.6f}, {1, 1}, BodyType::Dynamic);
    Box("spared", {1, 0.6f}, {1, 1}, BodyType::Dynamic);
    // A zone around the doomed crate, so that trigger events naming it wait in the same batch.
    GameObject& zone = Box("zone", {-1, 0.5f}, {3, 3}, std::nullopt);
    zone.GetComponent<Collider>()->SetTrigger(true);
    PhysicsEar& zoneEar = Ear(zone);
    const Ref<GameObject> doomedRef(&doomed);
    const void* doomedAddress = &doomed;
    const int bodies = physics.BodyCount();

    ASSERT_TRUE(StepUntilBegin(physics, floorEar));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(physics.BodyCount(), bodies - 1);
    Steps(5);

    auto lastNaming = [&](const PhysicsEar& ear) {
        std::string kind;
        for (const PhysicsEar::Heard& entry : ear.heard)
            if (entry.otherObject == doomedAddress) kind = entry.kind;
        return kind;
    };
    // Each survivor hears the doomed crate go once, at once, and never again.
    EXPECT_EQ(floorEar.Count("end", "doomed"), 1);
    EXPECT_EQ(lastNaming(floorEar), "end");
    EXPECT_EQ(zoneEar.Count("exit", "doomed"), 1);
    EXPECT_EQ(lastNaming(zoneEar), "exit");
    // The other crate, landing in the same step, is unaffected.
    EXPECT_EQ(floorEar.Count("begin", "spared"), 1);
    EXPECT_GE(floorEar.Count("stay", "spared"), 5);
    EXPECT_EQ(zoneEar.Count("enter", "spared"), 1);
}

TEST_F(PhysicsTest, DestroyingARigidBodyAloneLeavesItsCollidersStatic) {
    Floor();
    GameObject& crate = Box("crate", {0, 3}, {1, 1}, BodyType::Dynamic);
    Steps(5);
    const float heightThen = crate.Position().y;
    scene.DestroyImmediate(*crate.GetComponent<RigidBody>());
    Steps(20);
    EXPECT_EQ(crate.Position().y, heightThen);
    EXPECT_EQ(crate.GetComponent<Collider>()->AttachedBody(), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0, heightThen}), crate.GetComponent<Collider>());
}

}  // namespace
}  // namespace skew::test
