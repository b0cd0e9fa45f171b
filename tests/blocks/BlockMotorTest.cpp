/*
 * Checks the motors a block can carry: which one a toggle of the block reaches, how a cart fits
 * its parts to the measures of a level, and what switching on and off leaves in the hinges or in
 * the spin. The pieces are put together by hand from the fixture's blocks, with the force stored
 * in their b2Body before the motor first runs. The switching tests run one frame before the first
 * toggle, so that the motors have been activated and start from a settled state. Cart resizing is
 * checked straight after Configure, without a frame in between.
 */
#include <optional>

#include "BlockTestFixture.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"

namespace skew::test {
namespace {

// The motor whose state a toggle is expected to flip; Nothing stands for ids that leave all three
// alone, even when the components are present.
enum class Switched { Nothing, Cart, MotorHinge, MotoredCircle };

struct ToggleCase {
    int id;
    Switched switched;
};

class BlockToggleTest : public BlockTest, public ::testing::WithParamInterface<ToggleCase> {};

// All three motor components on one block, so the test sees which one the id picks.
TEST_P(BlockToggleTest, TheBodyIdPicksTheMotorToSwitch) {
    GameObject& piece = MakeBlock("piece", GetParam().id);
    auto& cart = piece.AddComponent<BlockCart>();
    auto& hinge = piece.AddComponent<BlockMotorHinge>();
    auto& circle = piece.AddComponent<BlockMotoredCircle>();
    Frames(1);
    // The states are compared with what they were, not with fixed values, because a motor hinge is
    // already on after its first activation.
    const bool cartWas = cart.m_isOn, hingeWas = hinge.m_isOn, circleWas = circle.m_isOn;

    piece.GetComponent<Block>()->Toggle();
    // Each comparison works both ways: the expected motor must flip and the other two must not.
    // For id 85 the cart line reads true == true, the others false == false, so switching two
    // motors at once fails as well.
    EXPECT_EQ(cart.m_isOn != cartWas, GetParam().switched == Switched::Cart);
    EXPECT_EQ(hinge.m_isOn != hingeWas, GetParam().switched == Switched::MotorHinge);
    EXPECT_EQ(circle.m_isOn != circleWas, GetParam().switched == Switched::MotoredCircle);
}

INSTANTIATE_TEST_SUITE_P(
    BlockToggle, BlockToggleTest,
    ::testing::Values(ToggleCase{83, Switched::Nothing}, ToggleCase{84, Switched::Nothing},
                      ToggleCase{85, Switched::Cart}, ToggleCase{86, Switched::Cart},
                      ToggleCase{87, Switched::MotorHinge}, ToggleCase{90, Switched::MotorHinge},
                      ToggleCase{91, Switched::MotoredCircle}, ToggleCase{92, Switched::Nothing}),
    [](const auto& info) { return "Id" + std::to_string(info.param.id); });

// A cart as its template makes it: a box with its pictures, and two wheels hinged to it.
class BlockCartTest : public BlockTest {
protected:
    // The tests look parts up by these exact child names, so a renamed part must be renamed in the
    // lookups too. The force is set before the cart component is added.
    GameObject& MakeCart(int id, double force) {
        GameObject& object = MakeBlock("cart", id);
        object.GetComponent<b2Body>()->force = force;
        object.GetComponent<BoxCollider>()->SetSize({1, 0.3f});
        scene.CreateObject("New Sprite - Drop Shadow", &object);
        // The depth of 0.25 is there to be kept: the configure test expects a new x and y but the
        // same z.
        scene.CreateObject("New Sprite - Up", &object).SetLocalPosition({0, 0, 0.25f});
        for (const char* name : {"Wheel - Left", "Wheel - Right"}) {
            GameObject& wheel = scene.CreateObject(name, &object);
            wheel.SetLocalPosition({0, -0.2f});
            wheel.AddComponent<RigidBody>();
            wheel.AddComponent<CircleCollider>().SetRadius(0.1f);
            auto& hinge = wheel.AddComponent<HingeJoint>();
            hinge.SetConnectedBody(object.GetComponent<RigidBody>());
            hinge.SetMaxMotorTorque(100);
            // A leftover value unlike 0, 200 and -200, so that the toggle test can tell a speed
            // the cart has written from one it never touched.
            hinge.SetMotorSpeed(77);  // as the template left it
            hinge.SetUseMotor(true);
        }
        object.AddComponent<BlockCart>();
        return object;
    }
    // The wheel must exist and carry a hinge, as neither pointer is checked here.
    static HingeJoint& HingeOf(const GameObject& cart, const char* wheel) {
        return *cart.FindChild(wheel)->GetComponent<HingeJoint>();
    }
};

// The expected uprightX is plus or minus half the body's width: width 1 gives 1.75 / 2 = 0.875,
// width 2 gives 1.75.
struct ConfigureCase {
    const char* name;
    double width, height;
    int variant;
    std::optional<float> uprightX;  // none: no upright part
};

void PrintTo(const ConfigureCase& c, std::ostream* out) { *out << c.name; }

class BlockCartConfigureTest : public BlockCartTest, public ::testing::WithParamInterface<ConfigureCase> {};

TEST_P(BlockCartConfigureTest, ACartTakesTheLevelsMeasures) {
    const ConfigureCase& c = GetParam();
    GameObject& cart = MakeCart(85, 1);
    cart.GetComponent<BlockCart>()->Configure(c.width, c.height, c.variant);

    // One unit of level width makes 1.75 units of cart. The height of the box collider does not
    // follow the level and stays at 0.3.
    const float half = static_cast<float>(1.75 * c.width / 2);
    EXPECT_FLOAT_EQ(cart.GetComponent<BoxCollider>()->Size().x, 2 * half);
    EXPECT_FLOAT_EQ(cart.GetComponent<BoxCollider>()->Size().y, 0.3f);
    for (const char* name : {"New Sprite", "New Sprite - Drop Shadow"}) {
        EXPECT_FLOAT_EQ(cart.FindChild(name)->LocalScale().x, 0.85f * half) << name;
        EXPECT_EQ(cart.FindChild(name)->LocalScale().y, 1) << name;
    }
    struct Wheel {
        const char* name;
        float x;
    };
    // The wheels sit 0.4 inside the ends, at plus and minus 1.35 for width 2. The connected anchor
    // has to move with the wheel, or the joint would pull the wheel back to its old place.
    for (const Wheel& wheel : {Wheel{"Wheel - Left", 0.4f - half}, Wheel{"Wheel - Right", half - 0.4f}}) {
        const Vec3 at = cart.FindChild(wheel.name)->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, wheel.x) << wheel.name;
        EXPECT_FLOAT_EQ(at.y, -0.2f) << wheel.name;
        EXPECT_FLOAT_EQ(HingeOf(cart, wheel.name).ConnectedAnchor().x, wheel.x) << wheel.name;
        EXPECT_FLOAT_EQ(HingeOf(cart, wheel.name).ConnectedAnchor().y, -0.2f) << wheel.name;
    }

    GameObject& upright = *cart.FindChild("New Sprite - Up");
    // Destruction is deferred: the part is only marked at first and can still be reached, then is
    // gone after a frame. The early return keeps the checks below from using it.
    if (!c.uprightX) {
        EXPECT_TRUE(upright.IsDestroyPending());
        Frames(1);
        EXPECT_EQ(cart.FindChild("New Sprite - Up"), nullptr);
        return;
    }
    // Scale and height above the cart's origin share one value, so height 0.51 gives 0.204 for
    // both.
    const float upHeight = static_cast<float>(0.4 * c.height);
    EXPECT_FALSE(upright.IsDestroyPending());
    EXPECT_EQ(upright.LocalScale(), (Vec3{0.5f, upHeight, 1}));
    EXPECT_FLOAT_EQ(upright.LocalPosition().x, *c.uprightX);
    EXPECT_FLOAT_EQ(upright.LocalPosition().y, upHeight);
    EXPECT_EQ(upright.LocalPosition().z, 0.25f);
}

// Heights 0.5 and 0.51 pin the limit from both sides: 0.5 still loses the upright part. Variants 3
// and 5 put it at the right, 1 and 4 at the left.
INSTANTIATE_TEST_SUITE_P(BlockCartConfigure, BlockCartConfigureTest,
                         ::testing::Values(ConfigureCase{"TooLowForAnUprightPart", 1, 0.5, 1, std::nullopt},
                                           ConfigureCase{"JustHighEnoughUprightAtTheLeft", 1, 0.51, 1,
                                                         -0.875f},
                                           ConfigureCase{"Variant3UprightAtTheRight", 1, 0.51, 3, 0.875f},
                                           ConfigureCase{"Variant5UprightAtTheRight", 2, 1, 5, 1.75f},
                                           ConfigureCase{"Variant4UprightAtTheLeft", 2, 1, 4, -1.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Written out in plain numbers as a check on the formulas above: 1.75 / 2 - 0.4 = 0.475.
TEST_F(BlockCartTest, ACartOfWidthOneHasItsWheelsAtPlusMinus0_475) {
    GameObject& cart = MakeCart(85, 1);
    cart.GetComponent<BlockCart>()->Configure(1, 0.3, 0);
    EXPECT_FLOAT_EQ(cart.GetComponent<BoxCollider>()->Size().x, 1.75f);
    EXPECT_FLOAT_EQ(cart.FindChild("Wheel - Left")->LocalPosition().x, -0.475f);
    EXPECT_FLOAT_EQ(cart.FindChild("Wheel - Right")->LocalPosition().x, 0.475f);
}

// At force 0.4 both ids run equally fast; id 86 only reverses the sign.
struct CartSpeedCase {
    int id;
    float speed;
};

class BlockCartToggleTest : public BlockCartTest, public ::testing::WithParamInterface<CartSpeedCase> {};

TEST_P(BlockCartToggleTest, ToggledTwiceBothMotorsAreOffAtSpeedZero) {
    GameObject& cart = MakeCart(GetParam().id, 0.4);
    auto& motor = *cart.GetComponent<BlockCart>();
    Frames(1);

    // Toggle returns the new state, true for on.
    EXPECT_TRUE(motor.Toggle());
    for (const char* wheel : {"Wheel - Left", "Wheel - Right"}) {
        EXPECT_TRUE(HingeOf(cart, wheel).UseMotor()) << wheel;
        EXPECT_FLOAT_EQ(HingeOf(cart, wheel).MotorSpeed(), GetParam().speed) << wheel;
    }
    EXPECT_FALSE(motor.Toggle());
    for (const char* wheel : {"Wheel - Left", "Wheel - Right"}) {
        // A cart that is off lets go of its wheels, unlike the motor hinge below, which stays
        // engaged. The torque limit from the template must survive, or the next switching on would
        // have nothing to drive with.
        EXPECT_FALSE(HingeOf(cart, wheel).UseMotor()) << wheel;
        EXPECT_EQ(HingeOf(cart, wheel).MotorSpeed(), 0) << wheel;
        EXPECT_EQ(HingeOf(cart, wheel).MaxMotorTorque(), 100) << wheel;
    }
}

INSTANTIATE_TEST_SUITE_P(BlockCartToggle, BlockCartToggleTest,
                         ::testing::Values(CartSpeedCase{85, 200}, CartSpeedCase{86, -200}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

// Off, the motor stays engaged at speed 0: it brakes the arm (see the play scenario).
TEST_F(BlockTest, AMotorHingeRunsFromItsFirstActivationAndTheFirstTapStopsIt) {
    GameObject& arm = MakeBlock("087 MotorHinge", 87);
    arm.GetComponent<b2Body>()->force = 2;
    arm.GetComponent<RigidBody>()->SetBodyType(BodyType::Dynamic);
    auto& hinge = arm.AddComponent<HingeJoint>();
    auto& motor = arm.AddComponent<BlockMotorHinge>();
    // Adding the component alone does not start the hinge; the first frame does.
    EXPECT_FALSE(hinge.UseMotor());

    Frames(1);
    EXPECT_TRUE(motor.m_isOn);
    EXPECT_TRUE(hinge.UseMotor());
    // 2 x 0.7 x -66.6 = -93.24 degrees a second.
    EXPECT_FLOAT_EQ(hinge.MotorSpeed(), static_cast<float>(2 * 0.7 * -66.6));

    // Goes through the Block, so the choice of motor by id 87 is covered as well.
    arm.GetComponent<Block>()->Toggle();
    EXPECT_TRUE(hinge.UseMotor());
    EXPECT_EQ(hinge.MotorSpeed(), 0);
}

// The spin is 1333 times the force, so 0.1 gives 133.3. Only the positive force is expected to
// mirror the picture.
struct SpinCase {
    const char* name;
    double force;
    float spin;  // degrees per second while on
    bool mirrored;
};

void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }

class BlockMotoredCircleTest : public BlockTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(BlockMotoredCircleTest, OnItSpinsAtItsForceOffPhysicsKeepsTheSpin) {
    GameObject& wheel = MakeBlock("091 MotoredCircle", 91);
    wheel.SetPosition({5, 0});  // clear of the fixture's block, whose contact would slow it
    wheel.GetComponent<b2Body>()->force = GetParam().force;
    auto& rigidBody = *wheel.GetComponent<RigidBody>();
    rigidBody.SetBodyType(BodyType::Dynamic);
    rigidBody.SetGravityScale(0);
    auto& motor = wheel.AddComponent<BlockMotoredCircle>();
    Frames(1);
    EXPECT_EQ(SpriteOf(wheel).FlipX(), GetParam().mirrored);

    // A spin that no case expects, so the next check shows that the running motor overwrites it.
    // With force zero, that means braking from 90 to 0.
    rigidBody.SetAngularVelocity(90);
    EXPECT_TRUE(motor.Toggle());
    Frames(1);
    EXPECT_NEAR(rigidBody.AngularVelocity(), GetParam().spin, 1e-3f);

    EXPECT_FALSE(motor.Toggle());
    // Set after switching off, so that it survives the frame only if the motor has stopped writing
    // the spin.
    rigidBody.SetAngularVelocity(90);
    Frames(1);
    EXPECT_NEAR(rigidBody.AngularVelocity(), 90, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BlockMotoredCircle, BlockMotoredCircleTest,
                         ::testing::Values(SpinCase{"ForceZero", 0, 0, false},
                                           SpinCase{"PositiveForce", 0.1, 133.3f, true},
                                           SpinCase{"NegativeForce", -0.1, -133.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skew::test
