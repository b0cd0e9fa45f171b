#include "blocks/BlockGravity.h"

#include "platform/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace skew {

void BlockGravity::OnStart() { m_physicsBody = GetComponent<RigidBody>(); }

}  // namespace skew
