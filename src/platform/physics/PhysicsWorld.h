#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

class b2Body;
class b2World;

namespace skew {

class Scene;
class Collider;
class RigidBody;
class HingeJoint;
class ContactTracker;
class TriggerTracker;
class PhysicsEvents;
class FixtureQuery;

// The scene's physics over Box2D, in the level's units. It advances in fixed steps, each followed
// by our own trigger pass, the write-back of moving bodies to their objects and then the contact
// and trigger events (never during the step: Box2D forbids changing the world inside it).
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;  // seconds
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);  // wakes every body

    // The scene calls AutoStep once per due fixed step, after the components' OnPhysicsStep; it
    // does nothing while automatic stepping is off. StepOnce runs one fixed step with all its
    // events right now, either way.
    bool IsAutoStepping() const { return m_autoStepping; }
    void SetAutoStepping(bool automatic) { m_autoStepping = automatic; }
    void AutoStep(float dt);
    void StepOnce();

    // The collider at a world point, triggers included: with several, one that moves before a
    // static one, then the most recently created. None when there is nothing there.
    Collider* OverlapPoint(Vec2 world);
    int BodyCount() const;  // Box2D bodies, the implicit ones of static colliders included

private:
    friend class Collider;
    friend class RigidBody;
    friend class HingeJoint;

    void Step(float dt);
    bool WriteBackPoses();  // whether any body is awake after the step
    // Colliders that lost their body and joints that wait for one, settled before the world is
    // next stepped or asked.
    void FlushPending();
    void AddPendingCollider(Collider& collider);
    void AddPendingJoint(HingeJoint& joint);
    ::b2World& Box2D() { return *m_world; }
    uint32_t Steps() const { return m_steps; }  // steps so far: stamps of when things changed
    // Stamps a change of a collider's shape or place, or of a body's pose or presence.
    uint32_t StampChange() { return m_lastChange = m_steps; }
    ::b2Body& Ground();                         // what joints to the world are pinned to
    PhysicsEvents& Events() { return *m_events; }
    TriggerTracker& Triggers() { return *m_triggers; }
    // Drops every pair of a collider that leaves the world; the ends wait in Events().Ending().
    void ForgetPairs(const Collider& collider);

    std::unique_ptr<ContactTracker> m_contacts;
    std::unique_ptr<TriggerTracker> m_triggers;
    std::unique_ptr<PhysicsEvents> m_events;
    std::unique_ptr<FixtureQuery> m_pointQuery;
    std::unique_ptr<::b2World> m_world;  // last, so it goes first
    ::b2Body* m_ground = nullptr;
    std::vector<Ref<Collider>> m_pendingColliders;
    std::vector<Ref<HingeJoint>> m_pendingJoints;
    std::vector<std::pair<int, RigidBody*>> m_nestedBodies;  // bodies below bodies, by depth
    uint32_t m_steps = 0;
    uint32_t m_lastChange = 0;  // the latest StampChange
    bool m_autoStepping = true;
};

// Makes the physics components known to templates: "RigidBody", "BoxCollider",
// "CircleCollider", "PolygonCollider", "HingeJoint".
void RegisterPhysicsComponentTypes();

}  // namespace skew
