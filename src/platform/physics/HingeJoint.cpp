/*
 * Pins the object's rigid body to another body, or to the world's ground body, with a Box2D
 * revolute joint. Setters store their value first; motor settings then go straight to a live
 * joint, while a new partner or anchor makes the joint anew through Recreate. CreateJoint alone
 * builds the joint, and puts itself on the physics world's pending list while a body is not there
 * yet. Until OnCreate sets m_world there is no joint, so ApplyTemplateFields can use the same
 * setters just to store values.
 */
#include "platform/physics/HingeJoint.h"

#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace skew {
namespace {

// ".." names the object's parent, so a template can hinge a part to the body it belongs to
// whatever the copy is called; anything else is a scene path.
GameObject* FindByPath(const GameObject& from, std::string_view path) {
    if (path == "..") return from.Parent();
    const Scene& scene = from.GetScene();
    const size_t slash = path.find('/');
    // "Arm/Hand/Tip" finds Arm in the scene, then Hand/Tip below it. Without a slash, substr takes
    // the whole path.
    GameObject* first = scene.Find(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->FindDescendant(path.substr(slash + 1));
}

}  // namespace

HingeJoint::~HingeJoint() { DestroyJoint(); }

void HingeJoint::SetConnectedBody(RigidBody* body) {
    if (body && &body->Object() == &Object()) {
        Log("HingeJoint on '" + Object().Name() + "': a body cannot be hinged to itself");
        return;
    }
    m_connected = body;
    // Remembers that a partner was wanted, so that losing it later does not turn the joint into a
    // hinge to the ground.
    m_toBody = body != nullptr;
    m_connectedPath.clear();
    Recreate();
}

void HingeJoint::SetAnchor(Vec2 local) {
    m_anchor = local;
    Recreate();
}

void HingeJoint::SetConnectedAnchor(Vec2 point) {
    m_connectedAnchor = point;
    // Otherwise CreateJoint would overwrite the given point with its own.
    m_autoConnectedAnchor = false;
    Recreate();
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
    m_autoConnectedAnchor = automatic;
    Recreate();
}

void HingeJoint::SetUseMotor(bool use) {
    m_useMotor = use;
    if (m_joint) m_joint->EnableMotor(use);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    m_motorSpeed = degreesPerSecond;
    if (m_joint) m_joint->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint::SetMaxMotorTorque(float torque) {
    // Written as a negated test so that NaN is refused too.
    if (!(torque >= 0 && std::isfinite(torque))) {
        Log("HingeJoint on '" + Object().Name() + "': motor torque must be zero or more, not " +
            std::to_string(torque));
        return;
    }
    m_maxMotorTorque = torque;
    if (m_joint) m_joint->SetMaxMotorTorque(torque);
}

float HingeJoint::JointAngle() const { return m_joint ? m_joint->GetJointAngle() * kRadToDeg : 0; }

float HingeJoint::JointSpeed() const { return m_joint ? m_joint->GetJointSpeed() * kRadToDeg : 0; }

void HingeJoint::ApplyTemplateFields(const TemplateFields& fields) {
    if (fields.Has("connectedBody")) {
        m_connectedPath = fields.Get<std::string>("connectedBody", "");
        m_toBody = !m_connectedPath.empty();
    }
    SetAnchor(fields.Get("anchor", m_anchor));
    // Guarded by Has because the setter switches the automatic anchor off even when the value
    // stays the same.
    if (fields.Has("connectedAnchor")) SetConnectedAnchor(fields.Get("connectedAnchor", m_connectedAnchor));
    SetUseMotor(fields.Get("useMotor", m_useMotor));
    SetMotorSpeed(fields.Get("motorSpeed", m_motorSpeed));
    SetMaxMotorTorque(fields.Get("maxMotorTorque", m_maxMotorTorque));
}

void HingeJoint::OnCreate() {
    m_world = &GetScene().Physics();
    const RigidBody* own = GetComponent<RigidBody>();
    if (!m_connectedPath.empty()) {
        const GameObject* target = FindByPath(Object(), m_connectedPath);
        RigidBody* body = target ? target->GetComponent<RigidBody>() : nullptr;
        if (!body || body == own) {
            Log("HingeJoint on '" + Object().Name() + "': no other rigid body at '" + m_connectedPath + "'");
            // m_toBody stays true, so CreateJoint makes no joint at all instead of pinning to the
            // ground.
            body = nullptr;
        }
        m_connected = body;
    }
    CreateJoint();
}

void HingeJoint::OnStart() {
    // By the first frame the object has had every chance to get its body.
    if (!GetComponent<RigidBody>())
        Log("HingeJoint on '" + Object().Name() + "': needs a RigidBody on the same object");
}

void HingeJoint::OnDestroy() {
    // Must come before m_world is cleared, since the joint is destroyed through it.
    DestroyJoint();
    m_world = nullptr;
}

void HingeJoint::OnActiveChanged(bool activeAndEnabled) {
    if (!m_world) return;
    if (activeAndEnabled)
        CreateJoint();
    else
        DestroyJoint();
}

HingeJoint* HingeJoint::Of(::b2Joint& joint) {
    return reinterpret_cast<HingeJoint*>(joint.GetUserData().pointer);
}

void HingeJoint::CreateJoint() {
    // Callers need not check first: a second call, or one while inactive or before creation, does
    // nothing.
    if (m_joint || !m_world || !IsActiveAndEnabled()) return;
    RigidBody* own = GetComponent<RigidBody>();
    RigidBody* other = m_connected.Get();
    if (!own || (m_toBody && !other)) return;  // nothing to pin, or its partner is gone for good
    if (!own->m_body || (other && !other->m_body)) {
        m_world->AddPendingJoint(*this);
        return;
    }
    ::b2Body& connected = other ? *other->m_body : m_world->Ground();
    const Vec2 worldAnchor = Object().TransformPoint(m_anchor);
    if (m_autoConnectedAnchor)
        m_connectedAnchor = other ? other->Object().InverseTransformPoint(worldAnchor) : worldAnchor;
    // The connected anchor is in the partner's local units, or in world units for the ground. Both
    // anchors go through world space because Box2D's body frames know nothing of an object's
    // scale.
    const Vec2 worldConnected = other ? other->Object().TransformPoint(m_connectedAnchor) : m_connectedAnchor;

    // Box2D measures body B against body A: B is ours, so angle and speed read as ours.
    ::b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = own->m_body;
    def.localAnchorA = connected.GetLocalPoint(ToB2(worldConnected));
    def.localAnchorB = own->m_body->GetLocalPoint(ToB2(worldAnchor));
    // Makes the present pose the zero angle. With ours at 30 degrees and the partner at 10 this
    // stores 20, so turning ours to 75 reads as 45. A joint made anew therefore counts from zero
    // again.
    def.referenceAngle = own->m_body->GetAngle() - connected.GetAngle();
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motorSpeed * kDegToRad;
    def.maxMotorTorque = m_maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // collideConnected keeps Box2D's default of false, so the two hinged bodies do not collide
    // with each other.
    m_joint = static_cast<::b2RevoluteJoint*>(m_world->Box2D().CreateJoint(&def));
}

void HingeJoint::DestroyJoint() {
    if (!m_joint) return;
    m_world->Box2D().DestroyJoint(m_joint);
    m_joint = nullptr;
}

void HingeJoint::Recreate() {
    if (!m_world) return;
    DestroyJoint();
    CreateJoint();
}

void HingeJoint::LoseJoint() {
    // Box2D frees a body's joints along with the body, so the joint must go while both bodies
    // still exist, or m_joint would be left dangling.
    DestroyJoint();
    m_world->AddPendingJoint(*this);
}

}  // namespace skew
