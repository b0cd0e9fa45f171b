#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"

namespace skew {

void BoxCollider::SetSize(Vec2 size) {
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
        Log("BoxCollider on '" + Object().Name() + "': size must be above zero, not " +
            std::to_string(size.x) + " x " + std::to_string(size.y));
        return;
    }
    m_size = size;
    Rebuild();
}

void BoxCollider::SetOffset(Vec2 offset) {
    m_offset = offset;
    Rebuild();
}

void BoxCollider::ApplyTemplateFields(const TemplateFields& fields) {
    Collider::ApplyTemplateFields(fields);
    if (fields.Has("size")) SetSize(fields.Get("size", m_size));
    SetOffset(fields.Get("offset", m_offset));
}

void BoxCollider::CreateShapes(const Placement& placement) {
    // Scale acts along the object's own axes, so the box stays a box whatever the sign.
    const float halfWidth = std::fabs(m_size.x * placement.scale.x) / 2;
    const float halfHeight = std::fabs(m_size.y * placement.scale.y) / 2;
    if (halfWidth < b2_linearSlop || halfHeight < b2_linearSlop) return;  // scaled to nothing
    ::b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, ToB2(placement.Apply(m_offset)), placement.degrees * kDegToRad);
    AddFixture(shape);
}

}  // namespace skew
