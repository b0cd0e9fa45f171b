#pragma once
// Internal to the physics layer: game code never includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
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
    // Finds this step's overlaps; enter for new pairs, stay for lasting ones unless both sides
    // rest, exit for the rest.
    // What has not changed since the last pass keeps its answer: a pair of unchanged sides is not
    // tested again, and a trigger with no change near it does not even ask the broad phase.
    // quiet: no body is awake and nothing changed since the last pass; then, unless a trigger
    // came or went, every pair rests as it was and the pass has nothing to find or tell.
    void Pass(const ::b2World& world, PhysicsEvents& events, uint32_t step, bool quiet = false);
    // Forgets the pairs of a collider that leaves the world; they exit.
    void Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended);

private:
    struct Partner {
        Collider* other;
        uint32_t seen;  // the last pass that found the overlap
        bool entered;
    };
    // A trigger's pairs, kept while it is rebuilt (unregistered for a moment) so that a rebuild
    // is no exit and enter. Of two triggers, the older one keeps the pair.
    struct Watch {
        Collider* trigger;
        std::vector<Partner> partners;  // a handful: searched in order
        bool registered = false;
    };
    Watch* Find(const Collider& trigger);
    bool GatherChanges(const ::b2World& world, uint32_t lastPass);  // false when too many for it to pay
    bool Undisturbed(const Watch& watch, uint32_t lastPass) const;
    // Asleep (or static) and not moved in this step or the one before: a body that falls asleep
    // at the end of a step still hears that step's stays, so a push on stay wakes it as before.
    static bool Resting(const Collider& collider, uint32_t lastPass);
    void Visit(Watch& watch, ::b2Fixture& fixture, const ::b2World& world, uint32_t lastPass);

    std::vector<Watch> m_watches;          // in registration order, so events come in a steady order
    std::vector<::b2AABB> m_changedBoxes;  // of the bodies changed since the last pass
    FixtureQuery m_query;
    uint32_t m_pass = 0;
    bool m_registrationsChanged = false;  // since the last pass
};

}  // namespace skew
