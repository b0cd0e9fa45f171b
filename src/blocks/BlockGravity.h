#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class RigidBody;

// A block pulled towards its own down direction with the strength of world gravity.
class BlockGravity : public Component {
public:
    Ref<RigidBody> m_physicsBody;

    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace skew
