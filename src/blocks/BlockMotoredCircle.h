#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class RigidBody;
class b2Body;

// A wheel whose spin is set directly while it is on. Template fields: isOn.
class BlockMotoredCircle : public Component {
public:
    bool m_isOn = false;
    Ref<RigidBody> m_physicsBody;
    Ref<b2Body> m_body;

    bool Toggle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace skew
