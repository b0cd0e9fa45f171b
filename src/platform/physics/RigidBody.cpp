/*
 * Ties a component to a Box2D body: settings are kept in fields, so they can be made before the
 * body exists, and are passed on to the body once there is one. CreateBody takes over colliders
 * and joints that belong to it, and DestroyBody makes them let go before the body disappears.
 * Poses travel both ways: a written transform moves the body, and after a step PhysicsWorld calls
 * WriteBackPose to move the object. The remembered pose tells the two directions apart.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace skew {
namespace {

::b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return ::b2_kinematicBody;
        case BodyType::Static:
            return ::b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return ::b2_dynamicBody;
}

}  // namespace

RigidBody::~RigidBody() { DestroyBody(); }

void RigidBody::SetBodyType(BodyType type) {
    m_type = type;
    if (!m_body) return;
    m_body->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so the chosen mass has to
    // be set again.
    ApplyMass();
}

Vec2 RigidBody::Velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void RigidBody::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::AngularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float RigidBody::Mass() const {
    // Colliders waiting to be rebuilt may still add fixtures to this body and so change its mass.
    if (m_world) m_world->FlushPending();
    if (m_body) return m_body->GetMass();
    return m_type == BodyType::Dynamic ? m_mass : 0;
}

void RigidBody::SetMass(float mass) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused along
    // with negative and infinite values.
    if (!(mass >= 0 && std::isfinite(mass))) {
        Log("RigidBody on '" + Object().Name() + "': mass must be zero or more, not " + std::to_string(mass));
        return;
    }
    m_mass = mass;
    ApplyMass();
}

void RigidBody::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log("RigidBody on '" + Object().Name() + "': gravity scale must be a number");
        return;
    }
    m_gravityScale = scale;
    if (!m_body) return;
    m_body->SetGravityScale(scale);
    // A sleeping body would not feel the new scale until something else woke it.
    m_body->SetAwake(true);
}

void RigidBody::SetSleepMode(SleepMode mode) {
    m_sleepMode = mode;
    if (!m_body) return;
    // Forbidding sleep also wakes the body in Box2D, so NeverSleep needs no further call.
    m_body->SetSleepingAllowed(mode != SleepMode::NeverSleep);
    if (mode == SleepMode::StartAsleep) m_body->SetAwake(false);
}

bool RigidBody::IsSleeping() const {
    return m_body ? !m_body->IsAwake() : m_sleepMode == SleepMode::StartAsleep;
}

void RigidBody::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

void RigidBody::AddForce(Vec2 force) {
    if (m_body) m_body->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (m_body) m_body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (m_body) m_body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void RigidBody::AddTorque(float torque) {
    if (m_body) m_body->ApplyTorque(torque, true);
}

Vec2 RigidBody::Position() const { return m_body ? FromB2(m_body->GetPosition()) : Object().Position().XY(); }

float RigidBody::Rotation() const { return m_body ? m_body->GetAngle() * kRadToDeg : Object().Rotation(); }

void RigidBody::ApplyTemplateFields(const TemplateFields& fields) {
    if (fields.Has("bodyType")) {
        const std::string type = fields.Get<std::string>("bodyType", "");
        if (type == "dynamic")
            SetBodyType(BodyType::Dynamic);
        else if (type == "kinematic")
            SetBodyType(BodyType::Kinematic);
        else if (type == "static")
            SetBodyType(BodyType::Static);
        else
            Log("RigidBody on '" + Object().Name() + "': unknown bodyType '" + type + "'");
    }
    if (fields.Has("sleepMode")) {
        const std::string mode = fields.Get<std::string>("sleepMode", "");
        if (mode == "startAwake")
            SetSleepMode(SleepMode::StartAwake);
        else if (mode == "startAsleep")
            SetSleepMode(SleepMode::StartAsleep);
        else if (mode == "neverSleep")
            SetSleepMode(SleepMode::NeverSleep);
        else
            Log("RigidBody on '" + Object().Name() + "': unknown sleepMode '" + mode + "'");
    }
    // An absent field falls back to the current value, so these four calls leave unnamed settings
    // as they were.
    SetMass(fields.Get("mass", m_mass));
    SetGravityScale(fields.Get("gravityScale", m_gravityScale));
    SetVelocity(fields.Get("velocity", m_velocity));
    SetAngularVelocity(fields.Get("angularVelocity", m_angularVelocity));
}

void RigidBody::OnCreate() {
    m_world = &GetScene().Physics();
    CreateBody();
}

void RigidBody::OnDestroy() {
    // Must come before m_world is cleared, as destroying the body goes through it. The
    // destructor's later call finds no body and returns.
    DestroyBody();
    m_world = nullptr;
}

void RigidBody::OnTransformWritten(TransformChange change) {
    if (change != TransformChange::Pose || !m_body) return;
    m_underBody = HasBodyAbove();  // it may have been given another parent
    MoveBodyToObject();
}

void RigidBody::OnActiveChanged(bool activeAndEnabled) {
    if (!m_body) return;
    // Done before enabling, so the body enters the world at its new place and does not touch
    // things at the old one.
    if (activeAndEnabled) MoveBodyToObject();  // the object may have moved meanwhile
    m_body->SetEnabled(activeAndEnabled);
    m_movedAt = m_world->StampChange();  // in or out of the world: overlaps with it change
}

void RigidBody::CreateBody() {
    ::b2BodyDef def;
    def.type = ToB2(m_type);
    def.position = ToB2(Object().Position().XY());
    def.angle = Object().Rotation() * kDegToRad;
    def.linearVelocity = ToB2(m_velocity);
    def.angularVelocity = m_angularVelocity * kDegToRad;
    def.gravityScale = m_gravityScale;
    def.allowSleep = m_sleepMode != SleepMode::NeverSleep;
    def.awake = m_sleepMode != SleepMode::StartAsleep;
    def.enabled = IsActiveAndEnabled();
    // WriteBackPoses casts this back to a RigidBody for each enabled body that is not static.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->Box2D().CreateBody(&def);
    // Records the starting pose as already in step with the object, so a body that never moves is
    // not written back on its own account.
    RememberPose();
    m_underBody = HasBodyAbove();
    for (RigidBody* below : Object().GetComponentsInChildren<RigidBody>(true))
        if (below != this) below->m_underBody = true;
    // Colliders created before this body (or attached to one further up) move onto it.
    for (Collider* collider : Object().GetComponentsInChildren<Collider>(true))
        if (collider->m_world && collider->NearestBody() == this) collider->Rebuild();
    // Runs after the colliders have moved over, because the inertia is scaled from the fixtures
    // the body has now.
    ApplyMass();
    for (HingeJoint* hinge : Object().GetComponents<HingeJoint>()) hinge->CreateJoint();
    m_world->FlushPending();  // joints elsewhere that waited for this body
}

void RigidBody::DestroyBody() {
    if (!m_body) return;
    for (::b2JointEdge* edge = m_body->GetJointList(); edge;) {
        ::b2JointEdge* next = edge->next;  // the lost joint takes its own edges with it
        HingeJoint::Of(*edge->joint)->LoseJoint();
        edge = next;
    }
    // One collider may own several fixtures, such as a polygon in pieces, so each is listed once.
    // The list is completed before any collider lets go, since that may change the fixture list
    // being walked.
    std::vector<Collider*> colliders;
    for (::b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Collider* collider = Collider::Of(*fixture);
        if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    for (Collider* collider : colliders) collider->LoseBody();
    // Box2D destroys remaining fixtures and joints along with a body, which is why their owners
    // were told to let go first.
    m_world->Box2D().DestroyBody(m_body);
    m_body = nullptr;
}

// Sets the total mass while keeping the shape's own distribution. Example: fixtures give mass 2,
// inertia 10 about the origin and a centre 1 away. About the centre that is 10 - 2 * 1 = 8; for a
// wanted mass of 6 it becomes 8 * 3 = 24, and moved back to the origin 24 + 6 * 1 = 30.
void RigidBody::ApplyMass() {
    if (!m_body || m_body->GetType() != ::b2_dynamicBody) return;
    m_body->ResetMassData();
    // A mass of zero means the mass that the fixtures' densities have just produced.
    if (m_mass <= 0) return;
    ::b2MassData data;
    m_body->GetMassData(&data);  // inertia about the body origin
    const float centreSquared = ::b2Dot(data.center, data.center);
    const float aboutCentre = data.mass > 0 ? (data.I - data.mass * centreSquared) * (m_mass / data.mass) : 0;
    data.mass = m_mass;
    // Without usable inertia from the fixtures, zero is passed; Box2D then gives the body no
    // response to torque.
    data.I = aboutCentre > 0 ? aboutCentre + m_mass * centreSquared : 0;
    // Box2D takes the offset back off and asserts that something positive is left.
    while (data.I > 0 && data.I - data.mass * centreSquared <= 0) data.I = std::nextafter(data.I, INFINITY);
    m_body->SetMassData(&data);
}

void RigidBody::MoveBodyToObject() {
    // Bodies resting against this one may be asleep; unless woken, they would stay hanging where
    // it used to be.
    for (::b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    m_body->SetTransform(ToB2(Object().Position().XY()), Object().Rotation() * kDegToRad);
    if (m_body->GetType() != ::b2_staticBody) m_body->SetAwake(true);
    // The new pose came from the object, so it must not count as movement to be written back.
    RememberPose();
}

void RigidBody::RememberPose() {
    // Read back from the body rather than from the object, so the stored values are exactly those
    // that MovedSinceSync compares against.
    m_syncedPosition = FromB2(m_body->GetPosition());
    m_syncedAngle = m_body->GetAngle();
    m_movedAt = m_world->StampChange();
}

bool RigidBody::MovedSinceSync() const {
    const ::b2Vec2& position = m_body->GetPosition();
    // Exact comparison is intended: the stored values are copies of the body's own, so even the
    // smallest difference means that it has moved since.
    return position.x != m_syncedPosition.x || position.y != m_syncedPosition.y ||
           m_body->GetAngle() != m_syncedAngle;
}

bool RigidBody::HasBodyAbove() const {
    for (const GameObject* above = Object().Parent(); above; above = above->Parent())
        if (above->GetComponent<RigidBody>()) return true;
    return false;
}

void RigidBody::WriteBackPose() {
    // Comes first because the next line passes on the values it stores; it also stamps the change
    // for the trigger pass.
    RememberPose();
    Object().SetWorldPoseFromPhysics(m_syncedPosition, m_syncedAngle * kRadToDeg);
}

}  // namespace skew
