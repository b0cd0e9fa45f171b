#pragma once
// Internal to the physics layer: game code never includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsEvents.h"

namespace skew {

class Collider;

// Keeps Box2D away from trigger fixtures (our own overlap pass handles those) and follows which
// collider pairs touch. Box2D reports fixture pairs during the step, where nothing may change the
// world; events for collider pairs are taken out after it.
class ContactTracker : public ::b2ContactFilter, public ::b2ContactListener {
public:
    bool ShouldCollide(::b2Fixture* fixtureA, ::b2Fixture* fixtureB) override;
    void BeginContact(::b2Contact* contact) override;
    void EndContact(::b2Contact* contact) override;

    // After a step: begin and end of the pairs that changed, stay of the touching pairs with an
    // awake body.
    // Stays only come from pairs with an awake side: with no body awake there are none to look for.
    void CollectEvents(PhysicsEvents& events, bool anyAwake = true);
    // Forgets the pairs of a collider that leaves the world; those that had begun end.
    void Forget(const Collider& collider, std::vector<PhysicsEvents::Event>& ended);

private:
    struct Pair {
        Collider* a = nullptr;  // the lower serial
        Collider* b = nullptr;
        std::vector<::b2Contact*> touching;  // several when a collider has several fixtures
        PhysicsEvents::Event begin;          // as it was when the first fixture pair touched
        PhysicsEvents::Points beginPoints;
        bool reported = false;
        uint32_t reportedAt = 0;
    };
    static void AddPoints(const Pair& pair, ::b2Contact& contact, PhysicsEvents::Event& event,
                          PhysicsEvents::Points& points);
    static PhysicsEvents::Event Ended(const Pair& pair);
    static bool Heard(const Pair& pair);

    std::unordered_map<uint64_t, Pair> m_pairs;
    std::vector<uint64_t> m_changed;  // keys; a pair may appear more than once
    uint32_t m_step = 0;
};

}  // namespace skew
