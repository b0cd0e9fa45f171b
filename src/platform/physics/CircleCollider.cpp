#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/physics/Box2DMath.h"

namespace skew {

void CircleCollider::SetRadius(float radius) {
    if (!(radius > 0 && std::isfinite(radius))) {
        Log("CircleCollider on '" + Object().Name() + "': radius must be above zero, not " +
            std::to_string(radius));
        return;
    }
    m_radius = radius;
    Rebuild();
}

void CircleCollider::SetOffset(Vec2 offset) {
    m_offset = offset;
    Rebuild();
}

void CircleCollider::ApplyTemplateFields(const TemplateFields& fields) {
    Collider::ApplyTemplateFields(fields);
    if (fields.Has("radius")) SetRadius(fields.Get("radius", m_radius));
    SetOffset(fields.Get("offset", m_offset));
}

void CircleCollider::CreateShapes(const Placement& placement) {
    const float radius = m_radius * std::max(std::fabs(placement.scale.x), std::fabs(placement.scale.y));
    if (radius < b2_linearSlop) return;  // scaled to nothing
    ::b2CircleShape shape;
    shape.m_p = ToB2(placement.Apply(m_offset));
    shape.m_radius = radius;
    AddFixture(shape);
}

}  // namespace skew
