/*
 * Turns its object a little at each physics step and makes a dynamic block vanish when it enters
 * the trigger.
 */
#include "blocks/BlockBlackHole.h"

#include "blocks/Block.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace skew {

namespace {
constexpr float kTurnPerSecond = 180;  // degrees
}  // namespace

void BlockBlackHole::OnPhysicsStep() {
    m_angle -= kTurnPerSecond * Time::FixedDeltaTime();
    // Keeps the angle in range without a jump in the picture: -183.6 becomes 176.4, the same
    // direction.
    if (m_angle < -180) m_angle += 360;
    Object().SetRotation(m_angle);
}

void BlockBlackHole::OnTriggerEnter(Collider& other) {
    GameObject& object = other.Object();
    auto* body = object.GetComponent<RigidBody>();
    if (!body || body->GetBodyType() != BodyType::Dynamic) return;
    if (auto* block = object.GetComponent<Block>()) block->Vanish(true, true, false);
}

}  // namespace skew
