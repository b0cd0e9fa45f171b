#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace skew {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class SleepMode { StartAwake, StartAsleep, NeverSleep };

// Puts its object under the physics: the colliders on the object and below it move as one body.
// Angles are in degrees and angular velocities in degrees per second. Writing the object's pose
// moves the body at once; after every step the physics writes moving bodies back to their objects.
//
// Template fields: bodyType ("dynamic" | "kinematic" | "static"), mass (float; 0, the default,
// takes it from the colliders' density), gravityScale (float, 1), sleepMode ("startAwake" |
// "startAsleep" | "neverSleep"), velocity (Vec2), angularVelocity (float, degrees per second).
class RigidBody : public Component {
public:
    ~RigidBody() override;

    BodyType GetBodyType() const { return m_type; }
    void SetBodyType(BodyType type);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // An explicit mass overrides the density of the colliders; the centre of mass stays theirs.
    float Mass() const;        // 0 for a body that is not dynamic
    void SetMass(float mass);  // 0 goes back to density
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    SleepMode GetSleepMode() const { return m_sleepMode; }
    void SetSleepMode(SleepMode mode);  // StartAsleep also puts it to sleep now
    bool IsSleeping() const;
    void WakeUp();

    // Forces act over the next step; an impulse changes the velocity at once. Dynamic bodies only.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);

    Vec2 Position() const;
    float Rotation() const;  // degrees

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnTransformWritten(TransformChange change) override;
    void OnActiveChanged(bool activeAndEnabled) override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class HingeJoint;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void MoveBodyToObject();
    void RememberPose();
    bool MovedSinceSync() const;
    void WriteBackPose();
    bool HasBodyAbove() const;

    PhysicsWorld* m_world = nullptr;  // set once created
    ::b2Body* m_body = nullptr;
    BodyType m_type = BodyType::Dynamic;
    SleepMode m_sleepMode = SleepMode::StartAwake;
    float m_mass = 0;
    float m_gravityScale = 1;
    Vec2 m_velocity;  // until the body exists
    float m_angularVelocity = 0;
    Vec2 m_syncedPosition;  // the pose the object and the body last agreed on
    float m_syncedAngle = 0;
    bool m_underBody = false;  // another body's object is above: written back after that one
    uint32_t m_movedAt = 0;    // the world's step count when its pose last changed
};

}  // namespace skew
