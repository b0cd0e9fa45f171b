#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class b2Joint;
class b2RevoluteJoint;

namespace skew {

class PhysicsWorld;
class RigidBody;

// Pins the rigid body on its object to another body, or to the world, at one point about which
// it may turn; a motor can drive the turn. Angles are in degrees, speeds in degrees per second,
// both of this body relative to the connected one.
//
// Template fields: connectedBody (string: the name, or '/'-separated path, of the connected
// object, or ".." for the parent, resolved at creation; absent: the world), anchor (Vec2, in this object's local units),
// connectedAnchor (Vec2, in the connected object's local units or the world's; absent: wherever
// the anchor is at creation), useMotor (bool), motorSpeed (float, degrees per second),
// maxMotorTorque (float).
class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    RigidBody* ConnectedBody() const { return m_connected.Get(); }
    void SetConnectedBody(RigidBody* body);  // none: the world
    Vec2 Anchor() const { return m_anchor; }
    void SetAnchor(Vec2 local);
    Vec2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 point);  // stops the automatic placement
    bool AutoConfiguresConnectedAnchor() const { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    float MotorSpeed() const { return m_motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float MaxMotorTorque() const { return m_maxMotorTorque; }
    void SetMaxMotorTorque(float torque);

    float JointAngle() const;  // 0 when the joint was made
    float JointSpeed() const;

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnActiveChanged(bool activeAndEnabled) override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    static HingeJoint* Of(::b2Joint& joint);
    void CreateJoint();  // or waits for the bodies; the rigid body on its object may come later
    void DestroyJoint();
    void Recreate();
    void LoseJoint();  // a body is going away; made again once both bodies exist

    PhysicsWorld* m_world = nullptr;  // set once created
    ::b2RevoluteJoint* m_joint = nullptr;
    Ref<RigidBody> m_connected;
    bool m_toBody = false;  // a connected body was named; if it goes, so does the joint
    std::string m_connectedPath;
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_autoConnectedAnchor = true;
    bool m_useMotor = false;
    float m_motorSpeed = 0;
    float m_maxMotorTorque = 0;
};

}  // namespace skew
