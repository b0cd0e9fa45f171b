/*
 * Collects a Box2D box query in a member list, which the next Run overwrites.
 */
#include "platform/physics/FixtureQuery.h"

namespace skew {

const std::vector<::b2Fixture*>& FixtureQuery::Run(const ::b2World& world, const ::b2AABB& box) {
    m_found.clear();
    world.QueryAABB(this, box);
    return m_found;
}

bool FixtureQuery::ReportFixture(::b2Fixture* fixture) {
    m_found.push_back(fixture);
    // False would stop the query at the first hit.
    return true;
}

}  // namespace skew
