#pragma once
// Internal to the physics layer: game code never includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/FixtureQuery.h"
#include "platform/physics/PhysicsEvents.h"

namespace skew {

class Collider;

// Our own overlap pass for triggers. Box2D makes no contact between two bodies that are not
// dynamic, yet a kinematic shape held by the player must notice static walls and other held
// shapes; so each trigger asks the broad phase for its neighbours and tests them exactly, which
// costs triggers × neighbours rather than bodies².
class TriggerTracker {
public:
    void Register(Collider& trigger);
    void Unregister(const Collider& trigger);
    // Finds this step's overlaps; enter for new pairs, stay for lasting ones, exit for the rest.
    void Pass(const ::b2World& world, PhysicsEvents& events);
    // Forgets the pairs of a collider that leaves the world; they exit.
    void Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended);

private:
    struct Pair {
        Collider* trigger = nullptr;
        Collider* other = nullptr;
        uint32_t seen = 0;  // the last pass that found the overlap
        uint32_t since = 0;
    };
    void Visit(Collider& trigger, ::b2Fixture& fixture, const ::b2World& world);

    std::vector<Collider*> m_triggers;
    std::unordered_map<uint64_t, Pair> m_pairs;
    FixtureQuery m_query;
    uint32_t m_pass = 0;
};

}  // namespace skew
