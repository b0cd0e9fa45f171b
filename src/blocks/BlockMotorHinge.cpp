#include "blocks/BlockMotorHinge.h"

#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/physics/HingeJoint.h"

namespace skew {

namespace {
constexpr double kSpeedPerForce = 0.7 * -66.6;
}  // namespace

// Switched off, the motor stays engaged at speed 0 and so brakes the arm with its full torque:
// a freed joint left the arm spinning at full speed for ever, as if the tap had done nothing.
bool BlockMotorHinge::Toggle() {
    m_isOn = !m_isOn;
    if (m_hinge) {
        const double force = m_body ? m_body->force : 0;
        m_hinge->SetUseMotor(true);
        m_hinge->SetMotorSpeed(m_isOn ? static_cast<float>(force * kSpeedPerForce) : 0);
    }
    return m_isOn;
}

void BlockMotorHinge::ApplyTemplateFields(const TemplateFields& fields) {
    m_isOn = fields.Get("isOn", m_isOn);
}

// The toggle here makes a hinge whose template starts off run from the start.
void BlockMotorHinge::OnStart() {
    m_hinge = GetComponent<HingeJoint>();
    m_body = GetComponent<b2Body>();
    Toggle();
}

}  // namespace skew
