/*
 * Checks that colliders keep matching their objects when scale, size, pose or ownership changes
 * after they were made. Changes are made through the object or the collider, and their effect is
 * read from contacts, point queries, bounds, mass or the height at which a falling body comes to
 * rest. Colliders without a body above them act as static ground, while those under a RigidBody
 * belong to it and add to its mass. The last suite feeds invalid values to the setters and expects
 * one log line and unchanged state.
 */
#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

// The expected radius is 0.5 times the larger of the x and y scales, taken without sign: a scale
// of (0.5, 2) gives 1 and a mirrored (-3, 1) gives 1.5.
struct ScaleCase {
    const char* name;
    Vec3 scale;
    bool onParent;  // scale the parent of the collider's object instead of the object
    float radius;   // what the 0.5 circle becomes
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class PhysicsScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScaleTest, AScaledCircleStopsAFallingBoxWhereItsNewTopIs) {
    const ScaleCase& c = GetParam();
    GameObject& stand = scene.CreateObject("stand");
    GameObject& post = Ball("post", {0, 0}, 0.5f, std::nullopt);
    post.SetParent(&stand);
    GameObject& box = Box("box", {0, 4}, {0.5f, 0.5f}, BodyType::Dynamic);
    // Records the contact events of the box, from which the first touch is read below.
    PhysicsEar& ear = Ear(box);
    (c.onParent ? stand : post).SetLocalScale(c.scale);  // after the collider exists

    // Stops at the step in which the box first touches the post, before it can bounce or slide
    // off. The limit ends the loop if they never meet.
    for (int i = 0; i < 100 && !ear.First("begin"); ++i) physics.StepOnce();
    ASSERT_NE(ear.First("begin"), nullptr);
    // The post is centred on the origin, so the height of its top is its radius.
    EXPECT_NEAR(ear.First("begin")->firstPoint.y, c.radius, 0.03f);
    // The centre of the box is half its height, 0.25, above the contact. The wider tolerance
    // allows for how far it moves within a step.
    EXPECT_NEAR(box.Position().y, c.radius + 0.25f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsScales, PhysicsScaleTest,
                         ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, false, 0.5f},
                                           ScaleCase{"Doubled", {2, 2, 1}, false, 1.0f},
                                           ScaleCase{"NonUniformTakesTheLarger", {0.5f, 2, 1}, false, 1.0f},
                                           ScaleCase{"Mirrored", {-3, 1, 1}, false, 1.5f},
                                           ScaleCase{"ParentDoubled", {2, 2, 1}, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, NonUniformScaleStretchesABoxAlongTheObjectsOwnAxes) {
    GameObject& slab = Box("slab", {1, 1}, {1, 1}, std::nullopt);
    slab.SetRotation(90);
    // Along its own axes the slab becomes 2 by 0.5. Turned by 90 degrees it is 0.5 wide and 2
    // high, and with its centre at (1, 1) the lower left corner is at (0.75, 0).
    slab.SetLocalScale({2, 0.5f, 1});
    const Rect bounds = slab.GetComponent<Collider>()->WorldBounds();
    EXPECT_NEAR(bounds.width, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.height, 2, 1e-4f);
    EXPECT_NEAR(bounds.x, 0.75f, 1e-4f);
    EXPECT_NEAR(bounds.y, 0, 1e-4f);
}

TEST_F(PhysicsTest, APolygonFollowsNonUniformScale) {
    GameObject& ell = scene.CreateObject("ell");
    auto& polygon = ell.AddComponent<PolygonCollider>();
    // An L whose foot is 1 high and whose upright is 2 high; tripled in y they reach 3 and 6.
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    ell.SetLocalScale({1, 3, 1});
    EXPECT_TRUE(polygon.OverlapPoint({0.5f, 5}));
    EXPECT_TRUE(polygon.OverlapPoint({1.5f, 2}));
    // This point would lie inside the convex hull of the stretched outline, so the check also
    // shows that the notch is kept.
    EXPECT_FALSE(polygon.OverlapPoint({1.5f, 4}));  // in the notch, stretched
}

// Box2D leaves a static fixture edited in place where its old box was in the broad phase; a ball
// over the grown part would fall through.
TEST_F(PhysicsTest, AStaticColliderResizedLaterCatchesWhatFallsOnItsNewPart) {
    GameObject& shelf = Box("shelf", {0, 0}, {1, 1}, std::nullopt);
    // Lets the world take in the shelf at its old size before it grows.
    Steps(2);
    shelf.GetComponent<BoxCollider>()->SetSize({6, 1});
    // The shelf now reaches from x = -3 to 3. At 2.5 the ball is over the new part, as the old one
    // ended at 0.5.
    GameObject& ball = Ball("ball", {2.5f, 3}, 0.25f, BodyType::Dynamic);
    Steps(100);
    // The shelf's top at 0.5 plus the ball's radius of 0.25.
    EXPECT_NEAR(ball.Position().y, 0.75f, 0.03f);
}

// Box2D drops the contacts of a moved or rebuilt fixture without waking what slept on it.
struct ShelfChange {
    const char* name;
    std::function<void(GameObject& shelf)> change;
    float crateHeight;  // where the crate comes to rest
};

void PrintTo(const ShelfChange& c, std::ostream* out) { *out << c.name; }

class PhysicsShelfTest : public PhysicsTest, public ::testing::WithParamInterface<ShelfChange> {};

TEST_P(PhysicsShelfTest, ChangingAStaticColliderWakesTheBodySleepingOnIt) {
    GameObject& shelf = Box("shelf", {0, 0}, {4, 1}, std::nullopt);
    GameObject& crate = Box("crate", {0, 1}, {1, 1}, BodyType::Dynamic);
    Steps(200);
    // Only a sleeping crate can show that the change woke it, so anything else ends the test here.
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    GetParam().change(shelf);
    Steps(100);
    EXPECT_NEAR(crate.Position().y, GetParam().crateHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsShelves, PhysicsShelfTest,
                         ::testing::Values(ShelfChange{"Moved",
                                                       [](GameObject& s) {
                                                           // The top drops to -1.5, and half the crate's height
                                                           // above that is -1.
                                                           s.SetPosition({0, -2});
                                                       },
                                                       -1},
                                           ShelfChange{"Thinned",
                                                       [](GameObject& s) {
                                                           // Half of 0.2 puts the top at 0.1, which leaves the
                                                           // crate at 0.6.
                                                           s.GetComponent<BoxCollider>()->SetSize({4, 0.2f});
                                                       },
                                                       0.6f},
                                           ShelfChange{"Shrunk",
                                                       [](GameObject& s) {
                                                           // Reaches the same thickness as the case before, but
                                                           // through the object's scale and not the collider's
                                                           // size.
                                                           s.SetLocalScale({1, 0.2f, 1});
                                                       },
                                                       0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ScalingADynamicBodysColliderChangesItsMassUnlessTheMassIsExplicit) {
    GameObject& light = Box("light", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject& fixed = Box("fixed", {5, 0}, {1, 1}, BodyType::Dynamic);
    fixed.GetComponent<RigidBody>()->SetMass(3);
    light.SetLocalScale({2, 2, 1});
    fixed.SetLocalScale({2, 2, 1});
    // Doubling both sides makes the area 4, and the mass follows at density 1.
    EXPECT_NEAR(light.GetComponent<RigidBody>()->Mass(), 4, 1e-4f);
    EXPECT_NEAR(fixed.GetComponent<RigidBody>()->Mass(), 3, 1e-4f);
}

TEST_F(PhysicsTest, ACollidersPoseOnItsBodyFollowsItsObject) {
    GameObject& cart = scene.CreateObject("cart");
    // Kinematic, so the cart stays where it is put.
    cart.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    GameObject& flag = scene.CreateObject("flag", &cart);
    flag.AddComponent<BoxCollider>();
    // The collider is already on the cart's body here, so its offset on that body has to be
    // renewed. The query below sees it without a step.
    flag.SetLocalPosition({3, 0});
    EXPECT_EQ(physics.OverlapPoint({3, 0}), flag.GetComponent<Collider>());
    cart.SetRotation(90);  // the flag swings round with its body
    EXPECT_EQ(physics.OverlapPoint({0, 3}), flag.GetComponent<Collider>());
    EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
}

TEST_F(PhysicsTest, CollidersAddedBeforeTheirBodyMoveOntoIt) {
    GameObject& crate = scene.CreateObject("crate");
    crate.AddComponent<BoxCollider>();
    GameObject& lid = scene.CreateObject("lid", &crate);
    lid.AddComponent<CircleCollider>();
    // Without a RigidBody above it, a collider reports no attached body.
    EXPECT_EQ(crate.GetComponent<Collider>()->AttachedBody(), nullptr);

    auto& body = crate.AddComponent<RigidBody>();
    EXPECT_EQ(crate.GetComponent<Collider>()->AttachedBody(), &body);
    // The new body also takes over colliders on child objects.
    EXPECT_EQ(lid.GetComponent<Collider>()->AttachedBody(), &body);
    // Nothing may remain of whatever held the two colliders before, or the count would be higher.
    EXPECT_EQ(physics.BodyCount(), 1);
    // A unit box plus a circle of radius 0.5. They overlap, but each counts with its full area.
    EXPECT_NEAR(body.Mass(), 1 + kPi * 0.25f, 1e-3f);
}

struct BadArgument {
    const char* name;
    std::function<void(GameObject&)> act;
    // Tells whether the value has kept its default after the rejected call.
    std::function<bool(GameObject&)> unchanged;
};

void PrintTo(const BadArgument& c, std::ostream* out) { *out << c.name; }

class PhysicsBadArgumentTest : public PhysicsTest, public ::testing::WithParamInterface<BadArgument> {};

TEST_P(PhysicsBadArgumentTest, LogsOneLineAndChangesNothing) {
    GameObject& thing = scene.CreateObject("thing");
    thing.AddComponent<RigidBody>();
    thing.AddComponent<BoxCollider>();
    thing.AddComponent<CircleCollider>();
    thing.AddComponent<HingeJoint>();
    // Starts after the components are in place, so that only lines from the call under test are
    // counted.
    LogCapture log;
    log.SetQuiet(true);
    GetParam().act(thing);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'thing'"));
    EXPECT_TRUE(GetParam().unchanged(thing));
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsArguments, PhysicsBadArgumentTest,
    ::testing::Values(
        BadArgument{"NegativeMass", [](GameObject& o) { o.GetComponent<RigidBody>()->SetMass(-1); },
                    [](GameObject& o) {
                        // The box and the circle still give the body its mass from their density.
                        return std::fabs(o.GetComponent<RigidBody>()->Mass() - (1 + kPi / 4)) < 1e-3f;
                    }},
        BadArgument{"ZeroRadius", [](GameObject& o) { o.GetComponent<CircleCollider>()->SetRadius(0); },
                    [](GameObject& o) { return o.GetComponent<CircleCollider>()->Radius() == 0.5f; }},
        BadArgument{"FlatBox",
                    [](GameObject& o) {
                        // One side of zero is enough for the whole size to be refused; the valid
                        // side is not taken either.
                        o.GetComponent<BoxCollider>()->SetSize({0, 1});
                    },
                    [](GameObject& o) {
                        return o.GetComponent<BoxCollider>()->Size() == Vec2{1, 1};
                    }},
        BadArgument{"NegativeDensity", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetDensity(-2); },
                    [](GameObject& o) { return o.GetComponent<BoxCollider>()->Density() == 1; }},
        BadArgument{"NegativeMotorTorque",
                    [](GameObject& o) { o.GetComponent<HingeJoint>()->SetMaxMotorTorque(-1); },
                    [](GameObject& o) { return o.GetComponent<HingeJoint>()->MaxMotorTorque() == 0; }},
        BadArgument{"HingedToItself",
                    [](GameObject& o) {
                        // The joint sits on the same object as this body, so connecting them would
                        // tie the body to itself.
                        o.GetComponent<HingeJoint>()->SetConnectedBody(o.GetComponent<RigidBody>());
                    },
                    [](GameObject& o) { return o.GetComponent<HingeJoint>()->ConnectedBody() == nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skew::test
