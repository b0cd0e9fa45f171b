#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerTracker.h"

namespace skew {
namespace {

uint32_t g_nextSerial = 0;

bool Validated(const char* what, float value, const GameObject& object) {
    if (value >= 0 && std::isfinite(value)) return true;
    Log("Collider on '" + object.Name() + "': " + what + " must be zero or more, not " +
        std::to_string(value));
    return false;
}

}  // namespace

Collider::Collider() : m_serial(++g_nextSerial) {}

Collider::~Collider() {
    if (!m_world) return;
    // Destroyed without OnDestroy (the scene tearing down): nobody is left to hear about it.
    m_world->ForgetPairs(*this);
    m_world->Events().Ending().clear();
    DestroyFixtures();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_trigger) return;
    if (m_world) m_world->ForgetPairs(*this);  // its touches end, as contacts or as overlaps
    m_trigger = trigger;
    Rebuild();
    if (!m_world) return;
    const Ref<GameObject> bodyObject = m_attached ? &m_attached->Object() : nullptr;
    m_world->Events().DeliverEnding(*this, bodyObject);
}

void Collider::SetDensity(float density) {
    if (!Validated("density", density, Object())) return;
    m_density = density;
    Rebuild();
}

void Collider::SetFriction(float friction) {
    if (!Validated("friction", friction, Object())) return;
    m_friction = friction;
    Rebuild();
}

void Collider::SetRestitution(float restitution) {
    if (!Validated("restitution", restitution, Object())) return;
    m_restitution = restitution;
    Rebuild();
}

Rect Collider::WorldBounds() const {
    if (m_world) m_world->FlushPending();
    if (m_fixtures.empty()) {
        const Vec2 at = Object().Position().XY();
        return {at.x, at.y, 0, 0};
    }
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    auto include = [&](Vec2 p, float margin) {
        low = {std::min(low.x, p.x - margin), std::min(low.y, p.y - margin)};
        high = {std::max(high.x, p.x + margin), std::max(high.y, p.y + margin)};
    };
    for (const ::b2Fixture* fixture : m_fixtures) {
        const ::b2Transform& transform = fixture->GetBody()->GetTransform();
        // The polygons' skin radius is left out: these are the bounds of the shape as drawn.
        const ::b2Shape& shape = *fixture->GetShape();
        if (shape.GetType() == ::b2Shape::e_circle) {
            const auto& circle = static_cast<const ::b2CircleShape&>(shape);
            include(FromB2(::b2Mul(transform, circle.m_p)), circle.m_radius);
        } else {
            const auto& polygon = static_cast<const ::b2PolygonShape&>(shape);
            for (int i = 0; i < polygon.m_count; ++i)
                include(FromB2(::b2Mul(transform, polygon.m_vertices[i])), 0);
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Collider::OverlapPoint(Vec2 world) const {
    if (m_world) m_world->FlushPending();
    return std::any_of(m_fixtures.begin(), m_fixtures.end(),
                       [&](const ::b2Fixture* fixture) { return fixture->TestPoint(ToB2(world)); });
}

void Collider::ApplyTemplateFields(const TemplateFields& fields) {
    SetTrigger(fields.Get("isTrigger", m_trigger));
    SetDensity(fields.Get("density", m_density));
    SetFriction(fields.Get("friction", m_friction));
    SetRestitution(fields.Get("restitution", m_restitution));
}

void Collider::OnCreate() {
    m_world = &GetScene().Physics();
    Rebuild();
}

void Collider::OnDestroy() { Leave(true); }

void Collider::OnTransformWritten(TransformChange change) {
    if (!m_world || !IsActiveAndEnabled()) return;
    if (change == TransformChange::Scale || NearestBody() != m_attached) {
        Rebuild();
    } else if (m_ownBody) {
        WakeTouching();
        m_ownBody->SetTransform(ToB2(Object().Position().XY()), Object().Rotation() * kDegToRad);
        m_changedAt = m_world->StampChange();
    } else if (m_attached && !PlacementOn(m_attached).Matches(m_placement)) {
        Rebuild();  // it moved on its body
    }
}

void Collider::OnActiveChanged(bool activeAndEnabled) {
    if (!m_world) return;
    if (activeAndEnabled)
        Rebuild();
    else
        Leave(false);
}

Vec2 Collider::Placement::Apply(Vec2 local) const {
    return Rotate({local.x * scale.x, local.y * scale.y}, degrees) + position;
}

bool Collider::Placement::Matches(const Placement& other) const {
    // Poses recomputed through the hierarchy differ in the last bits; that is no move.
    const float slack = 1e-5f * (1 + position.Length());
    return scale == other.scale && (position - other.position).Length() <= slack &&
           std::fabs(degrees - other.degrees) <= 1e-4f;
}

void Collider::AddFixture(const ::b2Shape& shape) {
    ::b2Body* body = m_attached ? m_attached->m_body : m_ownBody;
    ::b2FixtureDef def;
    def.shape = &shape;
    def.density = m_density;
    def.friction = m_friction;
    def.restitution = m_restitution;
    def.isSensor = m_trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixtures.push_back(body->CreateFixture(&def));
}

void Collider::Rebuild() {
    DestroyFixtures();
    m_rebuildPending = false;
    if (!m_world || !IsActiveAndEnabled()) return;
    RigidBody* body = NearestBody();
    if (body && !body->m_body) return;  // that body adopts its colliders once it exists
    if (body) {
        m_attached = body;
    } else {
        ::b2BodyDef def;
        def.position = ToB2(Object().Position().XY());
        def.angle = Object().Rotation() * kDegToRad;
        m_ownBody = m_world->Box2D().CreateBody(&def);
    }
    m_placement = PlacementOn(body);
    CreateShapes(m_placement);
    m_changedAt = m_world->StampChange();
    if (m_trigger && !m_fixtures.empty()) {
        m_world->Triggers().Register(*this);
        m_triggerRegistered = true;
    }
    if (m_attached) m_attached->ApplyMass();
}

Collider* Collider::Of(const ::b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(const_cast<::b2Fixture&>(fixture).GetUserData().pointer);
}

RigidBody* Collider::NearestBody() const { return Object().GetComponentInParent<RigidBody>(); }

Collider::Placement Collider::PlacementOn(const RigidBody* body) const {
    Placement placement;
    placement.scale = Object().WorldScale().XY();
    if (body && &body->Object() != &Object()) {
        const GameObject& owner = body->Object();
        placement.position = Rotate(Object().Position().XY() - owner.Position().XY(), -owner.Rotation());
        placement.degrees = Object().Rotation() - owner.Rotation();
    }
    return placement;
}

void Collider::DestroyFixtures() {
    if (m_triggerRegistered) {
        m_world->Triggers().Unregister(*this);
        m_triggerRegistered = false;
    }
    WakeTouching();
    if (m_ownBody) {
        m_world->Box2D().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    } else if (m_attached && !m_fixtures.empty()) {
        for (::b2Fixture* fixture : m_fixtures) m_attached->m_body->DestroyFixture(fixture);
        m_attached->ApplyMass();
    }
    m_fixtures.clear();
    m_attached = nullptr;
}

void Collider::WakeTouching() {
    // Box2D drops the contacts of a removed or moved fixture without waking the bodies resting on
    // it; a sleeping pile would be left standing on nothing.
    for (::b2Fixture* fixture : m_fixtures) {
        for (::b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
            if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
                edge->other->SetAwake(true);
        }
    }
}

void Collider::Leave(bool destroyed) {
    if (!m_world) return;
    PhysicsWorld& world = *m_world;
    world.ForgetPairs(*this);
    const Ref<GameObject> bodyObject = m_attached ? &m_attached->Object() : nullptr;
    DestroyFixtures();
    m_rebuildPending = false;
    if (destroyed) m_world = nullptr;
    // Last: the handlers may destroy this collider.
    world.Events().DeliverEnding(*this, bodyObject);
}

void Collider::LoseBody() {
    if (m_triggerRegistered) {
        m_world->Triggers().Unregister(*this);
        m_triggerRegistered = false;
    }
    m_fixtures.clear();
    m_attached = nullptr;
    if (!m_rebuildPending) {
        m_rebuildPending = true;
        m_world->AddPendingCollider(*this);
    }
}

}  // namespace skew
