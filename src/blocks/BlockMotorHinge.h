#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class HingeJoint;
class b2Body;

// A body on one motorised hinge joint. Template fields: isOn.
class BlockMotorHinge : public Component {
public:
    bool m_isOn = false;
    Ref<HingeJoint> m_hinge;
    Ref<b2Body> m_body;

    bool Toggle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnStart() override;
};

}  // namespace skew
