#pragma once
#include "platform/physics/Collider.h"

namespace skew {

// A rectangle centred on the object, shifted by an offset.
// Template fields: size (Vec2, 1 × 1), offset (Vec2), and those of every Collider.
class BoxCollider : public Collider {
public:
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);  // both sides above zero
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

    void ApplyTemplateFields(const TemplateFields& fields) override;

protected:
    void CreateShapes(const Placement& placement) override;

private:
    Vec2 m_size{1, 1};
    Vec2 m_offset;
};

}  // namespace skew
