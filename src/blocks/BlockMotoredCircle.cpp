#include "blocks/BlockMotoredCircle.h"

#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

namespace {
constexpr double kSpinPerForce = 1333;  // degrees per second
}  // namespace

bool BlockMotoredCircle::Toggle() {
    m_isOn = !m_isOn;
    return m_isOn;
}

void BlockMotoredCircle::ApplyTemplateFields(const TemplateFields& fields) {
    m_isOn = fields.Get("isOn", m_isOn);
}

// The picture is drawn for one direction of spin; a positive force turns the other way.
void BlockMotoredCircle::OnStart() {
    m_physicsBody = GetComponent<RigidBody>();
    m_body = GetComponent<b2Body>();
    if (!m_body || m_body->force <= 0) return;
    GameObject* sprite = Object().FindChild("New Sprite");
    if (auto* renderer = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr) renderer->SetFlipX(true);
}

// Set after every frame, whatever the contacts did to the spin in between.
void BlockMotoredCircle::OnLateUpdate() {
    if (!m_isOn || !m_physicsBody) return;
    const double force = m_body ? m_body->force : 0;
    m_physicsBody->SetAngularVelocity(static_cast<float>(force * kSpinPerForce));
}

}  // namespace skew
