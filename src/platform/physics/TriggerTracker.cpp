#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/Collider.h"

namespace skew {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

}  // namespace

void TriggerTracker::Register(Collider& trigger) { m_triggers.push_back(&trigger); }

void TriggerTracker::Unregister(const Collider& trigger) {
    m_triggers.erase(std::remove(m_triggers.begin(), m_triggers.end(), &trigger), m_triggers.end());
}

void TriggerTracker::Pass(const ::b2World& world, PhysicsEvents& events) {
    ++m_pass;
    for (Collider* trigger : m_triggers)
        for (::b2Fixture* fixture : trigger->Fixtures()) Visit(*trigger, *fixture, world);

    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& pair = it->second;
        const bool lasts = pair.seen == m_pass;
        if (PhysicsEvents::Heard(*pair.trigger) || PhysicsEvents::Heard(*pair.other)) {
            const auto kind = !lasts                  ? PhysicsEvents::Kind::TriggerExit
                              : pair.since == m_pass ? PhysicsEvents::Kind::TriggerEnter
                                                     : PhysicsEvents::Kind::TriggerStay;
            events.Add(PhysicsEvents::Make(kind, *pair.trigger, *pair.other));
        }
        it = lasts ? std::next(it) : m_pairs.erase(it);
    }
}

void TriggerTracker::Visit(Collider& trigger, ::b2Fixture& fixture, const ::b2World& world) {
    const ::b2Body& body = *fixture.GetBody();
    if (!body.IsEnabled()) return;
    ::b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    for (::b2Fixture* near : m_query.Run(world, box)) {
        const ::b2Body& nearBody = *near->GetBody();
        if (&nearBody == &body) continue;  // its own body's colliders
        Collider* other = Collider::Of(*near);
        // Two triggers: the pass of the older one tests the pair.
        if (other->IsTrigger() && other->Serial() < trigger.Serial()) continue;
        const uint64_t key = PairKey(trigger.Serial(), other->Serial());
        auto it = m_pairs.find(key);
        if (it != m_pairs.end() && it->second.seen == m_pass) continue;
        if (!::b2TestOverlap(fixture.GetShape(), 0, near->GetShape(), 0, body.GetTransform(), nearBody.GetTransform()))
            continue;
        if (it == m_pairs.end())
            m_pairs.emplace(key, Pair{&trigger, other, m_pass, m_pass});
        else
            it->second.seen = m_pass;
    }
}

void TriggerTracker::Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        const Pair& pair = it->second;
        if (pair.trigger != &collider && pair.other != &collider) {
            ++it;
            continue;
        }
        ended.push_back(PhysicsEvents::Make(PhysicsEvents::Kind::TriggerExit, *pair.trigger, *pair.other));
        it = m_pairs.erase(it);
    }
}

}  // namespace skew
