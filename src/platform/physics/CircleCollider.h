#pragma once
#include "platform/physics/Collider.h"

namespace skew {

// A circle centred on the object, shifted by an offset. Under non-uniform scale it takes the
// larger of the two scale factors.
// Template fields: radius (float, 0.5), offset (Vec2), and those of every Collider.
class CircleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);  // above zero
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

    void ApplyTemplateFields(const TemplateFields& fields) override;

protected:
    void CreateShapes(const Placement& placement) override;

private:
    float m_radius = 0.5f;
    Vec2 m_offset;
};

}  // namespace skew
