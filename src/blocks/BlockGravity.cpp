#include "blocks/BlockGravity.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace skew {

void BlockGravity::OnStart() { m_physicsBody = GetComponent<RigidBody>(); }

// The template switches world gravity off for these blocks (gravity scale 0); this pull, along
// the block's own up axis, takes its place.
void BlockGravity::OnPhysicsStep() {
    RigidBody* body = m_physicsBody.Get();
    if (!body || body->GetBodyType() != BodyType::Dynamic) return;
    const Vec2 up = Object().TransformDirection({0, 1});
    const float g = GetScene().Physics().Gravity().y;
    body->AddForce(up * (g * body->Mass()));
}

}  // namespace skew
