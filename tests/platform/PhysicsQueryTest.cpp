/*
 * Asks which collider lies at a world point, both of the whole world and of a single collider. No
 * test here steps the world, so the answers must be right as soon as the objects are set up. The
 * whole-world query gives one collider or null, and where several overlap it prefers moving bodies
 * to static ones, then the newer to the older.
 */
#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

TEST_F(PhysicsTest, APointQueryFindsTriggersAndNothingWhereNothingIs) {
    GameObject& zone = Ball("zone", {0, 0}, 1, std::nullopt);
    zone.GetComponent<Collider>()->SetTrigger(true);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), zone.GetComponent<Collider>());
    EXPECT_EQ(physics.OverlapPoint({0.8f, 0.8f}), nullptr);  // inside its box, outside the circle
    EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
}

// An empty body type means a collider without a rigid body, which counts as static.
struct PickCase {
    const char* name;
    std::optional<BodyType> older, newer;
    bool newerTrigger;
    const char* expected;
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PhysicsPickTest : public PhysicsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PhysicsPickTest, APointQueryPrefersWhatMovesThenTheNewest) {
    const PickCase& c = GetParam();
    physics.SetGravity({0, 0});
    Box("older", {0, 0}, {2, 2}, c.older);
    Box("newer", {0.5f, 0}, {2, 2}, c.newer).GetComponent<Collider>()->SetTrigger(c.newerTrigger);
    // The older box spans x from -1 to 1 and the newer from -0.5 to 1.5, so the point lies in
    // both.
    const Collider* found = physics.OverlapPoint({0.2f, 0});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object().Name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsPicks, PhysicsPickTest,
    ::testing::Values(PickCase{"DynamicBeforeNewerStatic", BodyType::Dynamic, std::nullopt, false, "older"},
                      PickCase{"KinematicBeforeNewerStaticBody", BodyType::Kinematic, BodyType::Static, false,
                               "older"},
                      PickCase{"NewerOfTwoDynamic", BodyType::Dynamic, BodyType::Dynamic, false, "newer"},
                      PickCase{"NewerOfTwoStatic", std::nullopt, std::nullopt, false, "newer"},
                      PickCase{"NewerTriggerOverStatic", std::nullopt, std::nullopt, true, "newer"},
                      PickCase{"DynamicBeforeStaticTrigger", BodyType::Dynamic, std::nullopt, true, "older"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AColliderAnswersForItsOwnShape) {
    GameObject& ell = scene.CreateObject("ell");
    ell.SetPosition({10, 0});
    auto& polygon = ell.AddComponent<PolygonCollider>();
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(polygon.OverlapPoint({10.5f, 1.5f}));
    // Local (1.5, 1.5): within the bounding box, but outside the outline.
    EXPECT_FALSE(polygon.OverlapPoint({11.5f, 1.5f}));  // the notch
    const Rect bounds = polygon.WorldBounds();
    // Box2D pads polygon bounds with a skin of about 0.01; the tolerance is tight enough to show
    // that none is included here.
    EXPECT_NEAR(bounds.x, 10, 1e-5f);
    EXPECT_NEAR(bounds.width, 2, 1e-5f);
    EXPECT_NEAR(bounds.height, 2, 1e-5f);
}

}  // namespace
}  // namespace skew::test
