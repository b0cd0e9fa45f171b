/*
 * Owns the Box2D world and runs its fixed steps: settle what is pending, step, write moved bodies
 * back to their objects, collect contact and trigger events, then deliver them. Handlers therefore
 * see objects already at their new poses. Colliders and joints that lack a body wait in pending
 * lists, which FlushPending works off before a step or a point query. Changes are stamped with the
 * step counter, which tells the trigger pass whether the world has been quiet.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FixtureQuery.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerTracker.h"

namespace skew {
namespace {

// A root has depth 0; for root, arm and hand nested in that order, the hand's depth is 2.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* above = object.Parent(); above; above = above->Parent()) ++depth;
    return depth;
}

template <class T>
void RegisterType(const char* name) {
    ComponentTypes::Register(name, [](GameObject& object) -> Component& { return object.AddComponent<T>(); });
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&)
    : m_contacts(std::make_unique<ContactTracker>()),
      m_triggers(std::make_unique<TriggerTracker>()),
      m_events(std::make_unique<PhysicsEvents>()),
      m_pointQuery(std::make_unique<FixtureQuery>()),
      m_world(std::make_unique<::b2World>(ToB2(kDefaultGravity))) {
    // Box2D keeps these as plain pointers, so the tracker has to outlive m_world.
    m_world->SetContactFilter(m_contacts.get());
    m_world->SetContactListener(m_contacts.get());
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const { return FromB2(m_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_world->SetGravity(ToB2(gravity));
    // Box2D applies gravity to awake bodies only, so a sleeping one would ignore the new value.
    for (::b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void PhysicsWorld::AutoStep(float dt) {
    if (m_autoStepping) Step(dt);
}

void PhysicsWorld::StepOnce() { Step(kFixedStep); }

Collider* PhysicsWorld::OverlapPoint(Vec2 world) {
    FlushPending();
    const ::b2Vec2 point = ToB2(world);
    // The box query only narrows down the candidates, so the point is widened by a small margin;
    // TestPoint then decides on the exact shape.
    const ::b2Vec2 reach(b2_linearSlop, b2_linearSlop);
    ::b2AABB box;
    box.lowerBound = point - reach;
    box.upperBound = point + reach;
    Collider* best = nullptr;
    bool bestMoves = false;
    for (::b2Fixture* fixture : m_pointQuery->Run(*m_world, box)) {
        if (!fixture->TestPoint(point)) continue;
        Collider* collider = Collider::Of(*fixture);
        const bool moves = fixture->GetBody()->GetType() != ::b2_staticBody;
        // Moving beats static whatever the age: a static collider with serial 9 loses to a moving
        // one with serial 4. Serials are compared only between two of the same sort, so the result
        // does not depend on the order in which Box2D reports fixtures.
        if (!best || (moves && !bestMoves) || (moves == bestMoves && collider->Serial() > best->Serial())) {
            best = collider;
            bestMoves = moves;
        }
    }
    return best;
}

int PhysicsWorld::BodyCount() const { return m_world->GetBodyCount(); }

void PhysicsWorld::Step(float dt) {
    FlushPending();
    // Counted before the step, so poses written back below are stamped with this step's number.
    ++m_steps;
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    const bool anyAwake = WriteBackPoses();
    m_contacts->CollectEvents(*m_events, anyAwake);
    // Changes stamped at the last pass's step may have come after it, so they still count.
    const bool changed = m_lastChange + 1 >= m_steps;
    // The last argument is true only when nothing is awake and nothing changed lately. With
    // m_steps now 6, a change stamped 5 still counts (5 + 1 >= 6), while one stamped 4 does not.
    m_triggers->Pass(*m_world, *m_events, m_steps, !anyAwake && !changed);
    m_events->DeliverQueued();
}

bool PhysicsWorld::WriteBackPoses() {
    m_nestedBodies.clear();
    bool anyAwake = false;
    for (::b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        // Static bodies are skipped before their user data is read, which matters for the ground
        // body: it has no RigidBody behind it.
        if (body->GetType() == ::b2_staticBody || !body->IsEnabled()) continue;
        anyAwake = anyAwake || body->IsAwake();
        auto* owner = reinterpret_cast<RigidBody*>(body->GetUserData().pointer);
        if (owner->m_underBody)
            m_nestedBodies.emplace_back(Depth(owner->Object()), owner);
        else if (owner->MovedSinceSync())
            owner->WriteBackPose();
    }
    // Writing a body's object drags the objects below along, bodies or not; so those bodies are
    // written after it, whether they moved or not.
    std::stable_sort(m_nestedBodies.begin(), m_nestedBodies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Parents come first: a body at depth 1 is written before one at depth 3, whose object would
    // otherwise be dragged off its pose again.
    for (const auto& [depth, owner] : m_nestedBodies) owner->WriteBackPose();
    return anyAwake;
}

void PhysicsWorld::FlushPending() {
    if (!m_pendingColliders.empty()) {
        std::vector<Ref<Collider>> colliders;
        // Swapped out first, so that colliders added during a rebuild go into a fresh list instead
        // of the one being walked.
        colliders.swap(m_pendingColliders);
        for (const Ref<Collider>& ref : colliders)
            if (Collider* collider = ref.Get(); collider && collider->m_rebuildPending) collider->Rebuild();
    }
    if (!m_pendingJoints.empty()) {
        std::vector<Ref<HingeJoint>> joints;
        joints.swap(m_pendingJoints);  // those still waiting put themselves back
        for (const Ref<HingeJoint>& ref : joints)
            if (HingeJoint* joint = ref.Get()) joint->CreateJoint();
    }
}

void PhysicsWorld::AddPendingCollider(Collider& collider) { m_pendingColliders.emplace_back(&collider); }

void PhysicsWorld::AddPendingJoint(HingeJoint& joint) {
    if (std::find(m_pendingJoints.begin(), m_pendingJoints.end(), &joint) == m_pendingJoints.end())
        m_pendingJoints.emplace_back(&joint);
}

::b2Body& PhysicsWorld::Ground() {
    // Made on first use from a default definition, which gives a static body at the origin; from
    // then on BodyCount includes it.
    if (!m_ground) {
        const ::b2BodyDef def;
        m_ground = m_world->CreateBody(&def);
    }
    return *m_ground;
}

void PhysicsWorld::ForgetPairs(const Collider& collider) {
    m_contacts->Forget(collider, m_events->Ending());
    m_triggers->Forget(collider, m_events->Ending());
    // Only the delivery queue is searched here, so the ends just gathered by the two trackers are
    // kept for DeliverEnding.
    m_events->Cancel(collider);
}

void RegisterPhysicsComponentTypes() {
    RegisterType<RigidBody>("RigidBody");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<CircleCollider>("CircleCollider");
    RegisterType<PolygonCollider>("PolygonCollider");
    RegisterType<HingeJoint>("HingeJoint");
}

}  // namespace skew
