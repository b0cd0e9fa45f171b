/*
 * Shapes a cart to its level measures and switches its two wheel motors together. Configure sets
 * the box, sprites, upright part and wheels from width and height. OnStart looks up the hinges and
 * the b2Body record that Toggle works with, so a Toggle before it flips m_isOn but drives no
 * wheel.
 */
#include "blocks/BlockCart.h"

#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"

namespace skew {

namespace {
constexpr float kLengthPerWidth = 1.75f;
constexpr float kWheelInset = 0.4f;     // from each end of the cart
constexpr float kLowestUpright = 0.5f;  // carts this low or lower have no upright part
constexpr double kSpeedPerForce = 100 * 5;

// Moves a wheel along the cart and pins its hinge where the wheel now is.
void PlaceWheel(GameObject* wheel, float x) {
    if (!wheel) return;
    const Vec3 position = wheel->LocalPosition();
    wheel->SetLocalPosition({x, position.y, position.z});
    // The anchor has to move with the wheel, or the joint would pull it back to its old place.
    if (auto* hinge = wheel->GetComponent<HingeJoint>()) hinge->SetConnectedAnchor({x, position.y});
}

void SwitchMotor(HingeJoint* hinge, bool on, float speed) {
    if (!hinge) return;
    hinge->SetUseMotor(on);
    hinge->SetMotorSpeed(on ? speed : 0);
}
}  // namespace

void BlockCart::Configure(double width, double height, int variant) {
    GameObject& object = Object();
    const float length = static_cast<float>(kLengthPerWidth * width);
    // A width of 2 gives a length of 3.5 and a half of 1.75, which puts the wheels at -1.35 and
    // 1.35.
    const float half = length / 2;
    const float upHeight = static_cast<float>(0.4 * height);

    if (auto* box = GetComponent<BoxCollider>()) box->SetSize({length, box->Size().y});
    for (const char* name : {"New Sprite", "New Sprite - Drop Shadow"})
        if (GameObject* sprite = object.FindChild(name)) sprite->SetLocalScale({0.85f * half, 1, 1});

    if (GameObject* up = object.FindChild("New Sprite - Up")) {
        // A height of exactly 0.5 also loses the upright part.
        if (height <= kLowestUpright) {
            GetScene().Destroy(*up);
        } else {
            const bool atRightEnd = variant == 3 || variant == 5;
            up->SetLocalScale({0.5f, upHeight, 1});
            up->SetLocalPosition({atRightEnd ? half : -half, upHeight, up->LocalPosition().z});
        }
    }

    PlaceWheel(object.FindChild("Wheel - Left"), kWheelInset - half);
    PlaceWheel(object.FindChild("Wheel - Right"), half - kWheelInset);
}

bool BlockCart::Toggle() {
    m_isOn = !m_isOn;
    // A force of 0.5 gives a speed of 250, or -250 for 86. Without a record the force is 0: the
    // motors are switched on but hold speed 0.
    const double force = m_body ? m_body->force : 0;
    const double direction = m_body && m_body->iD == 86 ? -1 : 1;  // 086 drives the other way
    const float speed = static_cast<float>(force * kSpeedPerForce * direction);
    SwitchMotor(m_hingeLeft.Get(), m_isOn, speed);
    SwitchMotor(m_hingeRight.Get(), m_isOn, speed);
    return m_isOn;
}

// Sets only the flag; no motor is switched until Toggle, which inverts this value first.
void BlockCart::ApplyTemplateFields(const TemplateFields& fields) { m_isOn = fields.Get("isOn", m_isOn); }

void BlockCart::OnStart() {
    GameObject& object = Object();
    GameObject* left = object.FindChild("Wheel - Left");
    GameObject* right = object.FindChild("Wheel - Right");
    m_hingeLeft = left ? left->GetComponent<HingeJoint>() : nullptr;
    m_hingeRight = right ? right->GetComponent<HingeJoint>() : nullptr;
    m_body = GetComponent<b2Body>();
}

}  // namespace skew
