#pragma once
// Internal to the physics layer: game code never includes Box2D.
#include <box2d/box2d.h>

#include <vector>

namespace skew {

// The fixtures whose broad-phase boxes overlap a box, gathered into a list that is reused from
// one query to the next.
class FixtureQuery : public ::b2QueryCallback {
public:
    const std::vector<::b2Fixture*>& Run(const ::b2World& world, const ::b2AABB& box);
    bool ReportFixture(::b2Fixture* fixture) override;

private:
    std::vector<::b2Fixture*> m_found;
};

}  // namespace skew
