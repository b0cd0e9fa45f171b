#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class HingeJoint;
class b2Body;

// A box on two motorised wheels ("Wheel - Left", "Wheel - Right").
// Template fields: isOn.
class BlockCart : public Component {
public:
    bool m_isOn = false;
    Ref<HingeJoint> m_hingeLeft;
    Ref<HingeJoint> m_hingeRight;
    Ref<b2Body> m_body;

    // Shapes a new cart to the level's measures; variant 3 and 5 put the upright part at the
    // right end, the others at the left.
    void Configure(double width, double height, int variant);
    bool Toggle();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnStart() override;
};

}  // namespace skew
