#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/RigidBody.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace skew {

class PhysicsWorld;
class RigidBody;

// A shape that collides. It moves with the rigid body on its object or on the nearest ancestor,
// placed by its pose relative to that body; without a body above, it is a static collider of its
// own. Geometry is in the object's local units and follows the object's world scale. A trigger
// blocks nothing and reports every collider it overlaps, whatever the two bodies are.
//
// Template fields shared by every collider: isTrigger (bool), density (float, 1),
// friction (float, 0.2), restitution (float, 0).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    float Density() const { return m_density; }
    void SetDensity(float density);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Restitution() const { return m_restitution; }
    void SetRestitution(float restitution);

    RigidBody* AttachedBody() const { return m_attached; }  // none for a static collider
    int ShapeCount() const { return static_cast<int>(m_fixtures.size()); }  // the Box2D shapes made for it
    Rect WorldBounds() const;                               // empty at the object while it has no shape
    bool OverlapPoint(Vec2 world) const;

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnTransformWritten(TransformChange change) override;
    void OnActiveChanged(bool activeAndEnabled) override;

protected:
    // From the collider object's local units to its body's frame: the object's world scale,
    // then its pose relative to the body.
    struct Placement {
        Vec2 scale{1, 1};
        Vec2 position;
        float degrees = 0;
        Vec2 Apply(Vec2 local) const;
        bool Matches(const Placement& other) const;
    };
    // Makes the fixtures, each shape in the body's frame, through AddFixture.
    virtual void CreateShapes(const Placement& placement) = 0;
    void AddFixture(const ::b2Shape& shape);
    // Geometry changed. Fixtures are always destroyed and made anew, never edited in place: a
    // fixture changed in place on a static body keeps its old place in Box2D's broad phase.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class ContactTracker;
    friend class TriggerTracker;

    static Collider* Of(const ::b2Fixture& fixture);
    uint32_t Serial() const { return m_serial; }
    uint32_t ChangedAt() const;  // the world's step count when its shape or place last changed
    const std::vector<::b2Fixture*>& Fixtures() const { return m_fixtures; }
    RigidBody* NearestBody() const;
    Placement PlacementOn(const RigidBody* body) const;
    void DestroyFixtures();
    void WakeTouching();
    void Leave(bool destroyed);
    void LoseBody();  // its body is going away; it is attached anew before the world next steps

    PhysicsWorld* m_world = nullptr;  // set once created
    RigidBody* m_attached = nullptr;
    ::b2Body* m_ownBody = nullptr;  // the implicit static body when no rigid body is above
    std::vector<::b2Fixture*> m_fixtures;
    Placement m_placement;
    uint32_t m_serial;  // creation order
    uint32_t m_changedAt = 0;
    float m_density = 1;
    float m_friction = 0.2f;
    float m_restitution = 0;
    bool m_trigger = false;
    bool m_triggerRegistered = false;
    bool m_rebuildPending = false;
};

// Inline: the trigger pass asks it of every collider on every step.
inline uint32_t Collider::ChangedAt() const {
    return m_attached ? std::max(m_changedAt, m_attached->m_movedAt) : m_changedAt;
}

}  // namespace skew
