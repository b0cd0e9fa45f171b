#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace skew {

// Any simple outline, concave included, in the object's local units and in either winding. Box2D
// only takes small convex polygons, so the outline is split into convex pieces, one fixture each.
// Template fields: points (std::vector<Vec2>), and those of every Collider.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);  // an outline without area is refused

    void ApplyTemplateFields(const TemplateFields& fields) override;

protected:
    void CreateShapes(const Placement& placement) override;

private:
    std::vector<Vec2> m_points;
    std::vector<std::vector<Vec2>> m_pieces;  // convex, in local units
};

}  // namespace skew
