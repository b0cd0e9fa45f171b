/*
 * Checks which side of a trigger overlap hears enter, inside and exit, and how often. Three
 * parameterised suites and one plain test build small scenes on the PhysicsTest fixture, attach
 * ears to the objects of interest, run a set number of steps and count what was heard. The first
 * suite drags a trigger over a neighbour and off again, the second ends an overlap by destroying,
 * disabling or changing one side, and the third disturbs a scene that has fallen asleep. When an
 * ear is attached matters, because events from before that moment are missing from its counts.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "PhysicsTestFixture.h"

namespace skew::test {
namespace {

enum class TriggerShape { Box, ConcaveL };

struct OverlapCase {
    // Also becomes the test's name through the suite's name generator, and GoogleTest accepts only
    // letters, digits and underscores there, without duplicates in a suite.
    const char* name;
    BodyType triggerBody;
    std::optional<BodyType> otherBody;  // none: a static collider without a rigid body
    bool otherIsTrigger;
    TriggerShape shape;
    int stays = 3;  // of three still steps: none when both sides rest (static, or asleep)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// The player drags a trigger shape over another collider and away again, by writing its position
// as a held shape would be moved. Box2D alone would see nothing for most of these pairs.
TEST_P(PhysicsTriggerPairTest, EntersOnceStaysWhileASideIsAwakeExitsOnceOnBothSides) {
    const OverlapCase& c = GetParam();
    // Without gravity a dynamic neighbour stays at the origin by itself, so a shift seen at the
    // end can only come from being pushed.
    physics.SetGravity({0, 0});
    GameObject& other = Box("other", {0, 0}, {1, 1}, c.otherBody);
    other.GetComponent<Collider>()->SetTrigger(c.otherIsTrigger);
    GameObject& held = scene.CreateObject("held");
    // Far enough away that neither shape touches the neighbour: the L reaches 2 units from its
    // origin and the neighbour half a unit from its own.
    held.SetPosition({10, 10});
    held.AddComponent<RigidBody>().SetBodyType(c.triggerBody);
    if (c.shape == TriggerShape::Box) {
        held.AddComponent<BoxCollider>().SetTrigger(true);
    } else {
        auto& outline = held.AddComponent<PolygonCollider>();
        // A lower arm (y -2 to -1) and a left arm (x -2 to -1) around an open corner. Moved by 0.6
        // both ways, their inner edges lie at -0.4, so each arm overlaps the neighbour, which
        // begins at -0.5, by a strip 0.1 wide.
        outline.SetPoints({{-2, -2}, {2, -2}, {2, -1}, {-1, -1}, {-1, 2}, {-2, 2}});
        outline.SetTrigger(true);
    }
    // Both arms of the L cover a corner of the other box, so several fixtures overlap it.
    const Vec2 over = c.shape == TriggerShape::Box ? Vec2{0.6f, 0} : Vec2{0.6f, 0.6f};
    PhysicsEar& heldEar = Ear(held);
    PhysicsEar& otherEar = Ear(other);

    // These steps show that distance alone keeps the ear silent, so whatever is heard later comes
    // from the move.
    Steps(2);
    EXPECT_TRUE(heldEar.heard.empty());

    held.SetPosition(over);
    Steps(1);
    EXPECT_EQ(heldEar.Count("enter", "other"), 1);
    EXPECT_EQ(otherEar.Count("enter", "held"), 1);
    // The step that finds the overlap reports the enter alone; stays begin with the next step.
    EXPECT_EQ(heldEar.Count("inside"), 0);

    Steps(3);
    // Counted without a name, so a second enter from any object would fail here too. With the L
    // this also shows that overlapping fixtures are merged into one event for the pair.
    EXPECT_EQ(heldEar.Count("enter"), 1);
    EXPECT_EQ(heldEar.Count("inside", "other"), c.stays);
    EXPECT_EQ(otherEar.Count("inside", "held"), c.stays);

    held.SetPosition({10, 10});
    // One step would be enough for the exit. The other two would expose a repeated exit or a late
    // stay.
    Steps(3);
    EXPECT_EQ(heldEar.Count("exit", "other"), 1);
    EXPECT_EQ(otherEar.Count("exit", "held"), 1);
    // One enter, the stays and one exit make up the whole record: 5 events with three stays, 2 for
    // the resting static pair.
    EXPECT_EQ(heldEar.heard.size(), 2u + c.stays);
    EXPECT_EQ(otherEar.heard.size(), 2u + c.stays);
    EXPECT_EQ(heldEar.Count("begin") + otherEar.Count("begin"), 0);  // a trigger never makes contacts
    // and blocks nothing: the other side was never pushed.
    EXPECT_NEAR(other.Position().x, 0, 1e-6);
}

// Box2D makes contacts only for pairs with at least one dynamic body, so just the two cases with a
// dynamic neighbour could be seen by it unaided. The static pair is the one case expecting no
// stays: its enter and exit come from the position writes, and between them nothing moves.
INSTANTIATE_TEST_SUITE_P(
    PhysicsBodyTypes, PhysicsTriggerPairTest,
    ::testing::Values(
        OverlapCase{"KinematicOverStaticCollider", BodyType::Kinematic, std::nullopt, false,
                    TriggerShape::Box},
        OverlapCase{"KinematicOverStaticBody", BodyType::Kinematic, BodyType::Static, false,
                    TriggerShape::Box},
        OverlapCase{"KinematicOverKinematic", BodyType::Kinematic, BodyType::Kinematic, false,
                    TriggerShape::Box},
        OverlapCase{"KinematicOverDynamic", BodyType::Kinematic, BodyType::Dynamic, false, TriggerShape::Box},
        OverlapCase{"KinematicOverKinematicTrigger", BodyType::Kinematic, BodyType::Kinematic, true,
                    TriggerShape::Box},
        OverlapCase{"StaticBodyOverStaticTrigger", BodyType::Static, std::nullopt, true, TriggerShape::Box, 0},
        OverlapCase{"ConcaveOverStatic", BodyType::Kinematic, std::nullopt, false, TriggerShape::ConcaveL},
        OverlapCase{"ConcaveOverDynamic", BodyType::Kinematic, BodyType::Dynamic, false,
                    TriggerShape::ConcaveL}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    // Ends the overlap without moving either object. It receives both sides because one case
    // changes the trigger and the others change its neighbour.
    std::function<void(Scene&, GameObject& trigger, GameObject& other)> leave;
    bool otherStays;         // the other object still exists afterwards
    bool otherHearsItsExit;  // its remaining components hear the exit too
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeaveTest, ExitReachesTheSideThatRemainsOnceAndNothingNamesTheOtherAfter) {
    const LeaveCase& c = GetParam();
    GameObject& zone = Box("zone", {0, 0}, {2, 2}, BodyType::Kinematic);
    zone.GetComponent<Collider>()->SetTrigger(true);
    // Both bodies are kinematic, so gravity, which stays on here, does not move them. It also
    // means that no contact starts between them when the zone stops being a trigger, which would
    // put an event after the exit.
    GameObject& other = Box("other", {0, 0.5f}, {1, 1}, BodyType::Kinematic);
    // Turns false once the object is destroyed, so survival can be tested without touching a plain
    // reference that may no longer be valid.
    const Ref<GameObject> otherRef(&other);
    PhysicsEar& zoneEar = Ear(zone);
    PhysicsEar& otherEar = Ear(other);
    Steps(2);
    // An assertion that stops the test, since an exit means nothing if the overlap was never
    // reported.
    ASSERT_EQ(zoneEar.Count("enter", "other"), 1);

    c.leave(scene, zone, other);
    engine.RunFrame(0.02f);  // deferred destruction takes effect at the end of the frame
    // Taken after the first frame, by which time the exit must have arrived. The steps and the
    // frame that follow may add nothing to it.
    const size_t heardByZone = zoneEar.heard.size();
    Steps(3);
    engine.RunFrame(0.02f);

    EXPECT_EQ(zoneEar.Count("exit", "other"), 1);
    EXPECT_EQ(zoneEar.heard.back().kind, "exit");
    EXPECT_EQ(zoneEar.heard.size(), heardByZone);  // nothing after the exit
    EXPECT_EQ(static_cast<bool>(otherRef), c.otherStays);
    // The ear of a destroyed neighbour must not be read, so its side is checked only in the cases
    // where the object survives. Of those, only deactivating the whole object leaves it without an
    // exit.
    if (c.otherStays) {
        EXPECT_EQ(otherEar.Count("exit", "zone"), c.otherHearsItsExit ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsLeaving, PhysicsTriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"DestroyedAtOnce", [](Scene& s, GameObject&, GameObject& o) { s.DestroyImmediate(o); },
                  false, false},
        LeaveCase{"DestroyedAtFrameEnd", [](Scene& s, GameObject&, GameObject& o) { s.Destroy(o); }, false,
                  false},
        LeaveCase{
            "ColliderDestroyed",
            [](Scene& s, GameObject&, GameObject& o) { s.DestroyImmediate(*o.GetComponent<Collider>()); },
            true, true},
        LeaveCase{"Deactivated", [](Scene&, GameObject&, GameObject& o) { o.SetActive(false); }, true, false},
        LeaveCase{"ColliderDisabled",
                  [](Scene&, GameObject&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                  true, true},
        LeaveCase{"StopsBeingATrigger",
                  [](Scene&, GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetTrigger(false); },
                  true, true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A resting scene falls asleep; the trigger pass then skips what has not changed, and must still
// see every change. A resting overlap has nothing new to tell: a sleeper left alone hears no stay.
struct Disturbance {
    const char* name;
    std::function<void(Scene&, GameObject& zone)> act;
    // A name in none of the lists must cause no enter and no exit. Stays are checked only for
    // names in inside or silent, so a body that arrives partway through can be listed under enter
    // alone.
    std::vector<std::string> enter, exit, inside;  // inside: heard on every one of the steps after
    std::vector<std::string> silent = {};          // inside the zone, asleep: no stay at all
};

void PrintTo(const Disturbance& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerSleepTest : public PhysicsTest, public ::testing::WithParamInterface<Disturbance> {};

TEST_P(PhysicsTriggerSleepTest, ASleepingSceneStillReportsEveryChangeAroundATrigger) {
    const Disturbance& c = GetParam();
    Floor();
    GameObject& zone = Box("zone", {0, 1.5f}, {6, 3}, std::nullopt);
    zone.GetComponent<Collider>()->SetTrigger(true);
    // The zone spans x -3 to 3 and y 0 to 3, so a, b and c rest inside it and d lies outside.
    // Neighbours are a full unit apart, so one can move without waking the next by touch. The
    // first element spells out std::pair because the type of the list is deduced from it.
    for (const auto& [name, x] : {std::pair{"a", -2.0f}, {"b", 0.0f}, {"c", 2.0f}, {"d", 8.0f}})
        Box(name, {x, 0.5f}, {1, 1}, BodyType::Dynamic);
    Steps(200);
    // The cases prove nothing unless the boxes really sleep, so the test stops here if one is
    // still awake.
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(scene.Find(name)->GetComponent<RigidBody>()->IsSleeping());
    // Attached only now, so the enters of a, b and c and their stays while settling are not in the
    // counts. Attached before the settling steps, it would break the expected zero enters for
    // them.
    PhysicsEar& ear = Ear(zone);

    c.act(scene, zone);
    constexpr int kSteps = 40;
    Steps(kSteps);
    for (const char* name : {"a", "b", "c", "d", "newcomer"}) {
        const bool enters = std::find(c.enter.begin(), c.enter.end(), name) != c.enter.end();
        const bool exits = std::find(c.exit.begin(), c.exit.end(), name) != c.exit.end();
        const bool inside = std::find(c.inside.begin(), c.inside.end(), name) != c.inside.end();
        EXPECT_EQ(ear.Count("enter", name), enters ? 1 : 0) << name;
        EXPECT_EQ(ear.Count("exit", name), exits ? 1 : 0) << name;
        if (inside) {
            // The entering step gives no stay, so a body that enters on the first step and remains
            // awake inside would have 39 stays out of 40.
            EXPECT_EQ(ear.Count("inside", name), enters ? kSteps - 1 : kSteps) << name;
        }
        if (std::find(c.silent.begin(), c.silent.end(), name) != c.silent.end()) {
            EXPECT_EQ(ear.Count("inside", name), 0) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsSleeping, PhysicsTriggerSleepTest,
    ::testing::Values(Disturbance{"Nothing", [](Scene&, GameObject&) {}, {}, {}, {}, {"a", "b", "c"}},
                      Disturbance{"NewcomerDropsIn",
                                  [](Scene& s, GameObject&) {
                                      GameObject& newcomer = s.CreateObject("newcomer");
                                      // Starts above the zone's top at y 3 and has to fall in, so
                                      // the step of its enter depends on the fall. That is why no
                                      // stay count is given for it.
                                      newcomer.SetPosition({-0.8f, 6});
                                      newcomer.AddComponent<RigidBody>();
                                      newcomer.AddComponent<CircleCollider>().SetRadius(0.3f);
                                  },
                                  {"newcomer"},
                                  {},
                                  {},
                                  {"a", "b", "c"}},
                      Disturbance{"SleeperKnockedUp",
                                  [](Scene& s, GameObject&) {
                                      // Must wake b and keep it awake for all forty steps, since a
                                      // stay is expected on each, yet not throw it out of the
                                      // zone, since no exit is expected.
                                      s.Find("b")->GetComponent<RigidBody>()->SetVelocity({0, 3});
                                  },
                                  {},
                                  {},
                                  {"b"},
                                  {"a", "c"}},
                      Disturbance{"SleeperTeleportedOut",
                                  [](Scene& s, GameObject&) {
                                      s.Find("a")->SetPosition({-20, 0.5f});
                                  },
                                  {},
                                  {"a"},
                                  {},
                                  {"b", "c"}},
                      Disturbance{"SleepersBodyDisabled",
                                  [](Scene& s, GameObject&) {
                                      // The box keeps its place and its collider is not touched;
                                      // switching off the body alone must count as leaving.
                                      s.Find("b")->GetComponent<RigidBody>()->SetEnabled(false);
                                  },
                                  {},
                                  {"b"},
                                  {},
                                  {"a", "c"}},
                      Disturbance{"ZoneMovedOverAnother",
                                  [](Scene&, GameObject& zone) {
                                      // The zone now spans x 5 to 11, so it leaves three sleepers
                                      // and covers a fourth. The sleeping d gives an enter but no
                                      // stays.
                                      zone.SetPosition({8, 1.5f});
                                  },
                                  {"d"},
                                  {"a", "b", "c"},
                                  {},
                                  {"d"}},
                      Disturbance{"ManyBodiesBusyElsewhere",
                                  [](Scene& s, GameObject&) {
                                      // The balls start at x 30 to 59, well clear of the zone.
                                      // They keep the world busy, and the sleepers inside must
                                      // remain silent all the same.
                                      for (int i = 0; i < 30; ++i) {
                                          GameObject& ball = s.CreateObject("ball");
                                          ball.SetPosition({30.0f + i, 3});
                                          ball.AddComponent<RigidBody>();
                                          ball.AddComponent<CircleCollider>().SetRadius(0.3f);
                                      }
                                  },
                                  {},
                                  {},
                                  {},
                                  {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerOnAChildOfABodyReportsToTheChildAndTheBodyObjectButNotItsOwnBody) {
    physics.SetGravity({0, 0});
    GameObject& carrier = Box("carrier", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject& sensor = scene.CreateObject("sensor", &carrier);
    sensor.AddComponent<CircleCollider>().SetRadius(2);
    sensor.GetComponent<Collider>()->SetTrigger(true);
    // The wall begins at x 2, just where the sensor's circle ends, while the carrier's own box
    // ends at 0.5. An enter heard by the carrier can therefore only come through the child's
    // collider.
    Box("wall", {2.5f, 0}, {1, 1}, std::nullopt);
    PhysicsEar& carrierEar = Ear(carrier);
    PhysicsEar& sensorEar = Ear(sensor);

    Steps(1);
    EXPECT_EQ(sensor.GetComponent<Collider>()->AttachedBody(), carrier.GetComponent<RigidBody>());
    EXPECT_EQ(sensorEar.Count("enter", "wall"), 1);
    EXPECT_EQ(carrierEar.Count("enter", "wall"), 1);
    EXPECT_EQ(carrierEar.Count("enter", "carrier"), 0);  // its own body's box is no neighbour
}

}  // namespace
}  // namespace skew::test
